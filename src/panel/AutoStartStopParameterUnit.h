#pragma once
// What the automatic start and stop do: open and close the link, or send a command of the
// user's over the open link.

#include "toolkit/Form.h"

namespace vantiro {

class TAutoStartStopForm : public tk::Form {
public:
    TAutoStartStopForm();
    void FormCreate();

    // The command field below a box is open exactly while the box is not ticked.
    void StartCheckBoxClick();
    void StopCheckBoxClick();
    void Button2Click();

    // clang-format off
    tk::CheckBox StartCheckBox{*this, "StartCheckBox", {16, 14, 290, 17}, "Teleskopverbindung zum Starttermin aufbauen"};
    tk::Label StartBefehlLabel{*this, "StartBefehlLabel", {34, 42, 70, 15}, "Startbefehl"};
    tk::Edit StartBefehlEdit{*this, "StartBefehlEdit", {110, 39, 190, 21}};
    tk::CheckBox StopCheckBox{*this, "StopCheckBox", {16, 76, 290, 17}, "Teleskopverbindung zum Stoptermin beenden"};
    tk::Label StopBefehlLabel{*this, "StopBefehlLabel", {34, 104, 70, 15}, "Stopbefehl"};
    tk::Edit StopBefehlEdit{*this, "StopBefehlEdit", {110, 101, 190, 21}};
    tk::Button Button1{*this, "Button1", {70, 140, 75, 25}, "OK"};
    tk::Button Button2{*this, "Button2", {172, 140, 75, 25}, "Cancel"};
    // clang-format on
};

} // namespace vantiro
