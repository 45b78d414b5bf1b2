#pragma once
// The command line of vantiro-ephem.

#include "cli/Folder.h"
#include "cli/Options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantiro::ephem {

enum class Ziel { Komet, Alle, Sonne, Mond };

// Bounds of the site and zone, for the options and for the values of the settings file alike.
inline constexpr long double kZoneGrenze = 14;    // hours either way
inline constexpr long double kBreiteGrenze = 90;  // degrees either way
inline constexpr long double kLaengeGrenze = 180; // degrees either way

struct Optionen {
    std::optional<std::string>
        elemente; // orbital elements file; default Bahnelem.dat of the folder
    std::int32_t tag = 0, monat = 0, jahr = 0;
    int stunde = 0, minute = 0, sekunde = 0;
    std::string datumText, zeitText; // as given
    std::optional<long double> zone; // hours east of Greenwich, without daylight saving
    std::optional<bool> sommerzeit;
    std::optional<long double> breite; // degrees, north positive
    std::optional<long double> laenge; // degrees, west positive (the panel's convention)
    Ziel ziel = Ziel::Sonne;
    int komet = 0;   // 1-based record number for Ziel::Komet
    int schritt = 0; // minutes between lines; 0: one time only
    int anzahl = 1;  // number of times
    bool json = false;
    cli::Folder ordner; // --dir, --user-dir: where Vantiro.ini and Bahnelem.dat are
    cli::Request anfrage = cli::Request::Run; // --help, --version
};

// Parses the arguments after the program name. Throws cli::UsageError.
Optionen parseOptionen(const std::vector<std::string>& args);

// The usage text.
std::string hilfeText();

} // namespace vantiro::ephem
