#pragma once
// Reading a telescope's replies in tests that talk to a port directly, and checking their form.

#include "link/SerialPort.h"

#include <chrono>
#include <string>
#include <string_view>

namespace vantiro::testing {

// One reply, up to and including its "#", or what came before a byte failed to arrive within
// `perByte`.
inline std::string readReply(SerialPort& port,
                             std::chrono::milliseconds perByte = std::chrono::milliseconds(2000)) {
    std::string reply;
    while (auto c = port.readByte(perByte)) {
        reply += *c;
        if (*c == '#') {
            break;
        }
    }
    return reply;
}

// The form of a reply: "9" stands for a digit, "s" for a sign, anything else for itself.
inline bool fits(std::string_view reply, std::string_view pattern) {
    if (reply.size() != pattern.size()) {
        return false;
    }
    for (std::size_t i = 0; i < reply.size(); ++i) {
        const char m = pattern[i];
        const char c = reply[i];
        const bool ok = m == '9'   ? (c >= '0' && c <= '9')
                        : m == 's' ? (c == '+' || c == '-')
                                   : c == m;
        if (!ok) {
            return false;
        }
    }
    return true;
}

// The telescope tick's status queries in high precision, each with the form of its reply.
struct Abfrage {
    const char* command;
    const char* pattern;
};
inline constexpr Abfrage kStatusMuster[] = {
    {"#:GT#", "99.9#"},
    {"#:GR#", "99:99:99#"},
    {"#:GD#", "s99\xDF"
              "99:99#"},
    {"#:GZ#", "999\xDF"
              "99'99#"},
    {"#:GA#", "s99\xDF"
              "99'99#"},
    {"#:GC#", "99/99/99#"},
    {"#:GL#", "99:99:99#"},
    {"#:GS#", "99:99:99#"},
};

} // namespace vantiro::testing
