/*
 * Turns the command line into one Optionen value and builds the help text from the same option
 * table. Each table entry carries an action that checks its value and stores it in the Optionen,
 * while a Gesehen records which options were given. Once the arguments are parsed, parseOptionen
 * checks the rules that span several options, such as the required date and time. Zone, daylight
 * saving, site and elements file stay empty when not given, so a caller can tell them from values
 * that were set.
 */
#include "tools/ephem/Optionen.h"

#include "astro/TIMLIB.h"
#include "cli/Values.h"

#include <algorithm>
#include <cctype>

namespace vantiro::ephem {

namespace {

// Digits only, exactly `n` of them.
std::optional<long> ziffern(const std::string& text, std::size_t n) {
    // The cast keeps isdigit defined for bytes above 127, which may be negative as char.
    if (text.size() != n || !std::all_of(text.begin(), text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        })) {
        return std::nullopt;
    }
    // The digit check has ruled out the signs and leading blanks that stol would accept, and the
    // two or four digits asked for here cannot overflow a long.
    return std::stol(text);
}

void datumLesen(const std::string& text, Optionen& o) {
    const char* erwartet = "erwartet TT.MM.JJJJ";
    // The exact length makes the fixed offsets below valid; 1.2.2026 is refused because day and
    // month need their leading zeros.
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') {
        throw cli::BadValue(erwartet);
    }
    const auto t = ziffern(text.substr(0, 2), 2);
    const auto m = ziffern(text.substr(3, 2), 2);
    const auto j = ziffern(text.substr(6, 4), 4);
    // The month must be known to lie in 1 to 12 before TAGEIMMONAT is asked for its length. Year
    // 0000 is refused too.
    if (!t || !m || !j || *m < 1 || *m > 12 || *j < 1) {
        throw cli::BadValue(erwartet);
    }
    // The date conversion's calendar: Julian through 1582.
    const long letzter =
        astro::TAGEIMMONAT(static_cast<std::int32_t>(*j), static_cast<std::int32_t>(*m));
    // 31.04.2026 passes the checks above and fails here, as April has 30 days.
    if (*t < 1 || *t > letzter) {
        throw cli::BadValue("kein Tag des Kalenders, erwartet TT.MM.JJJJ");
    }
    // Stored only after every check, so a refused date leaves the earlier fields as they were.
    o.tag = static_cast<std::int32_t>(*t);
    o.monat = static_cast<std::int32_t>(*m);
    o.jahr = static_cast<std::int32_t>(*j);
    o.datumText = text;
}

void zeitLesen(const std::string& text, Optionen& o) {
    const char* erwartet = "erwartet hh:mm:ss";
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') {
        throw cli::BadValue(erwartet);
    }
    const auto h = ziffern(text.substr(0, 2), 2);
    const auto m = ziffern(text.substr(3, 2), 2);
    const auto s = ziffern(text.substr(6, 2), 2);
    // 24:00:00 and a leap second such as 23:59:60 are refused, so the time is always less than
    // 86400 seconds into the day.
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) {
        throw cli::BadValue(erwartet);
    }
    o.stunde = static_cast<int>(*h);
    o.minute = static_cast<int>(*m);
    o.sekunde = static_cast<int>(*s);
    o.zeitText = text;
}

// "53.6N", "12,5S", "10E", "10O", "7.25W": a number and a hemisphere letter. Returns the
// value with the sign of `positiv` (the letter that counts positive).
long double halbkugel(const std::string& text, char positiv, char negativ1, char negativ2,
                      long double grenze, const char* beispiel) {
    // Two characters are the least, a digit and a letter. A leading sign is refused because the
    // letter alone gives the direction; .5N needs its zero.
    if (text.size() < 2 || !std::isdigit(static_cast<unsigned char>(text.front()))) {
        throw cli::BadValue(beispiel);
    }
    const char letzter = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    // Everything before the last character must be the number. For "10" without a letter that
    // leaves 1, with '0' taken as the letter, and the last throw refuses it.
    const auto zahl = cli::decimalNumber(text.substr(0, text.size() - 1));
    if (!zahl || *zahl < 0 || *zahl > grenze) {
        throw cli::BadValue(beispiel);
    }
    if (letzter == positiv) {
        return *zahl;
    }
    if (letzter == negativ1 || letzter == negativ2) {
        // With W as the positive letter, 10E gives -10 and 7.5W gives 7.5.
        return -*zahl;
    }
    throw cli::BadValue(beispiel);
}

constexpr const char* kEinZiel = "genau eine von --comet N, --all, --sun, --moon angeben";

// The one body or bodies to compute.
void zielSetzen(Optionen& o, Ziel ziel, bool& gesetzt) {
    // Even the same choice twice, as in --sun --sun, is an error.
    if (gesetzt) {
        throw cli::UsageError(kEinZiel);
    }
    gesetzt = true;
    o.ziel = ziel;
}

void sommerzeitSetzen(Optionen& o, bool an) {
    // Repeating the same switch is harmless; only the opposite one is refused.
    if (o.sommerzeit && *o.sommerzeit != an) {
        throw cli::UsageError("--dst und --no-dst schließen sich aus");
    }
    o.sommerzeit = an;
}

// Kept apart from the values because defaults can equal real input: --count 1, --time 00:00:00 and
// --sun all match what Optionen starts with.
struct Gesehen {
    bool datum = false, zeit = false, schritt = false, anzahl = false, ziel = false;
};

