/*
 * Converts between the telescope's text forms and plain numbers, and keeps no state. The
 * formatters scale a value to whole units of its smallest shown place and then split that integer,
 * so carries come out right; the "#" is left to the caller. The parsers cut the text into digit
 * groups or a decimal, check the ranges and return nullopt for whatever does not fit, so a caller
 * can refuse a command without changing anything.
 */
#include "sim/engine/Lx200Text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vantiro::sim {
namespace {

long long roundToUnits(double value, double unitsPerWhole) {
    return std::llround(value * unitsPerWhole);
}

// Two digits are the least width; a longer number is written in full, and 24 bytes hold any long
// long.
std::string twoDigits(long long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}

std::string threeDigits(long long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%03lld", v);
    return buf;
}

// Signed degrees with minutes (and seconds after `secondsMark`), clamped to +-90.
std::string formatSignedAngle(double degrees, Precision p, char secondsMark) {
    // A NaN also ends up as a number here: fmax returns its other argument, so it is shown as -90.
    double clamped = std::fmin(90.0, std::fmax(-90.0, degrees));
    const bool high = p == Precision::High;
    // Rounding comes before the split into degrees and minutes: 9.9999 degrees become 600 minutes
    // and read +10 and 00, never +09 and 60.
    long long units = roundToUnits(std::fabs(clamped), high ? 3600.0 : 60.0);
    // A value that rounds to zero is shown as +00, never -00.
    std::string out(1, clamped < 0 && units != 0 ? '-' : '+');
    if (high) {
        out += twoDigits(units / 3600) + kDegreeMark + twoDigits(units / 60 % 60) + secondsMark +
               twoDigits(units % 60);
    } else {
        out += twoDigits(units / 60) + kDegreeMark + twoDigits(units % 60);
    }
    return out;
}

// Takes any char value, whereas std::isdigit is undefined for negative ones.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSeparator(char c) {
    return c == ':' || c == '*' || c == kDegreeMark || c == '\'' || c == ' ';
}

// The numbers of a sexagesimal text: an optional sign, then up to three digit groups split by
// one separator each; the last group may carry a one-digit fraction after ".".
struct Sexagesimal {
    // Held apart from the numbers because in "-00*30" the first field is 0 and cannot carry the
    // sign.
    bool negative = false;
    bool hasSign = false;
    std::vector<std::string> fields;
    // -1 means no fraction was given, which differs from ".0".
    int tenths = -1;
};

// "-05*30:15" gives negative and the fields "05", "30" and "15". Any separator is accepted at any
// place; which fields are needed and how large they may be is left to the callers.
std::optional<Sexagesimal> splitSexagesimal(std::string_view text) {
    text = trimBlanks(text);
    Sexagesimal s;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        s.hasSign = true;
        s.negative = text[i] == '-';
        ++i;
    }
    while (true) {
        std::string digits;
        while (i < text.size() && isDigit(text[i])) {
            digits += text[i++];
        }
        // An empty group catches a missing number as in "12:" or "12::30". The limit of three
        // digits also keeps atoi in field() within range.
        if (digits.empty() || digits.size() > 3) {
            return std::nullopt;
        }
        s.fields.push_back(digits);
        if (i == text.size()) {
            break;
        }
        if (text[i] == '.') {
            // The fraction is exactly one digit and ends the text: "12:30.5" passes, "12:30.55"
            // does not.
            if (i + 2 != text.size() || !isDigit(text[i + 1])) {
                return std::nullopt;
            }
            s.tenths = text[i + 1] - '0';
            break;
        }
        if (!isSeparator(text[i]) || s.fields.size() == 3) {
            return std::nullopt;
        }
        ++i;
        while (i < text.size() && text[i] == ' ') {
            ++i; // "12* 30" is still one separator
        }
    }
    return s;
}

// k must be below the number of fields, so the callers check the size first.
int field(const Sexagesimal& s, std::size_t k) {
    return std::atoi(s.fields[k].c_str());
}

// Degrees and minutes, seconds optional; minutes and seconds below 60.
std::optional<double> degreesMinutes(const Sexagesimal& s, bool allowSeconds) {
    if (s.tenths >= 0 || s.fields.size() < 2 || (s.fields.size() == 3 && !allowSeconds)) {
        return std::nullopt;
    }
    int m = field(s, 1);
    int sec = s.fields.size() == 3 ? field(s, 2) : 0;
    if (m > 59 || sec > 59) {
        return std::nullopt;
    }
    // The sign is applied to the finished sum: "-05*30" is -(5 + 0.5) = -5.5, whereas a negative
    // degree field plus the minutes would give -4.5.
    double v = field(s, 0) + m / 60.0 + sec / 3600.0;
    return s.negative ? -v : v;
}

} // namespace

// Strips spaces only, no tabs. The result points into the caller's text and must not outlive it.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

