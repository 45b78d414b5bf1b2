#pragma once
// The comet of the elements file to go to, and its tracking.

#include "text/Cp1252.h"
#include "toolkit/Form.h"

namespace vantiro {

class TKometForm : public tk::Form {
public:
    TKometForm();
    void FormCreate();

    // clang-format off
    tk::ComboBox KometComboBox{*this, "KometComboBox", {16, 16, 233, 23}, tk::ComboBox::Style::DropDownList};
    tk::CheckBox GuideCheckBox{*this, "GuideCheckBox", {16, 52, 200, 17}, text::cp("Auf Kometen nachführen")};
    tk::Label Label1{*this, "Label1", {16, 80, 120, 15}, "Positionsabgleich alle"};
    tk::Edit RefreshEdit{*this, "RefreshEdit", {140, 76, 41, 21}};
    tk::Label Label2{*this, "Label2", {188, 80, 50, 15}, "Minuten"};
    tk::Button OKButton{*this, "OKButton", {40, 112, 75, 25}, "OK"};
    tk::Button CancelButton{*this, "CancelButton", {144, 112, 75, 25}, "Cancel"};
    // clang-format on
};

} // namespace vantiro
