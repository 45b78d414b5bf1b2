#pragma once
// The UniqueID of the Alpaca door's telescope: clients tell their devices apart by it, so it
// stays the same across starts. Kept in a small file of its own in the data folder
// (Vantiro.ini's record keeps its form).

#include <string>

namespace vantiro {

inline constexpr const char* kAlpacaKennungDatei = "AlpacaID.txt";

// Whether `text` is a UUID in its 36-character form (hex digits, dashes at 8, 13, 18 and 23).
bool alpacaKennungGueltig(const std::string& text);

// A new random UUID (version 4).
std::string alpacaKennungNeu();

// The ID kept in `ordner` (with or without its trailing "/"), made and written there when there
// is none or what is there is no UUID. When it cannot be written the new ID is given all the
// same and `fehler` gets the German reason (CP1252): it then lasts only this run.
std::string alpacaKennung(const std::string& ordner, std::string& fehler);

} // namespace vantiro
