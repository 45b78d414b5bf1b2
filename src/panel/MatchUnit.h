#pragma once
// The notice after a sync: "Koordinaten synchronisiert" until its "OK".

#include "toolkit/Form.h"

namespace vantiro {

class TMatchForm : public tk::Form {
public:
    TMatchForm();
    void FormCreate();
    void Button1Click();

    // clang-format off
    tk::Label MatchLabel{*this, "MatchLabel", {16, 14, 200, 16}, "Koordinaten synchronisiert"};
    tk::Button Button1{*this, "Button1", {78, 42, 75, 25}, "OK"};
    // clang-format on
};

} // namespace vantiro
