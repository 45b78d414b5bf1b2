/*
 * Lays out the dialog as data members that build themselves: each control's initialiser names its
 * parent, its rectangle and, where it has one, its caption. Constructing the form therefore puts
 * the whole window together before the constructor body runs, which then limits the edits and
 * wires the two buttons. The controls are public, so other code can fill the fields and read them.
 */
#pragma once
// The telescope's find limits as the user edits them. "OK" checks the fields and leaves the
// sending to the next telescope tick; "Feld" (which fills the dialog) and the sending belong to
// the find parameters.

#include "text/Cp1252.h"
#include "toolkit/Form.h"

#include <optional>
#include <string>

namespace vantiro {

// Both buttons hide the form and do not destroy it, so its ticks and texts last from one showing
// to the next.
class TFindForm : public tk::Form {
public:
    TFindForm();
    void FormCreate();
    void OKButtonClick();
    void CancelButtonClick();

    // The first field that fails the checks of "OK", as its message; none when all pass.
    std::optional<std::string> pruefen() const;

    // clang-format off
    using C = tk::CheckBox;
    using R = tk::RadioButton;
    using L = tk::Label;
    using E = tk::Edit;
    // A group must be declared before the controls inside it: members are built in declaration
    // order, and the children take the group by reference.
    tk::GroupBox TypGroupBox{*this, "TypGroupBox", {8, 8, 200, 160}, text::cp(" gewünschte Objekttypen ")};
    // At least one of the five type boxes must be ticked, or pruefen stops before it reads a
    // single number.
    C GCheckBox{TypGroupBox, "GCheckBox", {12, 22, 180, 17}, "Galaxien"};
    C PCheckBox{TypGroupBox, "PCheckBox", {12, 49, 180, 17}, "Planetarische Nebel"};
    C DCheckBox{TypGroupBox, "DCheckBox", {12, 76, 180, 17}, "Diffuse Nebel"};
    C CCheckBox{TypGroupBox, "CCheckBox", {12, 103, 180, 17}, "Kugelsternhaufen"};
    C OCheckBox{TypGroupBox, "OCheckBox", {12, 130, 180, 17}, "Offene Sternhaufen"};
    tk::GroupBox RatingGroupBox{*this, "RatingGroupBox", {216, 8, 180, 160}, " minimaler Beobachtungswert "};
    // pruefen does not look at the rating, so this choice never produces a message.
    R SURadioButton{RatingGroupBox, "SURadioButton", {12, 18, 160, 17}, "Super"};
    R EXRadioButton{RatingGroupBox, "EXRadioButton", {12, 37, 160, 17}, "Exzellent"};
    R VGRadioButton{RatingGroupBox, "VGRadioButton", {12, 56, 160, 17}, "Sehr gut"};
    R GDRadioButton{RatingGroupBox, "GDRadioButton", {12, 75, 160, 17}, "Gut"};
    R FRRadioButton{RatingGroupBox, "FRRadioButton", {12, 94, 160, 17}, "Befriedigend"};
    R PRRadioButton{RatingGroupBox, "PRRadioButton", {12, 113, 160, 17}, "Schlecht"};
    R VPRadioButton{RatingGroupBox, "VPRadioButton", {12, 132, 160, 17}, "Sehr schlecht"};
    tk::GroupBox HelligkeitGroupBox{*this, "HelligkeitGroupBox", {8, 176, 190, 72}, " Helligkeitsauswahl "};
    L MaxLabel{HelligkeitGroupBox, "MaxLabel", {12, 22, 60, 15}, "kleiner"};
    // The upper bound of the magnitude, -5.5 to 20; MinEdit holds the lower one and may equal it.
    E MaxEdit{HelligkeitGroupBox, "MaxEdit", {80, 19, 60, 21}};
    L MinLabel{HelligkeitGroupBox, "MinLabel", {12, 46, 60, 15}, text::cp("größer")};
    E MinEdit{HelligkeitGroupBox, "MinEdit", {80, 43, 60, 21}};
    tk::GroupBox GroesseGroupBox{*this, "GroesseGroupBox", {206, 176, 190, 72}, text::cp(" Größenauswahl ")};
    L MaxSizeLabel{GroesseGroupBox, "MaxSizeLabel", {12, 22, 60, 15}, "kleiner "};
    // Sizes run from 0 to 999 and may have decimals.
    E MaxSizeEdit{GroesseGroupBox, "MaxSizeEdit", {80, 19, 60, 21}};
    L MinSizeLabel{GroesseGroupBox, "MinSizeLabel", {12, 46, 60, 15}, text::cp("größer ")};
    E MinSizeEdit{GroesseGroupBox, "MinSizeEdit", {80, 43, 60, 21}};
    tk::GroupBox WeitereGroupBox{*this, "WeitereGroupBox", {8, 256, 388, 50}, " Weitere Parameter "};
    L HoeheLabel{WeitereGroupBox, "HoeheLabel", {12, 22, 64, 15}, text::cp("Höher als")};
    // Whole numbers from 0 to 90.
    E HoeheEdit{WeitereGroupBox, "HoeheEdit", {80, 19, 60, 21}};
    L FeldgroesseLabel{WeitereGroupBox, "FeldgroesseLabel", {210, 22, 64, 15}, text::cp("Feldgröße")};
    // Whole numbers from 0 to 999; a decimal size is allowed above, but this field is read as an
    // integer.
    E FeldgroesseEdit{WeitereGroupBox, "FeldgroesseEdit", {278, 19, 60, 21}};
    tk::Button OKButton{*this, "OKButton", {112, 316, 75, 25}, "OK"};
    tk::Button CancelButton{*this, "CancelButton", {216, 316, 75, 25}, "Cancel"};
    // clang-format on
};

} // namespace vantiro
