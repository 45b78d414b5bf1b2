#include "tools/ephem/Optionen.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace vantiro::ephem {

namespace {

[[noreturn]] void fehler(const std::string& text) {
    throw std::invalid_argument(text);
}

// A decimal number with "." or "," as separator, nothing else around it.
std::optional<long double> dezimal(std::string text) {
    for (char& c : text) {
        if (c == ',') {
            c = '.';
        }
    }
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) {
        return std::nullopt;
    }
    char* ende = nullptr;
    errno = 0;
    const long double wert = std::strtold(text.c_str(), &ende);
    if (ende != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(wert)) {
        return std::nullopt;
    }
    return wert;
}

std::optional<long> ganzzahl(const std::string& text, long min, long max) {
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
    }
    const long wert = std::strtol(text.c_str(), nullptr, 10);
    if (wert < min || wert > max) {
        return std::nullopt;
    }
    return wert;
}

// Digits only, exactly `n` of them.
std::optional<long> ziffern(const std::string& text, std::size_t n) {
    if (text.size() != n) {
        return std::nullopt;
    }
    return ganzzahl(text, 0, 99999);
}

bool schaltjahr(long j) {
    return (j % 4 == 0 && j % 100 != 0) || j % 400 == 0;
}

void datumLesen(const std::string& text, Optionen& o) {
    const std::string hinweis = "ungültiges Datum: " + text + " (erwartet TT.MM.JJJJ)";
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') {
        fehler(hinweis);
    }
    const auto t = ziffern(text.substr(0, 2), 2);
    const auto m = ziffern(text.substr(3, 2), 2);
    const auto j = ziffern(text.substr(6, 4), 4);
    if (!t || !m || !j || *m < 1 || *m > 12 || *j < 1) {
        fehler(hinweis);
    }
    static const int tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const long letzter = tage[*m - 1] + (*m == 2 && schaltjahr(*j) ? 1 : 0);
    if (*t < 1 || *t > letzter) {
        fehler(hinweis);
    }
    o.tag = static_cast<std::int32_t>(*t);
    o.monat = static_cast<std::int32_t>(*m);
    o.jahr = static_cast<std::int32_t>(*j);
    o.datumText = text;
}

void zeitLesen(const std::string& text, Optionen& o) {
    const std::string hinweis = "ungültige Uhrzeit: " + text + " (erwartet hh:mm:ss)";
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') {
        fehler(hinweis);
    }
    const auto h = ziffern(text.substr(0, 2), 2);
    const auto m = ziffern(text.substr(3, 2), 2);
    const auto s = ziffern(text.substr(6, 2), 2);
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) {
        fehler(hinweis);
    }
    o.stunde = static_cast<int>(*h);
    o.minute = static_cast<int>(*m);
    o.sekunde = static_cast<int>(*s);
    o.zeitText = text;
}

// "53.6N", "12,5S", "10E", "10O", "7.25W": a number and a hemisphere letter. Returns the
// value with the sign of `positiv` (the letter that counts positive).
long double halbkugel(const std::string& text, char positiv, char negativ1, char negativ2,
                      long double grenze, const std::string& hinweis) {
    if (text.size() < 2) {
        fehler(hinweis);
    }
    const char letzter = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    const auto zahl = dezimal(text.substr(0, text.size() - 1));
    if (!zahl || *zahl < 0 || *zahl > grenze ||
        !std::isdigit(static_cast<unsigned char>(text.front()))) {
        fehler(hinweis);
    }
    if (letzter == positiv) {
        return *zahl;
    }
    if (letzter == negativ1 || letzter == negativ2) {
        return -*zahl;
    }
    fehler(hinweis);
}

} // namespace

