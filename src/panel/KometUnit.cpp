/*
 * Fills the comet list from the loaded records and ties the period row to the tracking box; the
 * handler for "OK" is not set here.
 */
#include "panel/KometUnit.h"

#include "app/VANTIRODEF.h"

namespace vantiro {

TKometForm::TKometForm() : tk::Form("KometForm", text::cp("Komet auswählen"), 265, 153) {
    setBorder(Border::Dialog);
    setStayOnTop(true);
    // Called once by hand so that the row matches the box before the first click.
    GuideCheckBoxClick();
    GuideCheckBox.onClick = [this] { GuideCheckBoxClick(); };
    CancelButton.onClick = [this] { CancelButtonClick(); };
}

void TKometForm::FormCreate() {
    VantiroDef& v = V();
    // Without records the list and KometIndex stay untouched.
    if (v.BahnelementAnzahl > 0) {
        std::vector<std::string> namen;
        // Records are numbered from 1, list entries from 0, hence item 0 beside KometIndex 1.
        for (int k = 1; k <= v.BahnelementAnzahl; ++k) {
            if (const TBahnelement* b = v.bahnelement(k)) {
                namen.push_back(decodeBahnelement(*b).Name);
            }
        }
        KometComboBox.setItems(std::move(namen));
        KometComboBox.setItemIndex(0);
        v.KometIndex = 1;
    }
    // A minute is 60000 milliseconds, so 300000 shows as 5.
    RefreshEdit.setText(std::to_string(v.KometIntervall / 60000));
}

void TKometForm::GuideCheckBoxClick() {
    const bool an = GuideCheckBox.checked();
    Label1.setEnabled(an);
    RefreshEdit.setEnabled(an);
    Label2.setEnabled(an);
}

void TKometForm::CancelButtonClick() {
    hide();
}

} // namespace vantiro
