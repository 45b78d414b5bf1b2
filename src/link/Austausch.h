#pragma once
// One exchange, one call: a command written and its reply read by the command's shape, from the
// one table of reply shapes (link/Antwortformen.h). The link knows only bytes: what a failed
// write means to the user (its error box) is the caller's.

#include "link/Antwortformen.h"
#include "link/SerialPort.h"

#include <optional>
#include <string>
#include <string_view>

namespace vantiro {

// Writes the command and reads its reply by its shape; a command the table does not know is
// answered by a text up to "#". nullopt when nothing went out; otherwise the reply as it came
// (empty for a command without one, or when none came in time). Port errors propagate.
// The telescope's coordinate precision is followed on the way (the acknowledge query of a
// connect forgets it, a ":GR#" reply shows it, ":U#" toggles it), so that a coordinate reply's
// length is known before it arrives.
std::optional<std::string> Austausch(SerialPort& port, std::string_view befehl);

// The same with the shape given rather than looked up (the user's own commands, which are
// answered by a text up to "#").
std::optional<std::string> Austausch(SerialPort& port, std::string_view befehl, Antwortform form);

// The coordinate precision as the exchanges have shown it: true high (HH:MM:SS), false low
// (HH:MM.T), nullopt not known.
std::optional<bool> bekannteGenauigkeit(SerialPort& port);

} // namespace vantiro
