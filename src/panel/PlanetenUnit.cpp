#include "panel/PlanetenUnit.h"

namespace vantiro {

TPlanetenForm::TPlanetenForm() : tk::Form("PlanetenForm", "PlanetenForm", 240, 160) {
    setStayOnTop(true);
}

void TPlanetenForm::FormCreate() {}

} // namespace vantiro
