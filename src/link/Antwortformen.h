#pragma once
// The shape of the telescope's reply to each LX200 command, as one table: what a relay must read
// after passing a command on, so that no reply is left on the line for the next exchange and none
// is cut short. Commands are named by their body, the text between ":" and "#".

#include "link/SerialPort.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vantiro {

enum class Antwortform {
    Keine,       // nothing (motion, halt, rates, focus, reticle, site choice, selections)
    Zeichen,     // one character without "#" (the acknowledge byte's mount mode, "1"/"0" of sets)
    Text,        // a text ending in "#" (the queries, ":CM#", ":LI#", ":D#", ":Lf#")
    Goto,        // ":MS#": "0", or a digit followed by a text ending in "#"
    Datum,       // ":SC": "0", or "1" followed by two texts ending in "#" (also without the "1")
    Genauigkeit, // ":P#": "HIGH PRECISION" or "LOW PRECISION", without "#"
};

// The acknowledge query: one byte, no ":" and no "#".
inline constexpr char kAck = '\x06';

// The reply shape of a whole command (":GR#", ":Sr 12:00:00#", or the single byte 0x06), also
// with the leading "#" the panel sends ("#:GR#"); nullopt for a command the table does not know.
std::optional<Antwortform> antwortformVon(std::string_view befehl);

// The length of a command's text reply, "#" included, where its form fixes it (":GT#" gives
// "60.1#": 5); the coordinates' length depends on the telescope's precision, nullopt when it is
// not known. 0 when the length is not known.
std::size_t textlaengeVon(std::string_view befehl, std::optional<bool> hoheGenauigkeit);

// The name of a shape, for messages and test output.
const char* formName(Antwortform form);

// Reads the reply to a command just written, by its shape, with ZeichenLesen and AntwortLesen
// (the texts after a date change with their long time-outs); gives it whole, as it came. A reply
// that does not come in time ends what is read so far. Each piece (a character, a text) goes to
// `teil` as soon as it is read, if given: the second text after a date change comes seconds after
// the first. `textlaenge`: the length of a Text reply when known (textlaengeVon).
std::string AntwortNachFormLesen(SerialPort& port, Antwortform form,
                                 const std::function<void(std::string_view)>& teil = {},
                                 std::size_t textlaenge = 0);

// Whether a reply read by its shape came whole (a reply cut short by a time-out did not).
bool antwortVollstaendig(Antwortform form, std::string_view antwort);

// After a reply that did not come whole: takes what still comes until the line has been quiet
// for kZeichenZeitlimit, at most kAntwortFrist, so that a late reply is nobody's next one.
// How many bytes it dropped.
std::size_t NachlaufVerwerfen(SerialPort& port);

} // namespace vantiro
