/*
 * Styles the about box and makes a click on the form hide it.
 */
#include "panel/InfoUnit.h"

#include "text/Cp1252.h"

namespace vantiro {

TInfoForm::TInfoForm() : tk::Form("InfoForm", "Info", 348, 143) {
    setBorder(Border::None);
    setBackground(tk::kAqua);
    setStayOnTop(true);
    TitelLabel.setFont({"Times New Roman", 24, true});
    UntertitelLabel.setText(text::cp("Steuerpanel für LX200-Teleskope"));
    UntertitelLabel.setFont({"Times New Roman", 16, false});
    // The border is off, so the window has no close box and the click wired below is what
    // dismisses it.
    VersionLabel.setFont({"Times New Roman", 13, false});
    HinweisLabel.setText(text::cp("Zum Schließen klicken"));
    onClick = [this] { FormClick(); };
}

void TInfoForm::FormClick() {
    hide();
}

} // namespace vantiro
