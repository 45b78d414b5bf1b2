#pragma once
// Helpers shared by the simulator's unit tests.

#include "sim/engine/CommandLog.h"
#include "sim/engine/SimSession.h"

#include <string>
#include <string_view>

namespace vantiro::sim::test {

// A fixed moment: 2024-03-10 20:00:00 UTC.
inline SimTime testStart() {
    return utcTime(2024, 3, 10, 20, 0, 0);
}

// The engine as the tests configure it: Central European winter time, the default sites.
inline EngineConfig testConfig() {
    EngineConfig c;
    c.utcOffsetHours = -1.0;
    return c;
}

// Sends a command at `t` and takes every reply byte due by then.
inline std::string ask(SimSession& s, std::string_view command, SimTime t) {
    s.receive(command, t);
    return s.takeDue(t);
}

// The bytes escaped and in quotes. Appended piece by piece: GCC 12 at -O3 takes
// `"\"" + text + "\""` for an overlapping copy (a false -Wrestrict).
inline std::string shown(std::string_view bytes) {
    std::string text(1, '"');
    text += escapeBytes(bytes);
    text += '"';
    return text;
}

} // namespace vantiro::sim::test
