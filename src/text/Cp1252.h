#pragma once
// Windows code page 1252 <-> UTF-8. Model texts are CP1252 byte strings (one byte per
// character, so character positions are byte positions); sources and Qt speak UTF-8.

#include <string>
#include <string_view>

namespace vantiro::text {

// UTF-8 -> CP1252. A character CP1252 cannot hold, and every malformed UTF-8 sequence,
// becomes "?".
std::string toCp1252(std::string_view utf8);

// CP1252 -> UTF-8. The five bytes CP1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 control of the same number, as Windows does, so every byte round-trips.
std::string toUtf8(std::string_view cp1252);

// Shorthand for German literals in the sources: cp("Höhe") is the CP1252 text.
inline std::string cp(std::string_view utf8) {
    return toCp1252(utf8);
}

} // namespace vantiro::text
