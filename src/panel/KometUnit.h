#pragma once
// The comet of the elements file to go to, and its tracking.

#include "text/Cp1252.h"
#include "toolkit/Form.h"

namespace vantiro {

class TKometForm : public tk::Form {
public:
    TKometForm();
    // Lists the names of the loaded records (the first chosen, KometIndex 1) and shows the
    // default period in minutes.
    void FormCreate();

    // The period row is open exactly while tracking is asked for.
    void GuideCheckBoxClick();
    void CancelButtonClick();

    // clang-format off
    tk::ComboBox KometComboBox{*this, "KometComboBox", {16, 16, 233, 21}, tk::ComboBox::Style::DropDown};
    tk::CheckBox GuideCheckBox{*this, "GuideCheckBox", {16, 50, 200, 17}, text::cp("Auf Kometen nachführen")};
    tk::Label Label1{*this, "Label1", {16, 80, 120, 15}, "Positionsabgleich alle"};
    tk::Edit RefreshEdit{*this, "RefreshEdit", {140, 77, 45, 21}};
    tk::Label Label2{*this, "Label2", {192, 80, 50, 15}, "Minuten"};
    tk::Button OKButton{*this, "OKButton", {40, 114, 75, 25}, "OK"};
    tk::Button CancelButton{*this, "CancelButton", {150, 114, 75, 25}, "Cancel"};
    // clang-format on
};

} // namespace vantiro
