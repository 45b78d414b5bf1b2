/*
 * Builds JSON text, escaping strings byte by byte and printing numbers through snprintf.
 */
#include "text/Json.h"

#include <cmath>
#include <cstdio>

namespace vantiro::text {

std::string jsonText(const std::string& s) {
    std::string out = "\"";
    // Unsigned, since a byte from 0x80 up could otherwise be negative and be escaped as a control
    // character.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string jsonZahl(long double x) {
    if (!std::isfinite(x)) {
        return "null";
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.21Lg", x);
    return buf;
}

} // namespace vantiro::text
