/*
 * Sets the length limits of the coordinate fields and lets Button1 hide the dialog.
 */
#include "panel/RektDeklUnit.h"

namespace vantiro {

TRektDeklForm::TRektDeklForm()
    : tk::Form("RektDeklForm", "Positionieren auf Koordinaten", 256, 124) {
    setBorder(Border::Dialog);
    setMinimizeBox(false);
    setStayOnTop(true);
    RAHEdit.setMaxLength(2);
    RAMEdit.setMaxLength(2);
    RASEdit.setMaxLength(2);
    // One character more than the others: a sign and two digits, as in "-45".
    DKGEdit.setMaxLength(3);
    DKMEdit.setMaxLength(2);
    DKSEdit.setMaxLength(2);
    Button1.onClick = [this] { Button1Click(); };
}

void TRektDeklForm::FormCreate() {}

void TRektDeklForm::Button1Click() {
    hide();
}

} // namespace vantiro
