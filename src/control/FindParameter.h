#pragma once
// The telescope's own find search: its eight limits read into the panel and into the find dialog,
// sent from the dialog, and the steps to the next and the previous match.

#include <string>

namespace vantiro {

class TLX200Form;

// The eight limits into the panel's find group. False when a write failed (its box is shown).
bool FindParameterLesen(TLX200Form& panel);
// The limits of the find dialog to the telescope. False when a write failed.
bool FindParameterSenden(TLX200Form& panel);

// "Feld": the telescope's limits into the find dialog, which is then shown.
void FieldButtonClick(TLX200Form& panel);
// "Vorwärts" and "Rückwärts": the next or the previous match, and its object information.
void NextButtonClick(TLX200Form& panel);
void PreviousButtonClick(TLX200Form& panel);

// A magnitude text in the form the telescope takes: sign, two digits, point, one digit
// (5 -> +05.0, -5.5 -> -05.5, 9. -> +09.0); a longer text goes out as it is.
std::string helligkeitsgrenze(std::string text);
// A size or field text made three characters long with zeros in front (7 -> 007).
std::string dreiZeichen(std::string text);

} // namespace vantiro
