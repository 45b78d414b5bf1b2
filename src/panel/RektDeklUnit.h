#pragma once
// The coordinates dialog: typed right ascension and declination as target. Filling it and its
// "OK" belong to the object selection; "Cancel" only hides.

#include "text/Cp1252.h"
#include "toolkit/Form.h"

namespace vantiro {

class TRektDeklForm : public tk::Form {
public:
    TRektDeklForm();
    void FormCreate();
    void Button1Click();

    // clang-format off
    using L = tk::Label;
    using E = tk::Edit;
    L RektCaption{*this, "RektCaption", {16, 19, 86, 15}, "Rektaszension:"};
    E RAHEdit{*this, "RAHEdit", {108, 16, 34, 21}};
    L RAHMark{*this, "RAHMark", {146, 19, 10, 15}, "h"};
    E RAMEdit{*this, "RAMEdit", {160, 16, 28, 21}};
    L RAMMark{*this, "RAMMark", {192, 19, 8, 15}, "'"};
    E RASEdit{*this, "RASEdit", {204, 16, 28, 21}};
    L RASMark{*this, "RASMark", {236, 19, 8, 15}, "\""};
    L DeklCaption{*this, "DeklCaption", {16, 51, 86, 15}, "Deklination:"};
    E DKGEdit{*this, "DKGEdit", {108, 48, 34, 21}};
    L DKGMark{*this, "DKGMark", {146, 51, 10, 15}, text::cp("°")};
    E DKMEdit{*this, "DKMEdit", {160, 48, 28, 21}};
    L DKMMark{*this, "DKMMark", {192, 51, 8, 15}, "'"};
    E DKSEdit{*this, "DKSEdit", {204, 48, 28, 21}};
    L DKSMark{*this, "DKSMark", {236, 51, 8, 15}, "\""};
    tk::Button OKButton{*this, "OKButton", {42, 86, 75, 25}, "OK"};
    tk::Button Button1{*this, "Button1", {138, 86, 75, 25}, "Cancel"};
    // clang-format on
};

} // namespace vantiro
