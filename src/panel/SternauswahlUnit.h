#pragma once
// The star dialog: one entry of the telescope's star catalogue as target. Its list position,
// counted from 1, is the star's number in the catalogue. "OK" and "Cancel" belong to the object
// selection.

#include "toolkit/Form.h"

#include <string>
#include <vector>

namespace vantiro {

// The 351 entries in catalogue order. Two texts occur twice ("Alpha Lup" at 152 and 166,
// "ADS 11635" at 334 and 335): only the position tells them apart.
const std::vector<std::string>& sternliste();

class TSternauswahlForm : public tk::Form {
public:
    TSternauswahlForm();
    void FormCreate();

    // clang-format off
    tk::ComboBox SternComboBox{*this, "SternComboBox", {16, 16, 257, 23}, tk::ComboBox::Style::DropDown};
    tk::Button OKButton{*this, "OKButton", {48, 56, 75, 25}, "OK"};
    tk::Button CancelButton{*this, "CancelButton", {166, 56, 75, 25}, "Cancel"};
    // clang-format on
};

} // namespace vantiro
