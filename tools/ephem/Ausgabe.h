#pragma once
// Lines of vantiro-ephem: aligned text or one JSON object per line. The lines are appended to
// one buffer that the program writes in large pieces: a list of a thousand bodies takes no
// stream operation per field.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantiro::ephem {

// One line; the texts are the caller's (they stay the same for many lines).
struct Zeile {
    std::string_view name;  // UTF-8
    std::string_view datum; // DD.MM.YYYY, local
    std::string_view zeit;  // hh:mm:ss, local
    bool gueltig = true;
    long double rekt = 0; // hours
    long double dekl = 0; // degrees
    std::optional<long double> helligkeit;
};

// True when the line has a position and all its numbers are finite; a line without one says
// so instead of printing numbers.
bool hatPosition(const Zeile& z);

// Right ascension as hh:mm:ss.s (rounded, taken into 0..24 h).
std::string rektText(long double stunden);
// Declination as +dd°mm'ss" (rounded to the arcsecond).
std::string deklText(long double grad);

// One text line; the name is padded to `namensbreite` characters.
std::string textZeile(const Zeile& z, std::size_t namensbreite);
// One JSON object, numbers with 21 significant digits.
std::string jsonZeile(const Zeile& z);

// The same lines appended to `aus`, each with its line end.
void textZeileAnhaengen(std::string& aus, const Zeile& z, std::size_t namensbreite);
void jsonZeileAnhaengen(std::string& aus, const Zeile& z);

// Characters (not bytes) of a UTF-8 text.
std::size_t zeichenAnzahl(std::string_view utf8);

} // namespace vantiro::ephem
