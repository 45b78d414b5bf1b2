#pragma once
// Going to a comet of the elements file and following it: the comet dialog from the menu
// "Sonderfunktionen", the period timer and the end of the tracking. The comet request itself
// (position, commands, goto, re-arming) is carried out by the telescope tick.

#include <cstdint>

namespace vantiro {

class TLX200Form;
class TKometForm;

// Tracking periods the timer can hold: whole minutes whose milliseconds fit 32 bits.
inline constexpr std::int32_t kKometPeriodeMin = 1;
inline constexpr std::int32_t kKometPeriodeMax = 71582;

// Menu "auf Komet positionieren": shows the dialog (also while the link is closed; the request
// then waits for the next connect).
void aufKomet1Click(TKometForm& dialog);
// "OK": the chosen record becomes KometIndex before anything is checked (0 when the list's text
// names no record: the comet request refuses it); with tracking asked for, the period must be a
// whole number of minutes from 1 to 71582, which becomes the period of the re-arming. Then the
// comet request is set and the dialog hidden.
void KometOKButtonClick(TKometForm& dialog);
// Each period of the tracking: the comet request again.
void KometTimerTimer();
// Menu "Kometennachführung stoppen": tracking off, timer stopped, remark emptied, menu entry off.
// A request already pending stays.
void Kometennachfuehrungstoppen1Click(TLX200Form& panel, TKometForm& dialog);

} // namespace vantiro
