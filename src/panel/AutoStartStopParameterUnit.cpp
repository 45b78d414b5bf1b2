#include "panel/AutoStartStopParameterUnit.h"

namespace vantiro {

TAutoStartStopForm::TAutoStartStopForm()
    : tk::Form("AutoStartStopForm", "AutoStartStopForm", 240, 160) {
    setStayOnTop(true);
}

void TAutoStartStopForm::FormCreate() {}

} // namespace vantiro
