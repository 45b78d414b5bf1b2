#pragma once
// The telescope's find limits.

#include "text/Cp1252.h"
#include "toolkit/Form.h"

namespace vantiro {

class TFindForm : public tk::Form {
public:
    TFindForm();
    void FormCreate();

    // clang-format off
    tk::GroupBox TypGroupBox{*this, "TypGroupBox", {8, 8, 200, 120}, text::cp(" gewünschte Objekttypen ")};
    tk::CheckBox GCheckBox{TypGroupBox, "GCheckBox", {10, 18, 180, 17}, "Galaxien"};
    tk::CheckBox PCheckBox{TypGroupBox, "PCheckBox", {10, 37, 180, 17}, "Planetarische Nebel"};
    tk::CheckBox DCheckBox{TypGroupBox, "DCheckBox", {10, 56, 180, 17}, "Diffuse Nebel"};
    tk::CheckBox CCheckBox{TypGroupBox, "CCheckBox", {10, 75, 180, 17}, "Kugelsternhaufen"};
    tk::CheckBox OCheckBox{TypGroupBox, "OCheckBox", {10, 94, 180, 17}, "Offene Sternhaufen"};
    tk::GroupBox RatingGroupBox{*this, "RatingGroupBox", {216, 8, 160, 160}, " minimaler Beobachtungswert "};
    tk::RadioButton SURadioButton{RatingGroupBox, "SURadioButton", {10, 18, 140, 17}, "Super"};
    tk::RadioButton EXRadioButton{RatingGroupBox, "EXRadioButton", {10, 37, 140, 17}, "Exzellent"};
    tk::RadioButton VGRadioButton{RatingGroupBox, "VGRadioButton", {10, 56, 140, 17}, "Sehr gut"};
    tk::RadioButton GDRadioButton{RatingGroupBox, "GDRadioButton", {10, 75, 140, 17}, "Gut"};
    tk::RadioButton FRRadioButton{RatingGroupBox, "FRRadioButton", {10, 94, 140, 17}, "Befriedigend"};
    tk::RadioButton PRRadioButton{RatingGroupBox, "PRRadioButton", {10, 113, 140, 17}, "Schlecht"};
    tk::RadioButton VPRadioButton{RatingGroupBox, "VPRadioButton", {10, 132, 140, 17}, "Sehr schlecht"};
    tk::GroupBox HelligkeitGroupBox{*this, "HelligkeitGroupBox", {8, 176, 180, 72}, " Helligkeitsauswahl "};
    tk::Label MaxLabel{HelligkeitGroupBox, "MaxLabel", {10, 20, 60, 15}, "kleiner"};
    tk::Edit MaxEdit{HelligkeitGroupBox, "MaxEdit", {80, 18, 60, 21}};
    tk::Label MinLabel{HelligkeitGroupBox, "MinLabel", {10, 44, 60, 15}, text::cp("größer")};
    tk::Edit MinEdit{HelligkeitGroupBox, "MinEdit", {80, 42, 60, 21}};
    tk::GroupBox GroesseGroupBox{*this, "GroesseGroupBox", {196, 176, 180, 72}, text::cp(" Größenauswahl ")};
    tk::Label MaxSizeLabel{GroesseGroupBox, "MaxSizeLabel", {10, 20, 60, 15}, "kleiner "};
    tk::Edit MaxSizeEdit{GroesseGroupBox, "MaxSizeEdit", {80, 18, 60, 21}};
    tk::Label MinSizeLabel{GroesseGroupBox, "MinSizeLabel", {10, 44, 60, 15}, text::cp("größer ")};
    tk::Edit MinSizeEdit{GroesseGroupBox, "MinSizeEdit", {80, 42, 60, 21}};
    tk::GroupBox WeitereGroupBox{*this, "WeitereGroupBox", {8, 256, 368, 48}, " Weitere Parameter "};
    tk::Label HoeheLabel{WeitereGroupBox, "HoeheLabel", {10, 20, 60, 15}, text::cp("Höher als")};
    tk::Edit HoeheEdit{WeitereGroupBox, "HoeheEdit", {80, 18, 60, 21}};
    tk::Label FeldgroesseLabel{WeitereGroupBox, "FeldgroesseLabel", {188, 20, 60, 15}, text::cp("Feldgröße")};
    tk::Edit FeldgroesseEdit{WeitereGroupBox, "FeldgroesseEdit", {260, 18, 60, 21}};
    tk::Button OKButton{*this, "OKButton", {104, 312, 75, 25}, "OK"};
    tk::Button CancelButton{*this, "CancelButton", {200, 312, 75, 25}, "Cancel"};
    // clang-format on
};

} // namespace vantiro
