// One run of vantiro-ephem: the settings the panel would start with, the elements file, and the
// lines of the bodies asked for.

#include "tools/ephem/Ausfuehrung.h"

#include "app/Bahnelement.h"
#include "app/Dateien.h"
#include "app/Datenordner.h"
#include "app/IniSatz.h"
#include "app/Start.h"
#include "app/VANTIRODEF.h"
#include "cli/Version.h"
#include "tools/ephem/Lauf.h"
#include "tools/ephem/Optionen.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantiro::ephem {
namespace {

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

} // namespace

int ausfuehren(const Optionen& o) {
    const std::string ordner = dateienOrdner(o.ordner.dir, o.ordner.user);
    const VantiroDef v = einstellungen(o, ordner);
    if (o.ziel == Ziel::Sonne || o.ziel == Ziel::Mond) {
        return zeilenAusgeben(o, v, {});
    }
    const std::vector<TBahnelement> saetze = elementeLesen(o, ordner);
    const std::size_t von = o.ziel == Ziel::Alle ? 1 : static_cast<std::size_t>(o.komet);
    const std::size_t bis = o.ziel == Ziel::Alle ? saetze.size() : von;
    if (bis > saetze.size()) {
        throw std::invalid_argument("Bahnelement " + std::to_string(o.komet) +
                                    " nicht vorhanden (die Datei enthält " +
                                    std::to_string(saetze.size()) + ")");
    }
    return zeilenAusgeben(o, v, std::span(saetze).subspan(von - 1, bis - von + 1));
}

} // namespace vantiro::ephem
