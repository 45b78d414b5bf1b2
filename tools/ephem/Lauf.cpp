#include "tools/ephem/Lauf.h"

#include "app/Dateien.h"
#include "app/Objektposition.h"
#include "app/Start.h"
#include "astro/Diagnose.h"
#include "astro/KometPosition.h"
#include "astro/MOOLIB.h"
#include "astro/SUNLIB.h"
#include "astro/TIMLIB.h"
#include "text/Cp1252.h"
#include "tools/ephem/Ausgabe.h"
#include "tools/ephem/Bloecke.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro::ephem {
namespace {

// Lines are computed in blocks of at most this many, each written in one piece.
constexpr std::size_t kZeilenJeBlock = 1024;
// A thread is worth starting for about this many lines or bodies to work out (a few hundred
// microseconds of work).
constexpr std::size_t kArbeitJeFaden = 400;
// Past this, each further thread saves little on a thousand comets at 24 instants, and the tool
// should not take every processor of a large machine.
constexpr unsigned kHoechstensFaeden = 8;

struct Koerper {
    std::string name; // UTF-8
    bool komet = false;
    std::optional<astro::KometBahn> bahn; // of a comet; nullopt where its elements are not valid
    bool sonne = false;                   // else the Moon (where not a comet)
};

// The bodies of the run. The comets are decoded and their orbits worked out once for all
// instants, in parts that the first blocks of the run compute side by side; each part is held
// by itself, so its memory is first touched by the thread that fills it.
class Koerperliste {
public:
    // The Sun or the Moon.
    explicit Koerperliste(bool sonne)
        : teile_(1, {Koerper{sonne ? "Sonne" : "Mond", false, std::nullopt, sonne}}), anzahl_(1) {}
    // The comets of the records, in parts of `je` still to be worked out.
    Koerperliste(std::span<const TBahnelement> saetze, std::size_t je)
        : saetze_(saetze), teile_((saetze.size() + je - 1) / je), anzahl_(saetze.size()), je_(je) {}

    std::size_t size() const { return anzahl_; }
    // Parts still to be worked out: none for the Sun and the Moon.
    std::size_t offen() const { return saetze_.empty() ? 0 : teile_.size(); }

    void teilRechnen(std::size_t t) {
        std::vector<Koerper>& teil = teile_[t];
        const std::size_t bis = std::min(anzahl_, (t + 1) * je_);
        teil.reserve(bis - t * je_);
        for (std::size_t k = t * je_; k < bis; ++k) {
            const BahnelementFelder felder = decodeBahnelement(saetze_[k]);
            teil.push_back(
                {text::toUtf8(felder.Name), true, astro::kometBahn(kometElemente(felder)), false});
        }
    }

