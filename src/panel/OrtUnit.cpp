/*
 * Sets up the site dialog with one-character limits for NSEdit and OWEdit; CancelButton only hides
 * it and leaves the fields alone.
 */
#include "panel/OrtUnit.h"

namespace vantiro {

TOrtEingabeForm::TOrtEingabeForm() : tk::Form("OrtEingabeForm", "Beobachtungsort", 329, 192) {
    setBorder(Border::Dialog);
    setCloseBox(false);
    setStayOnTop(true);
    NSEdit.setMaxLength(1);
    OWEdit.setMaxLength(1);
    CancelButton.onClick = [this] { CancelButtonClick(); };
}

void TOrtEingabeForm::FormCreate() {}

void TOrtEingabeForm::CancelButtonClick() {
    hide();
}

} // namespace vantiro
