#pragma once
// Small file helpers shared by the settings and the orbital elements files.

#include <string>

namespace vantiro {

// The German text of a file error, in the words of the runtime's input/output reports
// ("Dateizugriff verweigert", ...), as CP1252.
std::string ioFehlerText(int errnoValue);

// True when the file exists and is write-protected: no write bit set, or not writable by us.
bool schreibgeschuetzt(const std::string& path);

} // namespace vantiro
