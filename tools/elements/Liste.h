#pragma once
// vantiro-elements list: the records of an orbital elements file, one line or JSON object each,
// with whether the panel can compute a position for it.

#include "app/Bahnelement.h"

#include <optional>
#include <ostream>
#include <string>

namespace vantiro::elements {

struct ListeOptionen {
    std::optional<std::string> datei; // default "Bahnelem.dat" in the working directory
    bool json = false;
};

// True when the panel computes a position for the record: the test ObjektpositionBerechnen
// applies before it computes.
bool berechenbar(const TBahnelement& satz);

// Lists the records the panel reads. Returns 0, or 1 when a record describes no orbit or the
// file holds what the panel does not read (a partial record, more than 1000 records, a name
// length above 127), each said on `meldungen`. Throws std::runtime_error when the file cannot be
// read (exit status 2).
int listeBefehl(const ListeOptionen& o, std::ostream& aus, std::ostream& meldungen);

} // namespace vantiro::elements
