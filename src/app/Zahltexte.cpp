/*
 * Turns numbers into the texts of the panel and the telescope commands, and dialog texts back into
 * numbers. Positions pass through sexagesimal, right ascensions first through rektaszension, so
 * the command and the displayed text of one value show the same digits. In the other direction,
 * ganzzahl and dezimalzahl report bad input as an empty result, and StrToInt and StrToFloat turn
 * that into an exception.
 */
#include "app/Zahltexte.h"

#include "text/Cp1252.h"
#include "text/Ganzzahl.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace vantiro {
namespace {

std::string aufgefuellt(long long n, std::size_t stellen) {
    std::string s = std::to_string(n);
    while (s.size() < stellen) {
        s.insert(s.begin(), '0');
    }
    return s;
}

bool istZiffer(char c) {
    return c >= '0' && c <= '9';
}

std::string_view ohneFuehrendeBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    return s;
}

// Far beyond any angle or time, and small enough that its seconds fit a long long.
constexpr long double kGroessterWert = 1e12L;
// Values closer than this to a whole second are that second.
constexpr long double kSekundenToleranz = 1e-9L;

} // namespace

std::string zweiStellig(long long n) {
    std::string s = std::to_string(n);
    if (n < 10) {
        s.insert(s.begin(), '0');
    }
    return s;
}

std::string dreiStellig(long long n) {
    return n < 100 ? aufgefuellt(n, 3) : std::to_string(n);
}

std::string vierStellig(long long n) {
    return n < 1000 ? aufgefuellt(n, 4) : std::to_string(n);
}

std::string eineNachkommastelle(long double x, std::size_t breite) {
    char puffer[64];
    // A value whose text does not fit the 64 characters, such as 1e70, gives "?". The width is
    // applied afterwards, so the "?" is aligned too.
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, x, std::chars_format::fixed, 1);
    std::string s = fehler == std::errc{} ? std::string(puffer, ende) : std::string("?");
    if (s.size() < breite) {
        s.insert(0, breite - s.size(), ' ');
    }
    return s;
}

Sexagesimal sexagesimal(long double v) {
    // Put as a negation because a NaN fails every ordering comparison: `v <= 0` would let it
    // through to the integer conversion, where it is undefined.
    if (!(v > 0)) { // also NaN
        return {};
    }
    // An infinity is caught here as well. The largest value makes 3.6e15 seconds, well inside a
    // long long.
    if (v > kGroessterWert) {
        v = kGroessterWert;
    }
    const long double sekunden = v * 3600.0L;
    const long double naechste = std::nearbyint(sekunden);
    const long double ganz =
        std::fabs(sekunden - naechste) < kSekundenToleranz ? naechste : std::floor(sekunden);
    // From here on only whole seconds are divided, so no part can round up to 60: 53.6 makes
    // 192960 seconds, which gives 53, 3216 % 60 = 36 and 0.
    const auto s = static_cast<long long>(ganz);
    return {s / 3600, static_cast<int>(s / 60 % 60), static_cast<int>(s % 60)};
}

namespace {

// A right ascension taken into [0 h, 24 h) before it is split: a computed position may lie a few
// seconds below 0 h or at 24 h, which the telescope takes as 00:00:00 or refuses. A value within
// the split's whole-second tolerance of 24 h is 0 h.
Sexagesimal rektaszension(long double stunden) {
    // fmod keeps the sign of its argument, so a negative value needs one turn added: -2 s becomes
    // 24 h - 2 s. A NaN or an infinity ends as 00:00:00.
    long double h = std::fmod(stunden, 24.0L);
    if (h < 0) {
        h += 24.0L;
    }
    Sexagesimal r = sexagesimal(h);
    // A value just below 24 h, or a tiny negative one after the addition, can still be taken as
    // the full 24 h by the split's tolerance.
    if (r.ganze >= 24) {
        r = {};
    }
    return r;
}

} // namespace

