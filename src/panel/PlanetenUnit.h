#pragma once
// The planet dialog: a planet, the Sun or the Moon as target. "OK" and the panel's "Planet"
// belong to the object selection; "Cancel" only hides.

#include "text/Cp1252.h"
#include "toolkit/Form.h"

#include <array>
#include <cstdint>

namespace vantiro {

class TPlanetenForm : public tk::Form {
public:
    TPlanetenForm();
    void FormCreate();
    void CancelButtonClick();

    // clang-format off
    using R = tk::RadioButton;
    tk::GroupBox PlanetenGroupBox{*this, "PlanetenGroupBox", {8, 6, 209, 134}, text::cp(" Himmelskörper ")};
    R SonneRadioButton{PlanetenGroupBox, "SonneRadioButton", {14, 20, 90, 18}, "Sonne"};
    R MondRadioButton{PlanetenGroupBox, "MondRadioButton", {110, 20, 90, 18}, "Mond"};
    R MerkurRadioButton{PlanetenGroupBox, "MerkurRadioButton", {14, 42, 90, 18}, "Merkur"};
    R VenusRadioButton{PlanetenGroupBox, "VenusRadioButton", {110, 42, 90, 18}, "Venus"};
    R MarsRadioButton{PlanetenGroupBox, "MarsRadioButton", {14, 64, 90, 18}, "Mars"};
    R JupiterRadioButton{PlanetenGroupBox, "JupiterRadioButton", {110, 64, 90, 18}, "Jupiter"};
    R SaturnRadioButton{PlanetenGroupBox, "SaturnRadioButton", {14, 86, 90, 18}, "Saturn"};
    R UranusRadioButton{PlanetenGroupBox, "UranusRadioButton", {110, 86, 90, 18}, "Uranus"};
    R NeptunRadioButton{PlanetenGroupBox, "NeptunRadioButton", {14, 108, 90, 18}, "Neptun"};
    R PlutoRadioButton{PlanetenGroupBox, "PlutoRadioButton", {110, 108, 90, 18}, "Pluto"};
    tk::Button OKButton{*this, "OKButton", {28, 150, 75, 25}, "OK"};
    tk::Button CancelButton{*this, "CancelButton", {122, 150, 75, 25}, "Cancel"};
    // clang-format on

    // Each radio button with the code it stands for: 1, 2, 4 .. 9 the planets (their entry in
    // the telescope's catalogue less 900), 10 the Sun, 11 the Moon. No button has code 3.
    struct Wahl {
        R* knopf;
        std::uint8_t code;
    };
    const std::array<Wahl, 10> wahlen;

    // The code of the selected radio button; 0 when none is selected.
    std::uint8_t gewaehlterCode() const;
    // Selects the button of `code`; any other value leaves the selection as it is.
    void codeWaehlen(std::uint8_t code);
};

} // namespace vantiro
