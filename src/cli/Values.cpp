/*
 * Turns option values from text into numbers and refuses whatever the conversion does not use up
 * completely. decimal puts bounds and a BadValue on top of decimalNumber, which reports failure as
 * nullopt; integer and nonEmpty throw themselves.
 */
#include "cli/Values.h"

#include "cli/Options.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vantiro::cli {

long integer(const std::string& text, long min, long max) {
    long v = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [stop, ec] = std::from_chars(begin, end, v);
    // "12a" stops before `end`, and a number too large for long comes back as an error code, so
    // neither is taken in part.
    if (ec != std::errc() || stop != end || v < min || v > max) {
        throw BadValue("ganze Zahl von " + std::to_string(min) + " bis " + std::to_string(max));
    }
    return v;
}

std::optional<long double> decimalNumber(std::string text) {
    for (char& c : text) {
        if (c == ',') {
            c = '.';
        }
    }
    // strtold would also take leading blanks, hexadecimal numbers, "inf" and "nan".
    const std::size_t digits = text.empty() || text[0] == '-' || text[0] == '+' ? 1 : 0;
    // `digits` is 1 for empty text too, so the first test rejects it, like a lone sign, before
    // text[digits] is read.
    if (text.size() <= digits ||
        !(std::isdigit(static_cast<unsigned char>(text[digits])) || text[digits] == '.') ||
        text.find_first_of("xXnN") != std::string::npos) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const long double v = std::strtold(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

long double decimal(const std::string& text, long double min, long double max) {
    const auto v = decimalNumber(text);
    if (!v || *v < min || *v > max) {
        char range[96];
        std::snprintf(range, sizeof range, "Zahl von %Lg bis %Lg", min, max);
        throw BadValue(range);
    }
    return *v;
}

std::string nonEmpty(const std::string& text, const char* expected) {
    if (text.empty()) {
        throw BadValue(expected);
    }
    return text;
}

} // namespace vantiro::cli