std::string rektBefehl(long double rektStunden) {
    const Sexagesimal r = rektaszension(rektStunden);
    return "#:Sr " + zweiStellig(r.ganze) + ":" + zweiStellig(r.minuten) + ":" +
           zweiStellig(r.sekunden) + "#";
}

// The split takes negative values as 0, so it gets the magnitude and the sign is written
// separately. That also keeps the minus where the degrees are 0: -0.5 gives "-00", then 30 and 00.
std::string deklBefehl(long double deklGrad) {
    const Sexagesimal d = sexagesimal(std::fabs(deklGrad));
    return std::string(deklGrad >= 0 ? "#:Sd +" : "#:Sd -") + zweiStellig(d.ganze) + "\xDF" +
           zweiStellig(d.minuten) + "'" + zweiStellig(d.sekunden) + "#";
}

std::string rektText(long double rektStunden) {
    const Sexagesimal r = rektaszension(rektStunden);
    return zweiStellig(r.ganze) + "h " + zweiStellig(r.minuten) + "' " + zweiStellig(r.sekunden) +
           "\"";
}

// Same split and sign rule as deklBefehl, but with the ordinary CP1252 degree sign instead of the
// telescope's 0xDF.
std::string deklText(long double deklGrad) {
    const Sexagesimal d = sexagesimal(std::fabs(deklGrad));
    return std::string(deklGrad >= 0 ? "+" : "-") + zweiStellig(d.ganze) + text::cp("° ") +
           zweiStellig(d.minuten) + "' " + zweiStellig(d.sekunden) + "\"";
}

std::optional<std::int32_t> ganzzahl(std::string_view text) {
    return text::ganzzahl(text);
}

std::optional<std::int32_t> ganzzahlImBereich(std::string_view text, std::int32_t von,
                                              std::int32_t bis) {
    const auto n = ganzzahl(text);
    if (!n || *n < von || *n > bis) {
        return std::nullopt;
    }
    return n;
}

std::optional<long double> dezimalzahl(std::string_view text) {
    const std::string_view s = ohneFuehrendeBlanks(text);
    // Checked by hand first: from_chars would take "inf", "nan" and hexadecimal forms.
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass and "." alone fails.
    std::size_t ziffern = 0;
    while (i < s.size() && istZiffer(s[i])) {
        ++i, ++ziffern;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && istZiffer(s[i])) {
            ++i, ++ziffern;
        }
    }
    if (ziffern == 0) {
        return std::nullopt;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        std::size_t exponent = 0;
        while (i < s.size() && istZiffer(s[i])) {
            ++i, ++exponent;
        }
        // "1e" has to be refused as a whole; an exponent needs at least one digit.
        if (exponent == 0) {
            return std::nullopt;
        }
    }
    if (i != s.size()) {
        return std::nullopt;
    }
    // from_chars takes no leading "+".
    std::string_view zahl = s;
    // At least one digit was found above, so the view is not empty here. The sign is dropped only
    // after the check, since dropping it earlier would let "+-5" pass as -5.
    if (zahl.front() == '+') {
        zahl.remove_prefix(1);
    }
    long double wert = 0;
    const auto [ende, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
    // A well-formed number can still be too large for the type, such as "1e99999"; it fails like a
    // malformed one.
    if (fehler == std::errc::result_out_of_range) {
        return std::nullopt;
    }
    if (fehler != std::errc{} || ende != zahl.data() + zahl.size() || !std::isfinite(wert)) {
        return std::nullopt;
    }
    return wert;
}

std::int32_t StrToInt(std::string_view text) {
    if (const auto n = ganzzahl(text)) {
        return *n;
    }
    // Only the literal goes through text::cp; the quoted input is inserted as it stands, being
    // CP1252 already.
    throw std::runtime_error("'" + std::string(text) + text::cp("' ist kein gültiger Integerwert"));
}

long double StrToFloat(std::string_view text) {
    if (const auto x = dezimalzahl(text)) {
        return *x;
    }
    throw std::runtime_error("'" + std::string(text) +
                             text::cp("' ist kein gültiger Gleitkommawert"));
}

} // namespace vantiro
