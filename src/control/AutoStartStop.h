#pragma once
// The automatic start and stop at set PC times: the two time buttons and their date dialog,
// the settings dialog, arming, the action lamp and the schedule checks of the system tick.

namespace vantiro {

class TLX200Form;
class TDatumForm;
class TAutoStartStopForm;

// The schedule checks the system tick runs while the automation is armed: the first tick at or
// after the start time (before the stop time has passed) carries out the automatic start, the
// first at or after the stop time, once the start has been carried out, the automatic stop;
// each at most once per run. The lamp blinks while the PC clock is inside the window.
void AutoStartStopPruefen(TLX200Form& panel);

// "Startzeit" and "Stopzeit": the date dialog filled from the stored time, for that time.
void StartZeitButtonClick(TDatumForm& dialog);
void StopZeitButtonClick(TDatumForm& dialog);
// "OK" of the date dialog: the chosen time into the time the dialog was opened for.
void DatumOKButtonClick(TDatumForm& dialog);

// "Aus"/"Ein": arms or disarms; the lamp beside it shows the state.
void StartStopButtonClick(TLX200Form& panel);
// Every 500 ms while inside the window: the action lamp yellow, black, yellow, ...
void ActionShapeTimerTimer(TLX200Form& panel);

// Menu "Auto Start-/Stop-Befehle": the settings dialog filled from the stored settings.
void AutoStartStopBefehle1Click(TAutoStartStopForm& dialog);
// "OK" of the settings dialog: both boxes and both commands (also a disabled one) are stored.
void AutoStartStopButton1Click(TAutoStartStopForm& dialog);

} // namespace vantiro
