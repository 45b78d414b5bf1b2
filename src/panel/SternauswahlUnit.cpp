#include "panel/SternauswahlUnit.h"

namespace vantiro {

TSternauswahlForm::TSternauswahlForm()
    : tk::Form("SternauswahlForm", "SternauswahlForm", 240, 160) {
    setStayOnTop(true);
}

void TSternauswahlForm::FormCreate() {}

} // namespace vantiro