// The actions hold references to `o` and `g`, so both must outlive the returned table.
cli::Table tabelle(Optionen& o, Gesehen& g) {
    using S = const std::string&;
    cli::Table t = {
        {"--date", "TT.MM.JJJJ", false,
         [&](S v) {
             datumLesen(v, o);
             g.datum = true;
         },
         "das Datum der Uhr (Ortszeit)"},
        {"--time", "hh:mm:ss", false,
         [&](S v) {
             zeitLesen(v, o);
             g.zeit = true;
         },
         "die Uhrzeit (Ortszeit)"},
        {"--comet", "N", false,
         [&](S v) {
             // Only the range is checked here, not whether the file has that many records.
             o.komet = static_cast<int>(cli::integer(v, 1, 1000000));
             zielSetzen(o, Ziel::Komet, g.ziel);
         },
         "der N-te Datensatz der Bahnelementdatei"},
        {"--all", "", false, [&](S) { zielSetzen(o, Ziel::Alle, g.ziel); },
         "alle Datensätze der Bahnelementdatei"},
        {"--sun", "", false, [&](S) { zielSetzen(o, Ziel::Sonne, g.ziel); }, "die Sonne"},
        {"--moon", "", false, [&](S) { zielSetzen(o, Ziel::Mond, g.ziel); }, "der Mond"},
        {"--zone", "H", false, [&](S v) { o.zone = cli::decimal(v, -kZoneGrenze, kZoneGrenze); },
         "Zeitzone in Stunden östlich von Greenwich, ohne Sommerzeit (-14 bis 14)"},
        {"--dst", "", false, [&](S) { sommerzeitSetzen(o, true); }, "mit Sommerzeit"},
        {"--no-dst", "", false, [&](S) { sommerzeitSetzen(o, false); }, "ohne Sommerzeit"},
        {"--lat", "BREITE", false,
         [&](S v) { o.breite = halbkugel(v, 'N', 'S', 'S', kBreiteGrenze, "z. B. 53.6N"); },
         "geografische Breite mit N oder S, z. B. 53.6N"},
        {"--lon", "LÄNGE", false,
         // The panel counts longitudes westward.
         [&](S v) { o.laenge = halbkugel(v, 'W', 'E', 'O', kLaengeGrenze, "z. B. 10E oder 7.5W"); },
         "geografische Länge mit E (oder O) oder W, z. B. 10E"},
        {"--every", "MINUTEN", false,
         [&](S v) {
             // At least 1, since 0 stands for a single instant; the upper bound is 3650 days.
             o.schritt = static_cast<int>(cli::integer(v, 1, 5256000));
             g.schritt = true;
         },
         "eine Zeile je MINUTEN ab Datum und Zeit (mit --count)"},
        {"--count", "K", false,
         [&](S v) {
             o.anzahl = static_cast<int>(cli::integer(v, 1, 100000));
             g.anzahl = true;
         },
         "so viele Zeitpunkte (mit --every)"},
        {"--elements", "DATEI", false, [&](S v) { o.elemente = cli::nonEmpty(v, "ein Dateiname"); },
         "die Bahnelementdatei (sonst Bahnelem.dat im Arbeitsverzeichnis oder im Ordner von "
         "--dir oder --user-dir)"},
        {"--json", "", false, [&](S) { o.json = true; }, "ein JSON-Objekt je Zeile"},
    };
    cli::addFolderOptions(t, o.ordner, "Vantiro.ini und Bahnelem.dat");
    return t;
}

} // namespace

Optionen parseOptionen(const std::vector<std::string>& args) {
    Optionen o;
    Gesehen g;
    o.anfrage = cli::parse(tabelle(o, g), args);
    // Help and version requests return before the checks below, so --help works without a date.
    if (o.anfrage != cli::Request::Run) {
        return o;
    }
    if (!g.datum || !g.zeit) {
        throw cli::UsageError("--date und --time sind nötig");
    }
    if (!g.ziel) {
        throw cli::UsageError(kEinZiel);
    }
    // Neither given is fine: the defaults then yield one instant.
    if (g.schritt != g.anzahl) {
        throw cli::UsageError("--every und --count nur zusammen angeben");
    }
    return o;
}

std::string hilfeText() {
    // Needed only because the table's actions must refer to something; their values are not used.
    Optionen o;
    Gesehen g;
    return cli::helpText(
        {"vantiro-ephem --date TT.MM.JJJJ --time hh:mm:ss\n"
         "              (--comet N | --all | --sun | --moon) [OPTIONEN]\n"
         "              [--every MINUTEN --count K]",
         "Die Positionen der Bahnelementdatei, der Sonne und des Mondes zu einer Zeit der "
         "Uhr, so berechnet, wie das Panel sie berechnet. Ort, Zone und Sommerzeit kommen "
         "sonst aus \"Vantiro.ini\" im Arbeitsverzeichnis (oder im Ordner von --dir oder "
         "--user-dir), ohne diese Datei aus den Startwerten des Programms (Hamburg, MEZ); "
         "die Bahnelemente kommen aus \"Bahnelem.dat\" daneben.",
         "Eine Option mit Wert lässt sich als \"--date 30.12.2026\" oder "
         "\"--date=30.12.2026\" schreiben.\n"
         "Exit-Status: 0 alle Positionen berechnet, 1 ein Datensatz ohne gültige Position, "
         "2 Aufruf- oder Dateifehler."},
        tabelle(o, g));
}

} // namespace vantiro::ephem
