/*
 * Adds two options to a program's table whose readers write into the caller's Folder. The readers
 * hold a reference to it, so the Folder must outlive the table. Whichever option is read second
 * finds the other one set, and clash throws.
 */
#include "cli/Folder.h"

#include <sys/stat.h>

namespace vantiro::cli {
namespace {

void clash(const Folder& folder) {
    if (!folder.dir.empty() && folder.user) {
        throw UsageError("--dir und --user-dir schließen sich aus");
    }
}

} // namespace

void addFolderOptions(Table& table, Folder& folder, const std::string& files) {
    table.push_back({"--dir", "DIR", false,
                     [&folder](const std::string& v) {
                         struct stat st {};
                         // stat follows symbolic links, so a link to a folder is accepted. An
                         // empty value is refused here because clash takes an empty `dir` for "not
                         // given".
                         if (v.empty() || ::stat(v.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                             throw BadValue("kein vorhandener Ordner");
                         }
                         folder.dir = v;
                         clash(folder);
                     },
                     "der Ordner für " + files + " (sonst das Arbeitsverzeichnis)"});
    table.push_back({"--user-dir", "", false,
                     [&folder](const std::string&) {
                         folder.user = true;
                         clash(folder);
                     },
                     "der Datenordner des Benutzers für " + files +
                         ": $XDG_DATA_HOME/vantiro, sonst ~/.local/share/vantiro (wird beim "
                         "ersten Mal angelegt); ihn benutzt das Panel, wenn es aus dem Menü "
                         "startet"});
}

} // namespace vantiro::cli
