#pragma once
// The panel's telescope tick goes before the clients of the shared link: the tick notes when it
// began, and a tick counts as due once its period has passed since then while its timer runs.
// The relay serves no further client once a due tick has waited for one exchange.

#include <cstdint>

namespace vantiro {

class TLX200Form;

// The telescope tick's handler calls it as it begins.
void TaktBegonnen(const TLX200Form& panel);
// How many ticks have begun.
std::uint64_t TaktNummer();
// The telescope tick runs and its period has passed since the last one began (in the port's
// time).
bool TaktFaellig(const TLX200Form& panel);

} // namespace vantiro
