/*
 * Sets up the warning in red on yellow and turns its confirmation into a telescope order.
 */
#include "panel/WarnungsUnit.h"

#include "app/VANTIRODEF.h"

namespace vantiro {

TWarnungsForm::TWarnungsForm() : tk::Form("WarnungsForm", "Warnung", 416, 145) {
    setBorder(Border::None);
    setCloseBox(false);
    setBackground(tk::kYellow);
    setStayOnTop(true);
    WarnungLabel.setFont({"MS Sans Serif", 24, true});
    for (tk::Label* text : {&WarnungLabel, &SchwenkLabel, &SchutzLabel}) {
        text->setColor(tk::kRed);
    }
    Button1.onClick = [this] { Button1Click(); };
}

void TWarnungsForm::FormCreate() {}

void TWarnungsForm::Button1Click() {
    // Only queues the order: the click itself moves nothing, and no other method of this form sets
    // it.
    V().TeleskopAuftraege.setzen(Auftrag::GotoAusfuehren);
    hide();
}

} // namespace vantiro
