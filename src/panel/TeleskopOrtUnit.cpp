#include "panel/TeleskopOrtUnit.h"

namespace vantiro {

TOrtAuswahlForm::TOrtAuswahlForm() : tk::Form("OrtAuswahlForm", "OrtAuswahlForm", 240, 160) {
    setStayOnTop(true);
}

void TOrtAuswahlForm::FormCreate() {}

} // namespace vantiro
