#include "panel/OrtUnit.h"

namespace vantiro {

TOrtEingabeForm::TOrtEingabeForm() : tk::Form("OrtEingabeForm", "OrtEingabeForm", 240, 160) {
    setStayOnTop(true);
}

void TOrtEingabeForm::FormCreate() {}

} // namespace vantiro
