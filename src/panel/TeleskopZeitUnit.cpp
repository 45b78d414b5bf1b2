#include "panel/TeleskopZeitUnit.h"

namespace vantiro {

TDatumUhrzeitForm::TDatumUhrzeitForm()
    : tk::Form("DatumUhrzeitForm", "DatumUhrzeitForm", 240, 160) {
    setStayOnTop(true);
}

void TDatumUhrzeitForm::FormCreate() {}

} // namespace vantiro
