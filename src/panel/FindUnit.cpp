#include "panel/FindUnit.h"

namespace vantiro {

TFindForm::TFindForm() : tk::Form("FindForm", "FindForm", 240, 160) {
    setStayOnTop(true);
}

void TFindForm::FormCreate() {}

} // namespace vantiro
