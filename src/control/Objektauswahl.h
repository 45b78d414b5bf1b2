#pragma once
// Choosing a target: the panel's buttons "Planet", "Stern", "Messier", "CNGC" and "Koord." and
// the "OK" and "Cancel" of their dialogs. None of them talks to the telescope: each stores its
// choice in the shared state and sets a request that the next telescope tick carries out. The
// panel's buttons do nothing while the link is closed; the dialogs' buttons do not look at it.

namespace vantiro {

class TLX200Form;
class TPlanetenForm;
class TSternauswahlForm;
class TRektDeklForm;

// Selects the dialog's button of the last choice, then shows the planet dialog.
void PlanetButtonClick(TLX200Form& panel);
void StarButtonClick(TLX200Form& panel);
// The number in the input box; a selection still pending from an earlier click is withdrawn.
void MessierButtonClick(TLX200Form& panel);
void CNGCButtonClick(TLX200Form& panel);
// Fills the coordinates dialog from the last typed coordinates, then shows it.
void KoordButtonClick(TLX200Form& panel);

// "OK" of the planet dialog: the Sun, the Moon or a planet.
void PlanetenOKButtonClick(TPlanetenForm& dialog);
// "OK" and "Cancel" of the star dialog; "Cancel" forgets the star (a pending request stays).
void SternOKButtonClick(TSternauswahlForm& dialog);
void SternCancelButtonClick(TSternauswahlForm& dialog);
// "OK" of the coordinates dialog. The right ascension is kept as soon as its fields pass, even
// when a declination field fails afterwards.
void RektDeklOKButtonClick(TRektDeklForm& dialog);

} // namespace vantiro