Optionen parseOptionen(const std::vector<std::string>& args) {
    Optionen o;
    int ziele = 0;
    bool hatDatum = false, hatZeit = false, hatSchritt = false, hatAnzahl = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto wert = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                fehler("Option " + a + " braucht einen Wert");
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.hilfe = true;
        } else if (a == "--elements") {
            o.elemente = wert();
        } else if (a == "--date") {
            datumLesen(wert(), o);
            hatDatum = true;
        } else if (a == "--time") {
            zeitLesen(wert(), o);
            hatZeit = true;
        } else if (a == "--zone") {
            const std::string& t = wert();
            const auto z = dezimal(t);
            if (!z || std::fabs(*z) > kZoneGrenze) {
                fehler("ungültige Zeitzone: " + t + " (Stunden östlich von Greenwich, -14 bis 14)");
            }
            o.zone = *z;
        } else if (a == "--dst" || a == "--no-dst") {
            const bool an = a == "--dst";
            if (o.sommerzeit && *o.sommerzeit != an) {
                fehler("--dst und --no-dst schließen sich aus");
            }
            o.sommerzeit = an;
        } else if (a == "--lat") {
            const std::string& t = wert();
            o.breite = halbkugel(t, 'N', 'S', 'S', kBreiteGrenze,
                                 "ungültige Breite: " + t + " (z. B. 53.6N)");
        } else if (a == "--lon") {
            const std::string& t = wert();
            // The panel counts longitudes westward.
            o.laenge = halbkugel(t, 'W', 'E', 'O', kLaengeGrenze,
                                 "ungültige Länge: " + t + " (z. B. 10E oder 7.5W)");
        } else if (a == "--comet") {
            const std::string& t = wert();
            const auto n = ganzzahl(t, 1, 1000000);
            if (!n) {
                fehler("ungültige Nummer des Bahnelements: " + t);
            }
            o.komet = static_cast<int>(*n);
            o.ziel = Ziel::Komet;
            ++ziele;
        } else if (a == "--all") {
            o.ziel = Ziel::Alle;
            ++ziele;
        } else if (a == "--sun") {
            o.ziel = Ziel::Sonne;
            ++ziele;
        } else if (a == "--moon") {
            o.ziel = Ziel::Mond;
            ++ziele;
        } else if (a == "--every") {
            const std::string& t = wert();
            const auto n = ganzzahl(t, 1, 5256000);
            if (!n) {
                fehler("ungültiger Abstand: " + t + " (ganze Minuten, mindestens 1)");
            }
            o.schritt = static_cast<int>(*n);
            hatSchritt = true;
        } else if (a == "--count") {
            const std::string& t = wert();
            const auto n = ganzzahl(t, 1, 100000);
            if (!n) {
                fehler("ungültige Anzahl: " + t + " (1 bis 100000)");
            }
            o.anzahl = static_cast<int>(*n);
            hatAnzahl = true;
        } else if (a == "--json") {
            o.json = true;
        } else {
            fehler("unbekannte Option: " + a);
        }
    }
    if (o.hilfe) {
        return o;
    }
    if (!hatDatum || !hatZeit) {
        fehler("--date und --time sind nötig");
    }
    if (ziele != 1) {
        fehler("genau eine von --comet N, --all, --sun, --moon angeben");
    }
    if (hatSchritt != hatAnzahl) {
        fehler("--every und --count nur zusammen angeben");
    }
    return o;
}

const char* hilfeText() {
    return "Aufruf: vantiro-ephem [--elements DATEI] --date TT.MM.JJJJ --time hh:mm:ss\n"
           "                     [--zone H] [--dst | --no-dst] [--lat 53.6N] [--lon 10E]\n"
           "                     (--comet N | --all | --sun | --moon)\n"
           "                     [--every MINUTEN --count K] [--json]\n"
           "Ort, Zone und Sommerzeit kommen sonst aus \"Vantiro.ini\" im Arbeitsverzeichnis,\n"
           "ohne diese Datei aus den Startwerten des Programms (Hamburg, MEZ). Datum und Zeit\n"
           "sind die Ortszeit der Uhr; die Bahnelemente kommen aus \"Bahnelem.dat\".\n";
}

} // namespace vantiro::ephem
