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

    // clang-format off
    tk::Label PortCaption{*this, "PortCaption", {16, 14, 137, 15}, "Port"};
    tk::ComboBox PortComboBox{*this, "PortComboBox", {16, 32, 137, 23}, tk::ComboBox::Style::DropDownList};
    tk::Button Button1{*this, "Button1", {46, 88, 75, 25}, "OK"};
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
// What the empty port list says.
std::string keinPortText();

} // namespace vantiro
