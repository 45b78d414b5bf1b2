#include "panel/KometUnit.h"

namespace vantiro {

TKometForm::TKometForm() : tk::Form("KometForm", "KometForm", 240, 160) {
    setStayOnTop(true);
}

void TKometForm::FormCreate() {}

} // namespace vantiro
