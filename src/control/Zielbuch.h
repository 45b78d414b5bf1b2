#pragma once
// Whose target the telescope holds. The telescope has one target, and whoever sends the goto
// means their own: the panel keeps its own target commands as it last wrote them, and a
// client's target command on the shared link marks them as overwritten, so that the panel's
// next goto sends its own target again first. Everything runs on the program thread.

#include "link/SerialPort.h"

#include <string_view>

namespace vantiro {

// A command that sets the telescope's goto target: the coordinates (":Sr", ":Sd") and the
// library selections (":LM", ":LS", ":LC", ":Lo", ":Ls"); with or without a leading "#".
bool istZielbefehl(std::string_view befehl);

// Every write of the panel (its port calls it): a run of target commands becomes the panel's
// own target, replacing the last.
void ZielPanelGeschrieben(std::string_view bytes);

// A client has set a target on the telescope.
void ZielVonKundeGesetzt();

// Whether a client set a target since the panel set its own (and the panel has one).
bool ZielUeberschrieben();

// Before the panel's own goto: when a client has set a target since the panel set its own, the
// panel's target commands go out again (the same bytes), each reply read by its shape. False
// when a write failed (its box has been shown).
bool EigenesZielErneuern(SerialPort& port);

// Forgets the panel's target (a new link, a test).
void ZielbuchLeeren();

} // namespace vantiro
