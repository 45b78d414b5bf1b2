/*
 * Builds log lines; protokollzeile appends its text unchanged, so raw bytes have to go through
 * escapeBytes first.
 */
#include "text/Protokollzeile.h"

#include <cstdio>

namespace vantiro::text {

std::string escapeBytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        // With the backslash escaped too, a backslash in the result can only start an escape: a
        // tab gives \x09, a backslash \x5C.
        if (u >= 0x20 && u < 0x7F && c != '\\') {
            out += c;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", u);
            out += buf;
        }
    }
    return out;
}

std::string protokollzeile(std::chrono::system_clock::time_point zeit, char marke,
                           std::string_view text) {
    using namespace std::chrono;
    // floor rounds towards the past, so a time before 1970 still gets its own day and a time of
    // day that is not negative.
    const auto tag = floor<days>(zeit);
    const year_month_day datum{tag};
    const hh_mm_ss uhr{floor<milliseconds>(zeit - tag)};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ %c ", int(datum.year()),
                  unsigned(datum.month()), unsigned(datum.day()), int(uhr.hours().count()),
                  int(uhr.minutes().count()), int(uhr.seconds().count()),
                  int(uhr.subseconds().count()), marke);
    std::string zeile = buf;
    zeile += text;
    return zeile;
}

} // namespace vantiro::text
