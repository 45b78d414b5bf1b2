#pragma once
// The choice among the telescope's four stored sites. Every pick is passed on at once; "OK"
// only closes, "Cancel" puts the site number back that was in use when the dialog opened.

#include "toolkit/Form.h"

#include <cstdint>

namespace vantiro {

class TOrtAuswahlForm : public tk::Form {
public:
    TOrtAuswahlForm();
    void FormCreate();
    void OKButtonClick();

    // The radio button of site n (1 to 4); nullptr for any other number.
    tk::RadioButton* ortRadioButton(int n);

    // The site number taken when the dialog was opened.
    std::uint8_t gespeicherteOrtNummer = 1;

    // clang-format off
    tk::RadioButton Ort1RadioButton{*this, "Ort1RadioButton", {24, 14, 140, 17}, ""};
    tk::RadioButton Ort2RadioButton{*this, "Ort2RadioButton", {24, 38, 140, 17}, ""};
    tk::RadioButton Ort3RadioButton{*this, "Ort3RadioButton", {24, 62, 140, 17}, ""};
    tk::RadioButton Ort4RadioButton{*this, "Ort4RadioButton", {24, 86, 140, 17}, ""};
    tk::Button OKButton{*this, "OKButton", {16, 118, 75, 25}, "OK"};
    tk::Button CancelButton{*this, "CancelButton", {104, 118, 75, 25}, "Cancel"};
    // clang-format on
};

} // namespace vantiro
