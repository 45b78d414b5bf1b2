#pragma once
// Driving by hand: the mount moves north, south, east or west while its button is held, at the
// selected rate; the focuser runs while "rein" or "raus" is held, fast or slow; the reticle's
// blink mode and brightness change. Each handler writes its commands at once and reads no reply;
// while the link is closed every handler is silent. A failed write shows "Kommunikationsfehler"
// and ends the handler.
//
// A release always sends its halt, even when the press's writes failed. A press that ends
// without the mouse being let go (a box opens, the window loses the focus, the button is
// disabled) ends with the same release, once, so the mount and the focuser never keep running.

namespace vantiro {

class TLX200Form;

// Rate, then the move; the release halts that axis.
void NordButtonMouseDown(TLX200Form& panel);
void NordButtonMouseUp(TLX200Form& panel);
void SuedButtonMouseDown(TLX200Form& panel);
void SuedButtonMouseUp(TLX200Form& panel);
void OstButtonMouseDown(TLX200Form& panel);
void OstButtonMouseUp(TLX200Form& panel);
void WestButtonMouseDown(TLX200Form& panel);
void WestButtonMouseUp(TLX200Form& panel);
// Stops every motion.
void StopButtonClick(TLX200Form& panel);

// Speed, then the run; the release halts the focuser.
void FokusInButton5MouseDown(TLX200Form& panel);
void FokusInButton5MouseUp(TLX200Form& panel);
void FokusOutButtonMouseDown(TLX200Form& panel);
void FokusOutButtonMouseUp(TLX200Form& panel);

// The selected blink mode again, then one brightness step.
void HellerButtonClick(TLX200Form& panel);
void DunklerButtonClick(TLX200Form& panel);
// Selecting a blink mode sends it at once.
void Ret0RadioButtonClick(TLX200Form& panel);
void Ret1RadioButtonClick(TLX200Form& panel);
void Ret2RadioButtonClick(TLX200Form& panel);
void Ret3RadioButtonClick(TLX200Form& panel);

// The commands of the radio buttons selected now.
const char* rateBefehl(const TLX200Form& panel);
const char* fokusBefehl(const TLX200Form& panel);
const char* blinkBefehl(const TLX200Form& panel);

} // namespace vantiro
