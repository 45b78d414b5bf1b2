#pragma once
// The two kinds of site: the PC's own (menu "Standort System" and its dialog) and the
// telescope's four stored sites (button "wechseln" and the site choice).

namespace vantiro {

class TLX200Form;
class TOrtEingabeForm;
class TOrtAuswahlForm;

// Menu "Standort System": the dialog filled from the PC site (degrees, minutes and seconds split
// exactly, so that "OK" without changes stores a site of whole seconds as it was) and shown.
void Standort1Click(TOrtEingabeForm& dialog);
// "OK" of the site dialog: the fields checked in order, the first failure in an error box with
// the dialog left open. The latitude is stored once its checks pass, the longitude once its
// checks pass, name, zone and daylight saving only when everything passed.
void OrtEingabeOKButtonClick(TOrtEingabeForm& dialog);

// Button "wechseln" (nothing while the link is closed): the names of the four sites read from the
// telescope into the choices, the current site marked (marking it anew asks for a switch to it),
// the site number kept for "Cancel", the dialog shown.
void WechselButtonClick(TLX200Form& panel, TOrtAuswahlForm& dialog);
// A site chosen, by the user or the program: it becomes OrtNummer and the next telescope tick
// switches to it.
void OrtRadioButtonClick(TOrtAuswahlForm& dialog, int nummer);
// "Cancel": the site number kept at the opening again (no request of its own).
void OrtAuswahlCancelButtonClick(TOrtAuswahlForm& dialog);

} // namespace vantiro
