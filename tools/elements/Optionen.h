#pragma once
// The command line of vantiro-elements: a command (import or list) and its options.

#include "tools/elements/Import.h"
#include "tools/elements/Liste.h"

#include <string>
#include <vector>

namespace vantiro::elements {

enum class Befehl { Keiner, Import, Liste };

struct Aufruf {
    Befehl befehl = Befehl::Keiner;
    bool hilfe = false; // --help: of the command, or of the program without one
    ImportOptionen import;
    ListeOptionen liste;
};

// Parses the arguments after the program name. Throws std::invalid_argument with a one-line
// German message naming the problem.
Aufruf parseAufruf(const std::vector<std::string>& args);

// The usage texts: of the program, and of each command.
const char* hilfeText(Befehl befehl);

} // namespace vantiro::elements
