#include "panel/MatchUnit.h"

namespace vantiro {
namespace {

// The desktop's colour of the classic Windows look.
constexpr tk::Color kDesktop{0, 128, 128};

} // namespace

TMatchForm::TMatchForm() : tk::Form("MatchForm", "Synchronisiert", 232, 80) {
    setBorder(Border::None);
    setCloseBox(false);
    setBackground(kDesktop);
    setStayOnTop(true);
    MatchLabel.setFont({"MS Sans Serif", 11, true});
    MatchLabel.setColor(tk::kWhite);
    Button1.onClick = [this] { Button1Click(); };
}

void TMatchForm::FormCreate() {}

void TMatchForm::Button1Click() {
    hide();
}

} // namespace vantiro
