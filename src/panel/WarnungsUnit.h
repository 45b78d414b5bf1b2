#pragma once
// The warning before a goto to the Sun: yellow, without title bar, left only by its "OK", which
// lets the next telescope tick carry out the goto.

#include "text/Cp1252.h"
#include "toolkit/Form.h"

namespace vantiro {

class TWarnungsForm : public tk::Form {
public:
    TWarnungsForm();
    void FormCreate();
    void Button1Click();

    // clang-format off
    tk::Label WarnungLabel{*this, "WarnungLabel", {16, 12, 384, 32}, "Warnung"};
    tk::Label SchwenkLabel{*this, "SchwenkLabel", {16, 56, 384, 16}, "Das Teleskop wird nach Anklicken von OK auf die Sonne geschwenkt."};
    tk::Label SchutzLabel{*this, "SchutzLabel", {16, 78, 384, 16}, text::cp("Bitte die erforderlichen Schutzmaßnahmen vornehmen!")};
    tk::Button Button1{*this, "Button1", {170, 108, 75, 25}, "OK"};
    // clang-format on
};

} // namespace vantiro
