#pragma once
// The telescope's date, time and zone, or the PC's.

#include "toolkit/Form.h"

namespace vantiro {

class TDatumUhrzeitForm : public tk::Form {
public:
    TDatumUhrzeitForm();
    void FormCreate();

    // clang-format off
    tk::Edit JahrEdit{*this, "JahrEdit", {16, 16, 49, 21}};
    tk::Edit MonatEdit{*this, "MonatEdit", {72, 16, 33, 21}};
    tk::Edit TagEdit{*this, "TagEdit", {112, 16, 33, 21}};
    tk::CheckBox DatumCheckBox{*this, "DatumCheckBox", {16, 44, 180, 17}, "Systemdatum benutzen"};
    tk::Edit StundenEdit{*this, "StundenEdit", {16, 76, 33, 21}};
    tk::Edit MinutenEdit{*this, "MinutenEdit", {56, 76, 33, 21}};
    tk::Edit SekundenEdit{*this, "SekundenEdit", {96, 76, 33, 21}};
    tk::Edit ZoneEdit{*this, "ZoneEdit", {136, 76, 57, 21}};
    tk::CheckBox UhrzeitCheckBox{*this, "UhrzeitCheckBox", {16, 104, 180, 17}, "Systemuhrzeit benutzen"};
    tk::Button OKButton{*this, "OKButton", {24, 136, 75, 25}, "OK"};
    tk::Button CancelButton{*this, "CancelButton", {112, 136, 75, 25}, "Cancel"};
    // clang-format on
};

} // namespace vantiro
