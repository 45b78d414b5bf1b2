#include "panel/RektDeklUnit.h"

namespace vantiro {

TRektDeklForm::TRektDeklForm() : tk::Form("RektDeklForm", "RektDeklForm", 240, 160) {
    setStayOnTop(true);
}

void TRektDeklForm::FormCreate() {}

} // namespace vantiro
