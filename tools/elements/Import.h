#pragma once
// vantiro-elements import: the Minor Planet Center's element lines turned into the records of
// "Bahnelem.dat", streaming, with at most the records the panel reads kept in memory.

#include "app/Bahnelement.h"
#include "app/Start.h"
#include "tools/elements/Fortschritt.h"
#include "tools/elements/MpcZeile.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vantiro::elements {

struct ImportOptionen {
    std::vector<std::string> dateien;            // in order; "-" is standard input
    std::string ausgabe = kBahnelementDateiName; // in the working directory; "-" standard output
    bool anhaengen = false;                      // keep the records already in `ausgabe`
    std::vector<std::string> muster;             // --match texts (UTF-8); empty: every line
    std::optional<std::uint64_t> grenze;         // --limit: records taken from the inputs
    Format format = Format::Auto;
};

struct ImportZaehler {
    std::uint64_t zeilen = 0;        // lines read
    std::uint64_t gefunden = 0;      // records found (may be more than were kept)
    std::uint64_t uebersprungen = 0; // malformed lines, each reported
    std::uint64_t ohneTreffer = 0;   // good lines that no --match text fits
    bool grenzeErreicht = false;     // --limit reached: the rest was not read
};

// Reads the inputs in order and appends the first `platz` records found to `saetze`. Each
// malformed line is reported on `meldungen` with file and line number (the first 100 of them);
// the header of MPCORB.DAT, up to its line of dashes, and blank lines are passed over silently.
// Throws std::runtime_error when an input cannot be read.
ImportZaehler einlesen(const ImportOptionen& o, std::size_t platz,
                       std::vector<TBahnelement>& saetze, std::ostream& meldungen,
                       Fortschritt& fortschritt);

// The whole command: reads, checks the count, replaces `ausgabe` and reports on `aus` (with
// `ausgabe` "-", writes the records on `aus` and reports on `meldungen`). Returns
// 0, or 1 when lines were skipped; throws std::runtime_error for usage and file errors, with
// nothing written.
int importBefehl(const ImportOptionen& o, std::ostream& aus, std::ostream& meldungen,
                 bool fortschrittZeigen);

} // namespace vantiro::elements
