#pragma once
// Which folder holds Vantiro.ini and Bahnelem.dat: the working directory, a folder the user
// names (--dir DIR) or the user's data directory (--user-dir), which the menu's panel uses. The
// same two options for every program that reads or writes those files.

#include "cli/Options.h"

#include <string>

namespace vantiro::cli {

struct Folder {
    std::string dir;   // --dir: an existing folder
    bool user = false; // --user-dir
};

// Adds --dir DIR and --user-dir, read into `folder`; `files` names what the folder holds, for
// the help ("Vantiro.ini und Bahnelem.dat"). The two exclude each other.
void addFolderOptions(Table& table, Folder& folder, const std::string& files);

} // namespace vantiro::cli
