/*
 * Translates between the ten radio buttons and their numeric codes through the one table `wahlen`,
 * which both directions search. The table holds pointers to the form's own buttons, so it is valid
 * just as long as the form.
 */
#include "panel/PlanetenUnit.h"

namespace vantiro {

TPlanetenForm::TPlanetenForm()
    : tk::Form("PlanetenForm", text::cp("Planeten auswählen"), 225, 186),
      wahlen{{{&MerkurRadioButton, 1},
              {&VenusRadioButton, 2},
              {&MarsRadioButton, 4},
              {&JupiterRadioButton, 5},
              {&SaturnRadioButton, 6},
              {&UranusRadioButton, 7},
              {&NeptunRadioButton, 8},
              {&PlutoRadioButton, 9},
              {&SonneRadioButton, 10},
              {&MondRadioButton, 11}}} {
    setBorder(Border::Dialog);
    setMinimizeBox(false);
    setStayOnTop(true);
    CancelButton.onClick = [this] { CancelButtonClick(); };
}

void TPlanetenForm::FormCreate() {}

void TPlanetenForm::CancelButtonClick() {
    hide();
}

std::uint8_t TPlanetenForm::gewaehlterCode() const {
    for (const Wahl& w : wahlen) {
        if (w.knopf->checked()) {
            return w.code;
        }
    }
    // No entry has code 0, so it cannot be mistaken for a target.
    return 0;
}

// Code 5 checks JupiterRadioButton; code 3 matches no entry and changes nothing.
void TPlanetenForm::codeWaehlen(std::uint8_t code) {
    for (const Wahl& w : wahlen) {
        if (w.code == code) {
            w.knopf->setChecked(true);
        }
    }
}

} // namespace vantiro
