#pragma once
// The folder a program keeps Vantiro.ini and Bahnelem.dat in.

#include <string>

namespace vantiro {

// The user's data directory of Vantiro: $XDG_DATA_HOME/vantiro where that variable holds an
// absolute path, else $HOME/.local/share/vantiro (the home from the user database without
// HOME). Only the name; nothing is created.
std::string benutzerDatenordner();

// The folder for the files: `dir` when given, the user's data directory when `benutzer` (made
// on first use, with the folders above it, mode 0700 where new), else the working directory
// ".". Throws std::runtime_error with a German message (UTF-8) when the data directory cannot be
// made, or when the folder of --dir or --user-dir is one that others may write and that has no
// sticky bit.
std::string dateienOrdner(const std::string& dir, bool benutzer);

} // namespace vantiro
