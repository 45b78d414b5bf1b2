#pragma once
// The COM port dialog: the port the next connect uses.

#include "link/SerialPort.h"
#include "toolkit/Form.h"

#include <string>

namespace vantiro {

class TComPortForm : public tk::Form {
public:
    explicit TComPortForm(SerialPort& port);

    void FormCreate();
    void Button1Click();
    // The menu "COM-Port": a fresh list with nothing selected, then the dialog.
    void zeigenMitNeuerListe();
    // The port list, fresh from the system, first entry selected and shown.
    void listeFuellenUndErstenWaehlen();

    // Wide enough for the empty list's words, which the two hints below continue.
    // clang-format off
    tk::Label PortCaption{*this, "PortCaption", {16, 14, 201, 15}, "Port"};
    tk::ComboBox PortComboBox{*this, "PortComboBox", {16, 32, 201, 23}, tk::ComboBox::Style::DropDownList};
    tk::Label UsbHinweis1{*this, "UsbHinweis1", {16, 58, 201, 13}, "USB-Adapter erscheinen als"};
    tk::Label UsbHinweis2{*this, "UsbHinweis2", {16, 71, 201, 13}, "/dev/ttyUSB* oder /dev/ttyACM*."};
    tk::Button Button1{*this, "Button1", {79, 92, 75, 25}, "OK"};
    // clang-format on

private:
    // The port list, fresh from the system, with nothing selected.
    void listeFuellen();

    SerialPort& port_;
};

// What the port list says of a port beyond its name, so that a user can tell ports apart: one
// line each for the device (with its maker), the serial number and the stable by-id name. Empty
// when the system knows nothing more. CP1252.
std::string portBeschreibung(const PortInfo& port);
// What the empty port list says in its box; UsbHinweis1 and 2 go on below it.
std::string keinPortText();

} // namespace vantiro
