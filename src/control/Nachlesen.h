#pragma once
// What a client of the shared link changed on the telescope that the panel shows from its
// connect (mount mode, zone, site, find limits): marked when the client's command goes out, read
// again by the panel with the connect's own queries in its next tick, after the status poll.
// Everything runs on the program thread.

#include <string_view>

namespace vantiro {

class TLX200Form;

// Marks what the client's command (":SG -03#", ":W2#", ":AL#") changes; other commands mark
// nothing.
void KundenbefehlVormerken(std::string_view befehl);

// Whether something is marked.
bool NachlesenOffen();

// Reads what is marked again, each with the bytes of the connect: the mode (the acknowledge
// query), the zone, the site (a client's site choice becomes the panel's site number), the find
// limits; the marks read are cleared. False when a write failed (its box has been shown).
bool KundenaenderungenNachlesen(TLX200Form& panel);

// Forgets every mark (a new link, a test).
void NachlesenVergessen();

} // namespace vantiro