std::string formatRa(double hours, Precision p) {
    double h = std::fmod(hours, 24.0);
    // fmod keeps the sign of its argument, so -1 h stays -1 here and becomes 23.
    if (h < 0) {
        h += 24.0;
    }
    if (p == Precision::High) {
        // The modulo comes after the rounding because 23.99999 h round up to 86400 seconds, which
        // must read 00:00:00 and not 24:00:00.
        long long s = roundToUnits(h, 3600.0) % 86400;
        return twoDigits(s / 3600) + ':' + twoDigits(s / 60 % 60) + ':' + twoDigits(s % 60);
    }
    // Low precision counts tenths of a minute, 600 to the hour: 12.5083 h give 7505, shown as
    // 12:30.5.
    long long tenths = roundToUnits(h, 600.0) % 14400;
    return twoDigits(tenths / 600) + ':' + twoDigits(tenths / 10 % 60) + '.' +
           char('0' + tenths % 10);
}

std::string formatDec(double degrees, Precision p) {
    return formatSignedAngle(degrees, p, ':');
}

std::string formatAltitude(double degrees, Precision p) {
    return formatSignedAngle(degrees, p, '\'');
}

std::string formatAzimuth(double degrees, Precision p) {
    double a = std::fmod(degrees, 360.0);
    if (a < 0) {
        a += 360.0;
    }
    if (p == Precision::High) {
        // As with right ascension, 359.9999 degrees round up to a full circle and wrap to 000.
        long long s = roundToUnits(a, 3600.0) % (360 * 3600);
        return threeDigits(s / 3600) + kDegreeMark + twoDigits(s / 60 % 60) + '\'' +
               twoDigits(s % 60);
    }
    long long m = roundToUnits(a, 60.0) % (360 * 60);
    return threeDigits(m / 60) + kDegreeMark + twoDigits(m % 60);
}

std::string formatLatitude(double degrees) {
    return formatSignedAngle(degrees, Precision::Low, ':');
}

std::string formatLongitude(double westDegrees) {
    return formatAzimuth(westDegrees, Precision::Low);
}

// The 1e-6 seconds added before the cut make up for binary fractions: a time meant as 12:00:59 but
// stored a hair below it would otherwise read 12:00:58.
std::string formatClock(double hours) {
    double h = std::fmod(hours, 24.0);
    if (h < 0) {
        h += 24.0;
    }
    // Clocks are cut, not rounded: 12:00:59.9 still reads 12:00:59.
    long long s = static_cast<long long>(std::floor(h * 3600.0 + 1e-6)) % 86400;
    return twoDigits(s / 3600) + ':' + twoDigits(s / 60 % 60) + ':' + twoDigits(s % 60);
}

std::string formatClock12(double hours) {
    std::string clock = formatClock(hours);
    // Relies on formatClock() starting with two digits. Hours 0 and 12 both read 12 and 13 reads
    // 01; nothing in the text tells morning from afternoon.
    int h = (clock[0] - '0') * 10 + (clock[1] - '0');
    return twoDigits(h % 12 == 0 ? 12 : h % 12) + clock.substr(2);
}

std::string formatMagnitude(double magnitude) {
    char buf[32];
    // The sign is decided after rounding: -1.46 gives "-01.5", while -0.04 rounds to zero and
    // gives "+00.0".
    long long tenths = std::llround(std::fabs(magnitude) * 10.0);
    std::snprintf(buf, sizeof buf, "%c%02lld.%lld", magnitude < 0 && tenths != 0 ? '-' : '+',
                  tenths / 10, tenths % 10);
    return buf;
}

std::string formatUtcOffset(double hours) {
    char buf[32];
    long long tenths = std::llround(std::fabs(hours) * 10.0);
    char sign = hours < 0 && tenths != 0 ? '-' : '+';
    // Whole hours go out without a fraction: -1 gives "-01" and 5.5 gives "+05.5".
    if (tenths % 10 == 0) {
        std::snprintf(buf, sizeof buf, "%c%02lld", sign, tenths / 10);
    } else {
        std::snprintf(buf, sizeof buf, "%c%02lld.%lld", sign, tenths / 10, tenths % 10);
    }
    return buf;
}

// Accepts both precisions, "HH:MM.T" and "HH:MM:SS", whatever the engine is set to, but no sign.
std::optional<double> parseRa(std::string_view text) {
    auto s = splitSexagesimal(text);
    if (!s || s->hasSign || s->fields.size() < 2) {
        return std::nullopt;
    }
    int h = field(*s, 0);
    int m = field(*s, 1);
    double seconds = 0;
    if (s->fields.size() == 3) {
        if (s->tenths >= 0) {
            return std::nullopt;
        }
        seconds = field(*s, 2);
    } else if (s->tenths >= 0) {
        // A tenth of a minute is 6 seconds, so ".5" is 30 and ".9" is 54, which stays below the
        // limit of 59.
        seconds = s->tenths * 6.0;
    }
    if (h > 23 || m > 59 || seconds > 59) {
        return std::nullopt;
    }
    return h + m / 60.0 + seconds / 3600.0;
}

