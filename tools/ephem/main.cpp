// vantiro-ephem: for a local date and time, the positions of the orbital elements file, the Sun
// and the Moon, computed exactly as the panel computes them (same defaults, same settings file).
// Exit status: 0 all positions found, 1 some record has no valid position, 2 bad arguments or
// an unreadable file.

#include "app/Bahnelement.h"
#include "app/Dateien.h"
#include "app/Datenordner.h"
#include "app/Objektposition.h"
#include "app/Start.h"
#include "app/VANTIRODEF.h"
#include "astro/Diagnose.h"
#include "astro/KometPosition.h"
#include "astro/MOOLIB.h"
#include "astro/SUNLIB.h"
#include "astro/TIMLIB.h"
#include "cli/Version.h"
#include "text/Cp1252.h"
#include "tools/ephem/Ausgabe.h"
#include "tools/ephem/Bloecke.h"
#include "tools/ephem/Optionen.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro::ephem {
namespace {

struct Koerper {
    std::string name; // UTF-8
    bool komet = false;
    std::optional<astro::KometBahn> bahn; // of a comet; nullopt where its elements are not valid
    bool sonne = false;                   // else the Moon (where not a comet)
};

// Lines are computed in blocks of at most this many, each written in one piece.
constexpr std::size_t kZeilenJeBlock = 1024;
// A thread is worth starting for about this many lines (a few hundred microseconds of work).
constexpr std::size_t kZeilenJeFaden = 400;
// More threads gain little: the writing on the main thread keeps pace with about this many.
constexpr unsigned kHoechstensFaeden = 8;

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

// A number the settings file gives: it must pass the bounds of its option, or the run stops
// with a message as for a bad option.
void dateiwertPruefen(bool verworfen, long double wert, long double grenze, const char* was,
                      const char* option) {
    if (!verworfen && std::isfinite(wert) && std::fabs(wert) <= grenze) {
        return;
    }
    char zahl[64];
    std::snprintf(zahl, sizeof zahl, "%Lg", wert);
    throw std::invalid_argument(std::string("ungültige ") + was + " in " + kIniDateiName + ": " +
                                zahl + " (" + option + " setzt sie)");
}

// The site, zone and daylight saving the panel would start with, then the options.
VantiroDef einstellungen(const Optionen& o, const std::string& ordner) {
    VantiroDef v;
    startwerteSetzen(v, o.datumText, o.zeitText);
    programmVerzeichnisSetzen(v, ordner);
    const VerworfeneWerte verworfen = einstellungenLesen(v);
    // What the file holds, also where the panel would fall back to its default.
    const IniWerte datei = decodeIniSatz(v.IniSatz);
    if (o.zone) {
        v.Zeitzone = *o.zone;
    } else {
        dateiwertPruefen(verworfen.Zeitzone, verworfen.Zeitzone ? datei.Zeitzone : v.Zeitzone,
                         kZoneGrenze, "Zeitzone", "--zone");
    }
    if (o.sommerzeit) {
        v.Sommerzeit = *o.sommerzeit;
    }
    if (o.breite) {
        v.Breite = *o.breite;
    } else {
        dateiwertPruefen(verworfen.Breite, verworfen.Breite ? datei.Breite : v.Breite,
                         kBreiteGrenze, "Breite", "--lat");
    }
    if (o.laenge) {
        v.Laenge = *o.laenge;
    } else {
        dateiwertPruefen(verworfen.Laenge, verworfen.Laenge ? datei.Laenge : v.Laenge,
                         kLaengeGrenze, "Länge", "--lon");
    }
    return v;
}

std::vector<TBahnelement> elementeLesen(const Optionen& o, const std::string& ordner) {
    const std::string pfad = o.elemente.value_or(ordner + "/" + kBahnelementDateiName);
    // Opened without blocking: a FIFO or a device of that name is not a file to read.
    const int fd = regulaereDateiOeffnen(pfad, O_RDONLY);
    if (fd < 0) {
        throw std::invalid_argument("Bahnelementdatei nicht lesbar: " + pfad);
    }
    ::close(fd);
    auto saetze = readBahnelementFile(pfad);
    if (saetze.empty()) {
        throw std::invalid_argument("keine Bahnelemente in " + pfad);
    }
    return saetze;
}

// What every line of a run needs.
struct Lauf {
    const Optionen& o;
    const VantiroDef& v;
    const std::vector<Koerper>& koerper;
    std::size_t breite = 0;     // of the names, in characters
    std::size_t namenBytes = 0; // of the longest name
    long double Z = 0;          // the zone with daylight saving
    long double mjdStart = 0;
    std::int64_t sekundeStart = 0;
};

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
    if (l.koerper.front().komet) {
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

// Lines von .. bis-1 of the run, instant by instant, body by body.
void zeilenRechnen(const Lauf& l, std::size_t von, std::size_t bis, Block& b) {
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

// Decodes records von .. bis (1-based) and works out their orbits, once for all instants. On
// one thread: a thousand records, the most a file holds, take less than starting threads would.
std::vector<Koerper> kometen(const std::vector<TBahnelement>& saetze, std::size_t von,
                             std::size_t bis) {
    std::vector<Koerper> koerper;
    koerper.reserve(bis - von + 1);
    for (std::size_t k = von; k <= bis; ++k) {
        const BahnelementFelder felder = decodeBahnelement(saetze[k - 1]);
        koerper.push_back(
            {text::toUtf8(felder.Name), true, astro::kometBahn(kometElemente(felder)), false});
    }
    return koerper;
}

// Threads for a run of that many lines: one for each few hundred, as the processors allow.
unsigned faedenFuer(std::size_t zeilen) {
    const std::size_t lohnend = std::max<std::size_t>(1, zeilen / kZeilenJeFaden);
    return static_cast<unsigned>(
        std::min<std::size_t>({lohnend, verfuegbareKerne(), kHoechstensFaeden}));
}

int ausfuehren(const Optionen& o) {
    const std::string ordner = dateienOrdner(o.ordner.dir, o.ordner.user);
    const VantiroDef v = einstellungen(o, ordner);
    std::vector<Koerper> koerper;
    if (o.ziel == Ziel::Sonne || o.ziel == Ziel::Mond) {
        koerper.push_back(
            {o.ziel == Ziel::Sonne ? "Sonne" : "Mond", false, std::nullopt, o.ziel == Ziel::Sonne});
    } else {
        const std::vector<TBahnelement> saetze = elementeLesen(o, ordner);
        const std::size_t von = o.ziel == Ziel::Alle ? 1 : static_cast<std::size_t>(o.komet);
        const std::size_t bis = o.ziel == Ziel::Alle ? saetze.size() : von;
        if (bis > saetze.size()) {
            throw std::invalid_argument("Bahnelement " + std::to_string(o.komet) +
                                        " nicht vorhanden (die Datei enthält " +
                                        std::to_string(saetze.size()) + ")");
        }
        koerper = kometen(saetze, von, bis);
    }
    Lauf l{o, v, koerper};
    for (const Koerper& k : koerper) {
        l.breite = std::max(l.breite, zeichenAnzahl(k.name));
        l.namenBytes = std::max(l.namenBytes, k.name.size());
    }
    l.Z = astro::effektiveZone(v.Zeitzone, v.Sommerzeit);
    l.mjdStart = astro::DATTOMJD(o.tag, o.monat, o.jahr, 0.0L);
    l.sekundeStart = o.stunde * 3600 + o.minute * 60 + o.sekunde;

    const std::size_t zeilen = static_cast<std::size_t>(o.anzahl) * koerper.size();
    const unsigned faeden = faedenFuer(zeilen);
    const std::size_t je = blockGroesse(zeilen, faeden, kZeilenJeBlock);
    const astro::DiagnoseSenke vorher = astro::setzeDiagnoseSenke(diagnoseSammeln);
    int status = 0;
    try {
        inBloecken<Block>((zeilen + je - 1) / je, faeden,
                          [&](std::size_t b, Block& block) {
                              zeilenRechnen(l, b * je, std::min(zeilen, (b + 1) * je), block);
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

} // namespace
} // namespace vantiro::ephem

int main(int argc, char** argv) {
    using namespace vantiro;
    using namespace vantiro::ephem;
    constexpr const char* kProgramm = "vantiro-ephem";
    try {
        const Optionen o = parseOptionen(std::vector<std::string>(argv + 1, argv + argc));
        if (o.anfrage == cli::Request::Help) {
            std::cout << hilfeText();
            return 0;
        }
        if (o.anfrage == cli::Request::Version) {
            std::cout << cli::versionText(kProgramm);
            return 0;
        }
        return ausfuehren(o);
    } catch (const cli::UsageError& e) {
        std::cerr << cli::usageErrorText(kProgramm, e);
        return 2;
    } catch (const std::exception& e) {
        std::cerr << kProgramm << ": " << e.what() << '\n';
        return 2;
    }
}
