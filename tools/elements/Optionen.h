#pragma once
// The command line of vantiro-elements: a command (import or list) and its options.

#include "cli/Folder.h"
#include "cli/Options.h"
#include "tools/elements/Import.h"
#include "tools/elements/Liste.h"

#include <string>
#include <vector>

namespace vantiro::elements {

enum class Befehl { Keiner, Import, Liste };

struct Aufruf {
    Befehl befehl = Befehl::Keiner;
    cli::Request anfrage =
        cli::Request::Run; // --help (of the command, or of the program), --version
    ImportOptionen import;
    ListeOptionen liste;
    cli::Folder ordner;          // --dir, --user-dir: where the command's Bahnelem.dat is
    bool ausgabeGenannt = false; // --out given
};

// Parses the arguments after the program name. Throws cli::UsageError.
Aufruf parseAufruf(const std::vector<std::string>& args);

// The usage texts: of the program, and of each command.
std::string hilfeText(Befehl befehl);

// The command's Bahnelem.dat in the folder of --dir or --user-dir (made there on first use);
// without those, the paths stay as given. Throws std::runtime_error when the folder cannot be
// made.
void ordnerAnwenden(Aufruf& a);

} // namespace vantiro::elements
