#include "panel/WarnungsUnit.h"

namespace vantiro {

TWarnungsForm::TWarnungsForm() : tk::Form("WarnungsForm", "WarnungsForm", 240, 160) {
    setStayOnTop(true);
}

void TWarnungsForm::FormCreate() {}

} // namespace vantiro
