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
#include "astro/KometPosition.h"
#include "astro/MOOLIB.h"
#include "astro/SUNLIB.h"
#include "astro/TIMLIB.h"
#include "cli/Version.h"
#include "text/Cp1252.h"
#include "tools/ephem/Ausgabe.h"
#include "tools/ephem/Optionen.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantiro::ephem {
namespace {

struct Koerper {
    std::string name; // UTF-8
    bool komet = false;
    std::optional<astro::KometBahn> bahn; // of a comet; nullopt where its elements are not valid
    bool sonne = false;                   // else the Moon (where not a comet)
};

// Output is gathered and written in pieces of about this size.
constexpr std::size_t kSchreibPuffer = 1 << 16;

void schreiben(const std::string& puffer) {
    std::cout.write(puffer.data(), static_cast<std::streamsize>(puffer.size()));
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

int ausfuehren(const Optionen& o) {
    const std::string ordner = dateienOrdner(o.ordner.dir, o.ordner.user);
    VantiroDef v = einstellungen(o, ordner);
    std::vector<TBahnelement> saetze;
    std::vector<Koerper> koerper;
    if (o.ziel == Ziel::Sonne || o.ziel == Ziel::Mond) {
        koerper.push_back(
            {o.ziel == Ziel::Sonne ? "Sonne" : "Mond", false, std::nullopt, o.ziel == Ziel::Sonne});
    } else {
        saetze = elementeLesen(o, ordner);
        const std::size_t von = o.ziel == Ziel::Alle ? 1 : static_cast<std::size_t>(o.komet);
        const std::size_t bis = o.ziel == Ziel::Alle ? saetze.size() : von;
        if (bis > saetze.size()) {
            throw std::invalid_argument("Bahnelement " + std::to_string(o.komet) +
                                        " nicht vorhanden (die Datei enthält " +
                                        std::to_string(saetze.size()) + ")");
        }
        // Each record is decoded and its orbit worked out once, whatever the number of times.
        koerper.reserve(bis - von + 1);
        for (std::size_t k = von; k <= bis; ++k) {
            const BahnelementFelder felder = decodeBahnelement(saetze[k - 1]);
            koerper.push_back(
                {text::toUtf8(felder.Name), true, astro::kometBahn(kometElemente(felder)), false});
        }
    }
    std::size_t breite = 0;
    for (const Koerper& k : koerper) {
        breite = std::max(breite, zeichenAnzahl(k.name));
    }

    const long double Z = astro::effektiveZone(v.Zeitzone, v.Sommerzeit);
    const long double mjdStart = astro::DATTOMJD(o.tag, o.monat, o.jahr, 0.0L);
    const std::int64_t sekundeStart = o.stunde * 3600 + o.minute * 60 + o.sekunde;
    const bool kometen = !koerper.empty() && koerper.front().komet;
    int status = 0;
    std::string puffer;
    puffer.reserve(kSchreibPuffer + 4096);
    for (int i = 0; i < o.anzahl; ++i) {
        const std::int64_t s = sekundeStart + static_cast<std::int64_t>(i) * o.schritt * 60;
        const astro::Kalenderdatum d =
            astro::MJDTODAT(mjdStart + static_cast<long double>(s / 86400));
        const int h = static_cast<int>(s % 86400 / 3600);
        const int m = static_cast<int>(s % 3600 / 60);
        const int sek = static_cast<int>(s % 60);
        // Decimal hours from the clock digits, as the system tick forms them.
        const long double stunden = h + m / 60.0L + sek / 3600.0L;
        const astro::Beobachtung beob{d.Jahr,     d.Monat,      d.Tag,    stunden,
                                      v.Zeitzone, v.Sommerzeit, v.Laenge, v.Breite};
        // What every comet of this instant shares (the Sun, the sidereal time, the site): once.
        const astro::Zeitpunkt zp = kometen ? astro::zeitpunkt(beob) : astro::Zeitpunkt{};
        const std::string datum = datumText(d.Jahr, d.Monat, d.Tag);
        const std::string zeit = zeitText(h, m, sek);
        for (const Koerper& k : koerper) {
            Zeile z;
            z.name = k.name;
            z.datum = datum;
            z.zeit = zeit;
            if (!k.komet) {
                const long double T = astro::JahrhunderteUT(d.Tag, d.Monat, d.Jahr, stunden, Z);
                const astro::RektDekl p = k.sonne ? astro::SUNRADEC(T) : astro::MOONRADEC(T);
                z.rekt = p.Rekt;
                z.dekl = p.Dekl;
            } else {
                const auto ort = k.bahn ? astro::KometPosition(*k.bahn, zp) : std::nullopt;
                z.gueltig = ort.has_value();
                if (ort) {
                    z.rekt = ort->Rekt;
                    z.dekl = ort->Dekl;
                    z.helligkeit = ort->Helligkeit;
                } else {
                    status = 1;
                }
            }
            if (!hatPosition(z)) {
                z.gueltig = false; // never a number that is not finite
                status = 1;
            }
            if (o.json) {
                jsonZeileAnhaengen(puffer, z);
            } else {
                textZeileAnhaengen(puffer, z, breite);
            }
            if (puffer.size() >= kSchreibPuffer) {
                schreiben(puffer);
                puffer.clear();
            }
        }
    }
    schreiben(puffer);
    std::cout.flush();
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