    const Koerper& operator[](std::size_t k) const { return teile_[k / je_][k % je_]; }

private:
    std::span<const TBahnelement> saetze_;
    std::vector<std::vector<Koerper>> teile_;
    std::size_t anzahl_ = 0;
    std::size_t je_ = 1;
};

// The lines of one block and what they came to.
struct Block {
    std::string aus;
    std::string diagnose; // the library's messages while computing them, lines with their ends
    int status = 0;
};

// The block whose lines this thread computes: the library's messages go with its lines, so
// they come out in the same order however many threads there are.
thread_local Block* tDiagnoseBlock = nullptr;

void diagnoseSammeln(std::string_view zeile) {
    if (tDiagnoseBlock == nullptr) {
        std::cerr << zeile << '\n';
        return;
    }
    tDiagnoseBlock->diagnose += zeile;
    tDiagnoseBlock->diagnose += '\n';
}

// Writes a block's lines to standard output; a failed write ends the run with status 2.
void schreiben(const std::string& puffer) {
    const int fehler = allesSchreiben(
        STDOUT_FILENO, reinterpret_cast<const unsigned char*>(puffer.data()), puffer.size());
    if (fehler != 0) {
        throw std::runtime_error("Standardausgabe: Schreiben fehlgeschlagen (" +
                                 text::toUtf8(ioFehlerText(fehler)) + ")");
    }
}

// What every line of a run needs.
struct Lauf {
    const Optionen& o;
    const VantiroDef& v;
    Koerperliste koerper;
    long double Z = 0; // the zone with daylight saving
    long double mjdStart = 0;
    std::int64_t sekundeStart = 0;
    // Known once every body is worked out, which `bereit` tells.
    std::size_t breite = 0;     // of the names, in characters
    std::size_t namenBytes = 0; // of the longest name
    std::atomic<std::size_t> fertigeTeile{0};
    std::atomic<int> bereit{0}; // 1 the bodies are there, 2 working them out failed
};

void namenMessen(Lauf& l) {
    for (std::size_t k = 0; k < l.koerper.size(); ++k) {
        l.breite = std::max(l.breite, zeichenAnzahl(l.koerper[k].name));
        l.namenBytes = std::max(l.namenBytes, l.koerper[k].name.size());
    }
}

// Works out part t of the bodies; the last part to be done measures the names and lets the
// lines begin.
void teilRechnen(Lauf& l, std::size_t t) {
    try {
        l.koerper.teilRechnen(t);
    } catch (...) {
        l.bereit = 2;
        l.bereit.notify_all();
        throw;
    }
    if (l.fertigeTeile.fetch_add(1) + 1 == l.koerper.offen()) {
        namenMessen(l);
        l.bereit = 1;
        l.bereit.notify_all();
    }
}

// One instant of the run and what all its lines share.
struct Augenblick {
    astro::Kalenderdatum d;
    long double stunden = 0;
    astro::Zeitpunkt zp; // for comets only
    std::string datum, zeit;
};

Augenblick augenblick(const Lauf& l, int i) {
    const Optionen& o = l.o;
    const std::int64_t s = l.sekundeStart + static_cast<std::int64_t>(i) * o.schritt * 60;
    Augenblick a;
    a.d = astro::MJDTODAT(l.mjdStart + static_cast<long double>(s / 86400));
    const int h = static_cast<int>(s % 86400 / 3600);
    const int m = static_cast<int>(s % 3600 / 60);
    const int sek = static_cast<int>(s % 60);
    // Decimal hours from the clock digits, as the system tick forms them.
    a.stunden = h + m / 60.0L + sek / 3600.0L;
    const astro::Beobachtung beob{a.d.Jahr,     a.d.Monat,      a.d.Tag,    a.stunden,
                                  l.v.Zeitzone, l.v.Sommerzeit, l.v.Laenge, l.v.Breite};
    // What every comet of this instant shares (the Sun, the sidereal time, the site): once.
    if (l.koerper[0].komet) {
        a.zp = astro::zeitpunkt(beob);
    }
    a.datum = datumText(a.d.Jahr, a.d.Monat, a.d.Tag);
    a.zeit = zeitText(h, m, sek);
    return a;
}

// The line of body k at an instant, appended to the block.
void zeileAnhaengen(const Lauf& l, const Augenblick& a, const Koerper& k, Block& b) {
    Zeile z;
    z.name = k.name;
    z.datum = a.datum;
    z.zeit = a.zeit;
    if (!k.komet) {
        const long double T = astro::JahrhunderteUT(a.d.Tag, a.d.Monat, a.d.Jahr, a.stunden, l.Z);
        const astro::RektDekl p = k.sonne ? astro::SUNRADEC(T) : astro::MOONRADEC(T);
        z.rekt = p.Rekt;
        z.dekl = p.Dekl;
    } else {
        const auto ort = k.bahn ? astro::KometPosition(*k.bahn, a.zp) : std::nullopt;
        z.gueltig = ort.has_value();
        if (ort) {
            z.rekt = ort->Rekt;
            z.dekl = ort->Dekl;
            z.helligkeit = ort->Helligkeit;
        }
    }
    if (!hatPosition(z)) {
        z.gueltig = false; // never a number that is not finite
        b.status = 1;
    }
    if (l.o.json) {
        jsonZeileAnhaengen(b.aus, z);
    } else {
        textZeileAnhaengen(b.aus, z, l.breite);
    }
}

// Lines von .. bis-1 of the run, instant by instant, body by body, once the bodies are there.
void zeilenRechnen(const Lauf& l, std::size_t von, std::size_t bis, Block& b) {
    while (l.bereit.load() == 0) {
        l.bereit.wait(0);
    }
    if (l.bereit != 1) {
        return; // the run fails with the error of its bodies
    }
    tDiagnoseBlock = &b;
    // Room for the longest line of either form at once: no copy as the block grows.
    b.aus.reserve((bis - von) * (l.namenBytes + 160));
    const std::size_t n = l.koerper.size();
    std::size_t zeile = von;
    while (zeile < bis) {
        const Augenblick a = augenblick(l, static_cast<int>(zeile / n));
        for (std::size_t k = zeile % n; k < n && zeile < bis; ++k, ++zeile) {
            zeileAnhaengen(l, a, l.koerper[k], b);
        }
    }
    tDiagnoseBlock = nullptr;
}

// Threads for that much work: one for each few hundred lines and bodies, as the processors
// allow.
unsigned faedenFuer(std::size_t arbeit) {
    const std::size_t lohnend = std::max<std::size_t>(1, arbeit / kArbeitJeFaden);
    return static_cast<unsigned>(
        std::min<std::size_t>({lohnend, verfuegbareKerne(), kHoechstensFaeden}));
}

} // namespace