std::optional<double> parseDec(std::string_view text) {
    auto s = splitSexagesimal(text);
    if (!s) {
        return std::nullopt;
    }
    auto v = degreesMinutes(*s, true);
    // Checked on the whole value, so "90*00" passes and "90*00:01" does not.
    if (!v || std::fabs(*v) > 90.0) {
        return std::nullopt;
    }
    return v;
}

std::optional<double> parseLatitude(std::string_view text) {
    return parseDec(text);
}

std::optional<double> parseLongitude(std::string_view text) {
    auto s = splitSexagesimal(text);
    if (!s) {
        return std::nullopt;
    }
    auto v = degreesMinutes(*s, true);
    if (!v || std::fabs(*v) > 360.0) {
        return std::nullopt;
    }
    // Longitudes count westward from 0 up to, but not including, 360. A negative one counts the
    // other way: "-10*30" becomes 349.5, and both 360 and -360 become 0.
    double west = *v < 0 ? 360.0 + *v : *v;
    return west >= 360.0 ? west - 360.0 : west;
}

std::optional<double> parseAzimuth(std::string_view text) {
    auto s = splitSexagesimal(text);
    if (!s || s->hasSign) {
        return std::nullopt;
    }
    auto v = degreesMinutes(*s, true);
    // Unlike a longitude, 360 is refused here and not wrapped to 0.
    if (!v || *v >= 360.0) {
        return std::nullopt;
    }
    return v;
}

std::optional<double> parseClock(std::string_view text) {
    auto s = splitSexagesimal(text);
    // All three groups are required, so "12:30" is refused.
    if (!s || s->hasSign || s->fields.size() != 3 || s->tenths >= 0) {
        return std::nullopt;
    }
    int h = field(*s, 0);
    int m = field(*s, 1);
    int sec = field(*s, 2);
    if (h > 23 || m > 59 || sec > 59) {
        return std::nullopt;
    }
    return h + m / 60.0 + sec / 3600.0;
}

namespace {
// A signed decimal: optional sign, digits, optional "." with digits.
std::optional<double> parseSignedDecimal(std::string_view text, int maxIntDigits) {
    text = trimBlanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    int intDigits = int(i - start);
    // Limits the digits before the point only; the fraction may have any length but not be empty.
    if (intDigits == 0 || intDigits > maxIntDigits) {
        return std::nullopt;
    }
    if (i < text.size() && text[i] == '.') {
        std::size_t fracStart = ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        if (i == fracStart) {
            return std::nullopt;
        }
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    // The copy gives strtod the terminating zero that a view lacks. The scan above has already
    // checked every character, so no failure is looked for.
    double v = std::strtod(std::string(text.substr(start)).c_str(), nullptr);
    return negative ? -v : v;
}
} // namespace

std::optional<double> parseUtcOffset(std::string_view text) {
    auto v = parseSignedDecimal(text, 2);
    if (!v || std::fabs(*v) > 24.0) {
        return std::nullopt;
    }
    return v;
}

std::optional<double> parseMagnitude(std::string_view text) {
    auto v = parseSignedDecimal(text, 2);
    if (!v || *v < -5.5 || *v > 20.0) {
        return std::nullopt;
    }
    return v;
}

std::optional<int> parseLimitDegrees(std::string_view text) {
    text = trimBlanks(text);
    // Takes off one degree mark, which would otherwise count as a digit too many for
    // parseUnsigned(): "30*" gives 30, "30**" is refused.
    if (!text.empty() && (text.back() == '*' || text.back() == kDegreeMark)) {
        text.remove_suffix(1);
    }
    auto v = parseUnsigned(text, 2);
    if (!v || *v > 90) {
        return std::nullopt;
    }
    return v;
}

std::optional<int> parseFrequencyTenths(std::string_view text) {
    text = trimBlanks(text);
    // The decimal parser would accept a sign, but a frequency has none.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        return std::nullopt;
    }
    auto v = parseSignedDecimal(text, 3);
    if (!v) {
        return std::nullopt;
    }
    // Rounded before the range check, since 60.1 times 10 need not be exactly 601 in binary. It
    // also lets 60.14 pass as 601.
    long long tenths = std::llround(*v * 10.0);
    if (tenths < 564 || tenths > 601) {
        return std::nullopt;
    }
    return int(tenths);
}

// Leading zeros count towards maxDigits, so "007" fails a limit of 2. Callers must keep maxDigits
// small enough for an int, because the sum below is not checked for overflow.
std::optional<int> parseUnsigned(std::string_view text, int maxDigits) {
    text = trimBlanks(text);
    if (text.empty() || int(text.size()) > maxDigits) {
        return std::nullopt;
    }
    int v = 0;
    for (char c : text) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        v = v * 10 + (c - '0');
    }
    return v;
}

} // namespace vantiro::sim
