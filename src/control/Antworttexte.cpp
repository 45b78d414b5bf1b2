/*
 * Reads telescope replies in two ways. The number parsers check a reply through to its closing "#"
 * and return a value with its step, or nullopt. The display functions mostly cut pieces at fixed
 * positions, counted from 1 with both ends included, without checking the form. In the parsers
 * ziffern has to approve a range before zahl turns it into a number.
 */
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

// Gives false for a range that runs past the end of t, so callers can test digits before they know
// the length.
bool ziffern(const std::string& t, std::size_t ab, std::size_t n) {
    for (std::size_t i = ab; i < ab + n; ++i) {
        if (i >= t.size() || t[i] < '0' || t[i] > '9') {
            return false;
        }
    }
    return true;
}

// Checks neither length nor characters, so ziffern must have passed for the same range.
int zahl(const std::string& t, std::size_t ab, std::size_t n) {
    int v = 0;
    for (std::size_t i = ab; i < ab + n; ++i) {
        v = v * 10 + (t[i] - '0');
    }
    return v;
}

} // namespace

std::optional<Antwortwert> rektStundenAusAntwort(const std::string& a) {
    if (!ziffern(a, 0, 2) || a.size() < 3 || a[2] != ':' || !ziffern(a, 3, 2)) {
        return std::nullopt;
    }
    const int h = zahl(a, 0, 2), m = zahl(a, 3, 2);
    if (h > 23 || m > 59) {
        return std::nullopt;
    }
    // The size is compared before position 5 is read, since only five characters are known to
    // exist here. "12:30:36#" gives 12 + 0.5 + 0.01 = 12.51.
    if (a.size() == 9 && a[5] == ':' && ziffern(a, 6, 2) && a[8] == '#' && zahl(a, 6, 2) < 60) {
        return Antwortwert{h + m / 60.0L + zahl(a, 6, 2) / 3600.0L, 1 / 3600.0L, true};
    }
    // "12:34.5#" gives 12 + 34.5 / 60 = 12.575.
    if (a.size() == 8 && a[5] == '.' && ziffern(a, 6, 1) && a[7] == '#') {
        return Antwortwert{h + (m + zahl(a, 6, 1) / 10.0L) / 60.0L, 0.1L / 60.0L, false};
    }
    return std::nullopt;
}

std::optional<Antwortwert> deklGradAusAntwort(const std::string& a) {
    // The general angle parser also accepts a missing sign or three digits of degrees, so the
    // narrower form is settled here before it is called.
    const bool form = a.size() >= 4 && (a[0] == '+' || a[0] == '-') && ziffern(a, 1, 2) &&
                      (a[3] == '\xDF' || a[3] == '*');
    const std::optional<Antwortwert> w = form ? winkelGradAusAntwort(a) : std::nullopt;
    if (!w || w->wert < -90 || w->wert > 90) {
        return std::nullopt;
    }
    return w;
}

std::optional<Antwortwert> winkelGradAusAntwort(const std::string& a) {
    std::size_t pos = a.starts_with('+') || a.starts_with('-') ? 1 : 0;
    // Three digits are tried first, because "123*" read as two would leave "3" where the degree
    // mark is expected.
    const std::size_t stellen = ziffern(a, pos, 3) ? 3 : 2;
    if (!ziffern(a, pos, stellen) || pos + stellen >= a.size()) {
        return std::nullopt;
    }
    const int g = zahl(a, pos, stellen);
    pos += stellen;
    if ((a[pos] != '\xDF' && a[pos] != '*') || !ziffern(a, pos + 1, 2)) {
        return std::nullopt;
    }
    const int m = zahl(a, pos + 1, 2);
    pos += 3;
    int s = 0;
    bool hoch = false;
    // Without seconds pos stays just after the minutes; either way the test below needs the
    // closing "#" there as the last character.
    if (pos + 3 < a.size() && (a[pos] == ':' || a[pos] == '\'') && ziffern(a, pos + 1, 2)) {
        s = zahl(a, pos + 1, 2);
        hoch = true;
        pos += 3;
    }
    const long double betrag = g + m / 60.0L + s / 3600.0L;
    if (pos + 1 != a.size() || a[pos] != '#' || m > 59 || s > 59 || betrag > 360) {
        return std::nullopt;
    }
    // The sign is taken from the text because the whole degrees of "-00*30#" are 0 and cannot
    // carry it; the result is -0.5.
    return Antwortwert{a[0] == '-' ? -betrag : betrag, hoch ? 1 / 3600.0L : 1 / 60.0L, hoch};
}

std::string frequenzAnzeige(const std::string& antwort) {
    return zeichen(antwort, 1, 4) + " Hz";
}

std::string rektAnzeige(const std::string& antwort) {
    return zeichen(antwort, 1, 2) + "h " + zeichen(antwort, 4, 5) + "' " + zeichen(antwort, 7, 8) +
           "\"";
}

// Signed two-digit and unsigned three-digit degrees both put three characters before the degree
// mark, so the same positions serve both.
std::string winkelAnzeige(const std::string& antwort) {
    return zeichen(antwort, 1, 3) + grad() + zeichen(antwort, 5, 6) + "' " +
           zeichen(antwort, 8, 9) + "\"";
}

std::string objektDeklAnzeige(const std::string& antwort) {
    return zeichen(antwort, 1, 3) + grad() + zeichen(antwort, 5, 6) + "'";
}

std::string teleskopDatumAnzeige(const std::string& antwort) {
    const std::string jahr = zeichen(antwort, 7, 8);
    // The year is compared as text, which orders two-digit strings as numbers would: "03/21/94#"
    // gives "21.03.1994".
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
    // "350*15#" is 21015 minutes west, leaving 21600 - 21015 = 585, which is 9 degrees 45 minutes
    // east; exactly 180 degrees stays west.
    if (westMinuten > 180 * 60) {
        const long long ost = 360 * 60 - westMinuten;
        return dreiStellig(ost / 60) + grad() + zweiStellig(ost % 60) + "' Ost";
    }
    return d + grad() + m + "' West";
}

} // namespace vantiro
