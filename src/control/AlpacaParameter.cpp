/*
 * Turns the raw text of a request into values the members can use. The form is cut into pairs
 * first and decoded afterwards, then a parameter is looked up by name and its text read by the
 * reader for its form. A text that does not fit gives nullopt, except for the transaction and
 * client ids, which fall back to 0. The readers hold no state and do not depend on each other's
 * order.
 */
#include "control/AlpacaParameter.h"

#include "app/Zahltexte.h"
#include "astro/TIMLIB.h"

#include <cmath>
#include <cstdio>

namespace vantiro::alpaca {
namespace {

int hexWert(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// One pass from left to right, so decoded characters are not decoded again: "%2541" becomes "%41",
// not "A".
std::string entschluesseln(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexWert(s[i + 1]) >= 0 &&
                   hexWert(s[i + 2]) >= 0) {
            out += static_cast<char>(hexWert(s[i + 1]) * 16 + hexWert(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Changes ASCII letters only and does not depend on the locale.
char klein(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool gleichOhneFall(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (klein(a[i]) != klein(b[i])) {
            return false;
        }
    }
    return true;
}

bool istZiffer(char c) {
    return c >= '0' && c <= '9';
}

// `n` digits at `pos` as a number; -1 when they are not all digits.
int ziffern(std::string_view s, std::size_t pos, std::size_t n) {
    // Text that is too short gives -1 as well, so callers may ask for positions past the end.
    if (pos + n > s.size()) {
        return -1;
    }
    int v = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        if (!istZiffer(s[i])) {
            return -1;
        }
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

} // namespace

std::vector<Parameter> formLesen(std::string_view roh) {
    std::vector<Parameter> out;
    while (!roh.empty()) {
        const std::size_t ende = roh.find('&');
        // Without a "&" `ende` is npos, and substr then takes all that is left. Cutting comes
        // before decoding, so an escaped "%26" stays part of its value.
        const std::string_view paar = roh.substr(0, ende);
        roh = ende == std::string_view::npos ? std::string_view{} : roh.substr(ende + 1);
        if (paar.empty()) {
            continue;
        }
        const std::size_t gleich = paar.find('=');
        out.push_back({entschluesseln(paar.substr(0, gleich)),
                       gleich == std::string_view::npos ? std::string{}
                                                        : entschluesseln(paar.substr(gleich + 1))});
    }
    return out;
}

std::optional<std::string> Parameterliste::wert(std::string_view name) const {
    for (const Parameter& p : parameter_) {
        // With a name given twice, the first one counts.
        if (jedeSchreibung_ ? gleichOhneFall(p.name, name) : p.name == name) {
            return p.wert;
        }
    }
    return std::nullopt;
}

bool Parameterliste::andersGeschrieben(std::string_view name) const {
    for (const Parameter& p : parameter_) {
        if (p.name != name && gleichOhneFall(p.name, name)) {
            return true;
        }
    }
    return false;
}

std::uint32_t kennung(const std::optional<std::string>& text) {
    // Ten digits are the most an unsigned 32-bit number has. The limit also keeps the sum far from
    // overflowing 64 bits; leading zeros count towards it.
    if (!text || text->empty() || text->size() > 10) {
        return 0;
    }
    std::uint64_t v = 0;
    for (char c : *text) {
        if (!istZiffer(c)) {
            return 0;
        }
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // 4294967295 is taken, 4294967296 becomes 0.
    return v > 0xFFFFFFFFu ? 0 : static_cast<std::uint32_t>(v);
}

std::optional<double> zahl(std::string_view text) {
    // An unescaped "+" has become a blank by now, so "+5" arrives as " 5" and is refused; a plus
    // sign has to be sent as "%2B".
    if (text.empty() || text.front() == ' ') {
        return std::nullopt;
    }
    const std::optional<long double> x = dezimalzahl(text);
    // Checked after narrowing: 1e400 may fit a wider long double but is infinite as a double.
    if (!x || !std::isfinite(static_cast<double>(*x))) {
        return std::nullopt;
    }
    return static_cast<double>(*x);
}

std::optional<std::int32_t> ganzeZahl(std::string_view text) {
    // The panel's conversion also takes hexadecimal and leading blanks; Alpaca sends decimals.
    std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // Catches the empty text and a sign standing alone.
    if (i == text.size()) {
        return std::nullopt;
    }
    for (; i < text.size(); ++i) {
        if (!istZiffer(text[i])) {
            return std::nullopt;
        }
    }
    return ganzzahl(text);
}

std::optional<bool> wahrheitswert(std::string_view text) {
    if (gleichOhneFall(text, "true")) {
        return true;
    }
    if (gleichOhneFall(text, "false")) {
        return false;
    }
    return std::nullopt;
}

std::optional<UtcZeit> utcLesen(std::string_view s) {
    UtcZeit z;
    // The fields are read before the length is checked, which works because ziffern gives -1 past
    // the end. The check below tests the size first, before it touches single characters, and the
    // month before TAGEIMMONAT is asked for its days. "2023-02-29T10:00:00" fails there, since
    // that February has 28 days.
    z.jahr = ziffern(s, 0, 4);
    z.monat = ziffern(s, 5, 2);
    z.tag = ziffern(s, 8, 2);
    z.stunde = ziffern(s, 11, 2);
    z.minute = ziffern(s, 14, 2);
    z.sekunde = ziffern(s, 17, 2);
    if (s.size() < 19 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != 't') ||
        s[13] != ':' || s[16] != ':' || z.jahr < 1900 || z.jahr > 2099 || z.monat < 1 ||
        z.monat > 12 || z.tag < 1 ||
        z.tag > astro::TAGEIMMONAT(z.jahr, z.monat, astro::Kalender::Gregorianisch) ||
        z.stunde < 0 || z.stunde > 23 || z.minute < 0 || z.minute > 59 || z.sekunde < 0 ||
        z.sekunde > 59) {
        return std::nullopt;
    }
    // "2024-02-29T21:05:07.123Z" leaves ".123Z" here; the fraction is dropped and "Z" remains. An
    // offset such as "+01:00" is refused, not converted.
    std::string_view rest = s.substr(19);
    if (!rest.empty() && rest.front() == '.') {
        std::size_t n = 1;
        while (n < rest.size() && istZiffer(rest[n])) {
            ++n;
        }
        // A point without digits after it is not a fraction.
        if (n == 1) {
            return std::nullopt;
        }
        rest.remove_prefix(n);
    }
    if (rest == "Z" || rest == "z") {
        rest = {};
    }
    if (!rest.empty()) {
        return std::nullopt;
    }
    return z;
}

std::string utcText(const UtcZeit& z) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.0000000Z", z.jahr, z.monat, z.tag,
                  z.stunde, z.minute, z.sekunde);
    return buf;
}

} // namespace vantiro::alpaca
