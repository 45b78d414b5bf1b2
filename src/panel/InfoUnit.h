#pragma once
// The about box: a borderless aqua window; a click on it hides it.

#include "toolkit/Form.h"

namespace vantiro {

class TInfoForm : public tk::Form {
public:
    TInfoForm();
    void FormClick();

    // clang-format off
    tk::Label TitelLabel{*this, "TitelLabel", {16, 16, 316, 28}, "Vantiro"};
    tk::Label UntertitelLabel{*this, "UntertitelLabel", {16, 52, 316, 20}, ""};
    tk::Label VersionLabel{*this, "VersionLabel", {16, 80, 316, 18}, "Version 1.0"};
    tk::Label HinweisLabel{*this, "HinweisLabel", {16, 112, 316, 16}, ""};
    // clang-format on
};

} // namespace vantiro
