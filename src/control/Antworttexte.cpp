#include "control/Antworttexte.h"

#include "app/Zahltexte.h"
#include "text/Cp1252.h"
#include "text/Zeichen.h"

namespace vantiro {
namespace {

using text::zeichen;

const std::string& grad() {
    static const std::string g = text::cp("° ");
    return g;
}

} // namespace

std::string frequenzAnzeige(const std::string& antwort) {
    return zeichen(antwort, 1, 4) + " Hz";
}

std::string rektAnzeige(const std::string& antwort) {
    return zeichen(antwort, 1, 2) + "h " + zeichen(antwort, 4, 5) + "' " + zeichen(antwort, 7, 8) +
           "\"";
}

std::string winkelAnzeige(const std::string& antwort) {
    return zeichen(antwort, 1, 3) + grad() + zeichen(antwort, 5, 6) + "' " +
           zeichen(antwort, 8, 9) + "\"";
}

std::string objektDeklAnzeige(const std::string& antwort) {
    return zeichen(antwort, 1, 3) + grad() + zeichen(antwort, 5, 6) + "'";
}

std::string teleskopDatumAnzeige(const std::string& antwort) {
    const std::string jahr = zeichen(antwort, 7, 8);
    return zeichen(antwort, 4, 5) + "." + zeichen(antwort, 1, 2) + "." +
           (jahr < "90" ? "20" : "19") + jahr;
}

std::string uhrzeitAnzeige(const std::string& antwort) {
    return zeichen(antwort, 1, 8);
}

std::optional<std::string> alignmentAnzeige(const std::string& antwort) {
    if (antwort == "A") {
        return "Alt-Azimut";
    }
    if (antwort == "L") {
        return "Land";
    }
    if (antwort == "P") {
        return "Polar";
    }
    if (antwort == "G") {
        return "deu. Mont.";
    }
    return std::nullopt;
}

std::string zoneAnzeige(const std::string& antwort) {
    if (antwort == "-00#" || antwort == "+00#") {
        return "UT";
    }
    if (antwort == "-01#") {
        return "MEZ";
    }
    if (antwort == "-02#") {
        return "MESZ";
    }
    return "UT " + zeichen(antwort, 1, 3);
}

std::string breiteAnzeige(const std::string& antwort) {
    return zeichen(antwort, 2, 3) + grad() + zeichen(antwort, 5, 6) + "'" +
           (zeichen(antwort, 1, 1) == "-" ? text::cp(" Süd") : std::string(" Nord"));
}

std::string laengeAnzeige(const std::string& antwort) {
    const std::string d = zeichen(antwort, 1, 3);
    const std::string m = zeichen(antwort, 5, 6);
    // Whole minutes: a binary fraction of a degree loses a minute in about half of all cases.
    const long long westMinuten = StrToInt(d) * 60LL + StrToInt(m);
    if (westMinuten > 180 * 60) {
        const long long ost = 360 * 60 - westMinuten;
        return dreiStellig(ost / 60) + grad() + zweiStellig(ost % 60) + "' Ost";
    }
    return d + grad() + m + "' West";
}

} // namespace vantiro
