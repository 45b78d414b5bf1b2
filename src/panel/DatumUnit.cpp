#include "panel/DatumUnit.h"

namespace vantiro {

TDatumForm::TDatumForm() : tk::Form("DatumForm", "DatumForm", 240, 160) {
    setStayOnTop(true);
}

void TDatumForm::FormCreate() {}

} // namespace vantiro
