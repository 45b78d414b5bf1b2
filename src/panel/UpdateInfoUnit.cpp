/*
 * Dresses the notice as a borderless red box with white text that stays on top and has no button.
 */
#include "panel/UpdateInfoUnit.h"

namespace vantiro {

TUpdateInfoForm::TUpdateInfoForm() : tk::Form("UpdateInfoForm", "", 279, 53) {
    setBorder(Border::None);
    setBackground(tk::kRed);
    setStayOnTop(true);
    HinweisLabel.setFont({"MS Sans Serif", 11, true});
    HinweisLabel.setColor(tk::kWhite);
}

} // namespace vantiro
