#pragma once
// The panel's exchanges with the telescope: one call writes a command and gives its reply, read by
// the command's shape (link/Austausch.h); a write that fails shows the error box here, so that
// every handler abandons its steps alike.

#include "link/Antwortformen.h"
#include "link/Protokoll.h"
#include "link/SerialPort.h"

#include <optional>
#include <string>
#include <string_view>

namespace vantiro {

// The error box every caller shows when a command could not be written. While an earlier error
// box is still open (a tick running underneath it), the failure has been reported already and no
// further box is stacked on top.
void KommunikationsfehlerMelden();

// BefehlSenden, and on failure the error box: true when the command went out. For the writes
// whose replies are read later, together (the date and time commands).
bool gesendet(SerialPort& port, std::string_view befehl);

// The command written and its reply read by its shape; nullopt (after the error box) when the
// write failed. A reply read becomes the panel's last reply, V().Antwort, as well.
std::optional<std::string> austauschen(SerialPort& port, std::string_view befehl);
// The same with the shape given (the user's own start and stop commands: a text up to "#").
std::optional<std::string> austauschen(SerialPort& port, std::string_view befehl, Antwortform form);

// The protocol log's sink (nullptr: none), with the record of every error and info box shown.
void ProtokollAnschliessen(protokoll::Senke* senke);

} // namespace vantiro
