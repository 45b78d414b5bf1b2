/*
 * Turns the comet dialog, the period timer and the stop menu into state that others act on. OK and
 * each timer tick only set the same KometAnfahren request in TeleskopAuftraege, and no telescope
 * command is sent from here.
 */
#include "control/Kometennachfuehrung.h"

#include "app/VANTIRODEF.h"
#include "app/Zahltexte.h"
#include "panel/KometUnit.h"
#include "panel/MainUnit.h"
#include "text/Cp1252.h"
#include "toolkit/Platform.h"

namespace vantiro {

void aufKomet1Click(TKometForm& dialog) {
    dialog.show();
}

void KometOKButtonClick(TKometForm& dialog) {
    VantiroDef& v = V();
    // The list counts from 0 and KometIndex from 1, so entry 4 is stored as 5 and no selection
    // (-1) as 0.
    v.KometIndex = static_cast<std::int16_t>(dialog.KometComboBox.itemIndex() + 1);
    if (dialog.GuideCheckBox.checked()) {
        // The upper limit keeps the period in 32-bit milliseconds: 71582 * 60000 = 4294920000
        // fits, 71583 minutes would not. Without tracking the field is not read and the old period
        // stays.
        const auto minuten =
            ganzzahlImBereich(dialog.RefreshEdit.text(), kKometPeriodeMin, kKometPeriodeMax);
        if (!minuten) {
            tk::showInputErrorBox(text::cp("Fehlerhafter Wert für Positionsabgleich"));
            // The dialog stays open for a correction and no request is set.
            return;
        }
        v.KometPeriodeMinuten = static_cast<std::uint32_t>(*minuten);
    }
    v.TeleskopAuftraege.setzen(Auftrag::KometAnfahren);
    dialog.hide();
}

void KometTimerTimer() {
    V().TeleskopAuftraege.setzen(Auftrag::KometAnfahren);
}

void Kometennachfuehrungstoppen1Click(TLX200Form& panel, TKometForm& dialog) {
    dialog.GuideCheckBox.setChecked(false);
    panel.KometTimer.setEnabled(false);
    panel.BemerkungLabel.setText("");
    panel.BemerkungLabel.setColor(tk::kBlue);
    panel.Kometennachfuehrungstoppen1.setEnabled(false);
}

} // namespace vantiro
