#include "panel/MatchUnit.h"

namespace vantiro {

TMatchForm::TMatchForm() : tk::Form("MatchForm", "MatchForm", 240, 160) {
    setStayOnTop(true);
}

void TMatchForm::FormCreate() {}

} // namespace vantiro
