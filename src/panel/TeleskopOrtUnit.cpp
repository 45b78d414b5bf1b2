/*
 * Sets up the site dialog, lets OKButton hide it and maps site numbers to their radio buttons.
 */
#include "panel/TeleskopOrtUnit.h"

#include "text/Cp1252.h"

namespace vantiro {

TOrtAuswahlForm::TOrtAuswahlForm()
    : tk::Form("OrtAuswahlForm", text::cp("Standort Teleskop wählen"), 195, 156) {
    setBorder(Border::Dialog);
    setCloseBox(false);
    setStayOnTop(true);
    OKButton.onClick = [this] { OKButtonClick(); };
}

void TOrtAuswahlForm::FormCreate() {}

void TOrtAuswahlForm::OKButtonClick() {
    hide();
}

tk::RadioButton* TOrtAuswahlForm::ortRadioButton(int n) {
    switch (n) {
    case 1:
        return &Ort1RadioButton;
    case 2:
        return &Ort2RadioButton;
    case 3:
        return &Ort3RadioButton;
    case 4:
        return &Ort4RadioButton;
    // Callers have to test the result: 0 and 5, for example, end here. The pointers belong to the
    // form and must not be deleted.
    default:
        return nullptr;
    }
}

} // namespace vantiro
