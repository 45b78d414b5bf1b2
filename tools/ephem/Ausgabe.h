#pragma once
// Lines of vantiro-ephem: aligned text or one JSON object per line.

#include <optional>
#include <string>

namespace vantiro::ephem {

struct Zeile {
    std::string name;  // UTF-8
    std::string datum; // DD.MM.YYYY, local
    std::string zeit;  // hh:mm:ss, local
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

// Characters (not bytes) of a UTF-8 text.
std::size_t zeichenAnzahl(const std::string& utf8);

} // namespace vantiro::ephem
