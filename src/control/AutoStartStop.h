#pragma once
// The automatic start and stop at set PC times.

namespace vantiro {

class TLX200Form;

// The schedule checks the system tick runs while the automation is armed.
void AutoStartStopPruefen(TLX200Form& panel);

} // namespace vantiro
