#pragma once
// Cutting texts by character positions, as the display fields and replies are read back.

#include <string>
#include <string_view>

namespace vantiro::text {

// Characters `von` to `bis` (counted from 1, both included). Positions past the end are left
// out, so a short text gives a shorter (possibly empty) result, never an error.
inline std::string zeichen(std::string_view s, std::size_t von, std::size_t bis) {
    if (von < 1 || von > s.size() || bis < von) {
        return {};
    }
    return std::string(s.substr(von - 1, bis - von + 1));
}

} // namespace vantiro::text