int zeilenAusgeben(const Optionen& o, const VantiroDef& v, std::span<const TBahnelement> saetze) {
    const std::size_t anzahl = saetze.empty() ? 1 : saetze.size();
    const std::size_t zeilen = static_cast<std::size_t>(o.anzahl) * anzahl;
    const unsigned faeden = faedenFuer(zeilen + saetze.size());
    Lauf l{o, v,
           saetze.empty() ? Koerperliste(o.ziel == Ziel::Sonne)
                          : Koerperliste(saetze, blockGroesse(anzahl, faeden, kZeilenJeBlock))};
    const std::size_t teile = l.koerper.offen();
    l.Z = astro::effektiveZone(v.Zeitzone, v.Sommerzeit);
    l.mjdStart = astro::DATTOMJD(o.tag, o.monat, o.jahr, 0.0L);
    l.sekundeStart = o.stunde * 3600 + o.minute * 60 + o.sekunde;
    if (teile == 0) {
        namenMessen(l);
        l.bereit = 1;
    }

    // The first blocks work out the bodies, the others compute lines.
    const std::size_t je = blockGroesse(zeilen, faeden, kZeilenJeBlock);
    const std::size_t bloecke = teile + (zeilen + je - 1) / je;
    const astro::DiagnoseSenke vorher = astro::setzeDiagnoseSenke(diagnoseSammeln);
    int status = 0;
    try {
        inBloecken<Block>(
            bloecke, faeden,
            [&](std::size_t b, Block& block) {
                if (b < teile) {
                    teilRechnen(l, b);
                } else {
                    const std::size_t von = (b - teile) * je;
                    zeilenRechnen(l, von, std::min(zeilen, von + je), block);
                }
            },
            [&](std::size_t, Block& block) {
                std::cerr << block.diagnose;
                schreiben(block.aus);
                status = std::max(status, block.status);
                block.aus.clear(); // the place keeps its memory for the next block
                block.diagnose.clear();
                block.status = 0;
            });
    } catch (...) {
        astro::setzeDiagnoseSenke(vorher);
        throw;
    }
    astro::setzeDiagnoseSenke(vorher);
    return status;
}

} // namespace vantiro::ephem
