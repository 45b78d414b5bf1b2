/*
 * Wires up the dialog for the automatic start and stop, in which ticking a box disables the
 * command field that belongs to it.
 */
#include "panel/AutoStartStopParameterUnit.h"

namespace vantiro {

TAutoStartStopForm::TAutoStartStopForm()
    : tk::Form("AutoStartStopForm", "Auto Start/Stop Einstellungen", 317, 180) {
    setBorder(Border::Dialog);
    setCloseBox(false);
    setStayOnTop(true);
    StartCheckBox.onClick = [this] { StartCheckBoxClick(); };
    StopCheckBox.onClick = [this] { StopCheckBoxClick(); };
    Button2.onClick = [this] { Button2Click(); };
}

void TAutoStartStopForm::FormCreate() {}

void TAutoStartStopForm::StartCheckBoxClick() {
    StartBefehlEdit.setEnabled(!StartCheckBox.checked());
}

void TAutoStartStopForm::StopCheckBoxClick() {
    StopBefehlEdit.setEnabled(!StopCheckBox.checked());
}

void TAutoStartStopForm::Button2Click() {
    // Only hides the form; this handler puts no box or field back to an earlier value.
    hide();
}

} // namespace vantiro
