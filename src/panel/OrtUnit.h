/*
 * Lays out the form for entering an observing site, each control being a public member that is
 * handed the form in its own initialiser. The base form is built before its members, so *this can
 * be passed to them, and the constructor body runs after them, so it can set limits and handlers.
 * No method gives access to the values: the public fields themselves are the way in and out.
 */
#pragma once
// The PC site dialog: name, latitude, longitude, zone and daylight saving.

#include "text/Cp1252.h"
#include "toolkit/Form.h"

namespace vantiro {

class TOrtEingabeForm : public tk::Form {
public:
    TOrtEingabeForm();
    void FormCreate();
    void CancelButtonClick();

    // clang-format off
    using L = tk::Label;
    using E = tk::Edit;
    L OrtNameCaption{*this, "OrtNameCaption", {16, 17, 110, 15}, "Bezeichnung"};
    E OrtNameEdit{*this, "OrtNameEdit", {130, 14, 183, 21}};

    L PhiCaption{*this, "PhiCaption", {16, 51, 110, 15}, "geografische Breite"};
    E PhiGradEdit{*this, "PhiGradEdit", {130, 48, 33, 21}};
    // Texts with characters outside ASCII, such as the degree sign, pass through text::cp; plain
    // ASCII ones like the minute mark are given as they are.
    L PhiGradCaption{*this, "PhiGradCaption", {165, 48, 8, 15}, text::cp("°")};
    E PhiMinutenEdit{*this, "PhiMinutenEdit", {175, 48, 33, 21}};
    L PhiMinutenCaption{*this, "PhiMinutenCaption", {210, 48, 8, 15}, "'"};
    E PhiSekundenEdit{*this, "PhiSekundenEdit", {220, 48, 33, 21}};
    L PhiSekundenCaption{*this, "PhiSekundenCaption", {255, 48, 8, 15}, "\""};
    E NSEdit{*this, "NSEdit", {268, 48, 21, 21}};

    L LambdaCaption{*this, "LambdaCaption", {16, 83, 110, 15}, text::cp("geografische Länge")};
    E LambdaGradEdit{*this, "LambdaGradEdit", {130, 80, 33, 21}};
    L LambdaGradCaption{*this, "LambdaGradCaption", {165, 80, 8, 15}, text::cp("°")};
    E LambdaMinutenEdit{*this, "LambdaMinutenEdit", {175, 80, 33, 21}};
    L LambdaMinutenCaption{*this, "LambdaMinutenCaption", {210, 80, 8, 15}, "'"};
    E LambdaSekundenEdit{*this, "LambdaSekundenEdit", {220, 80, 33, 21}};
    L LambdaSekundenCaption{*this, "LambdaSekundenCaption", {255, 80, 8, 15}, "\""};
    E OWEdit{*this, "OWEdit", {268, 80, 21, 21}};

    L ZoneCaption{*this, "ZoneCaption", {16, 115, 110, 15}, "Differenz zu GMT"};
    E ZoneEdit{*this, "ZoneEdit", {130, 112, 33, 21}};
    tk::CheckBox SommerzeitCheckBox{*this, "SommerzeitCheckBox", {186, 114, 110, 17}, "Sommerzeit"};

    // The constructor connects only CancelButton, so this button's action has to be set from
    // outside the class.
    tk::Button OKButton{*this, "OKButton", {66, 152, 75, 25}, "OK"};
    tk::Button CancelButton{*this, "CancelButton", {172, 152, 75, 25}, "Cancel"};
    // clang-format on
};

} // namespace vantiro
