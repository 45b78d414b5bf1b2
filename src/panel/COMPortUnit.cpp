/*
 * Fills the port dialog from what the port object reports and describes each port in a hint. Every
 * route to a filled list goes through listeFuellen(), and the callers differ in whether they then
 * select the first entry or show the form.
 */
#include "panel/COMPortUnit.h"

#include "text/Cp1252.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace vantiro {

TComPortForm::TComPortForm(SerialPort& port)
    : tk::Form("ComPortForm", text::cp("Com-Port wählen"), 233, 138), port_(port) {
    setBorder(Border::Dialog);
    setCloseBox(false);
    setStayOnTop(true);
    Button1.onClick = [this] { Button1Click(); };
    PortComboBox.setEmptyText(keinPortText());
}

std::string portBeschreibung(const PortInfo& port) {
    std::string device = port.description;
    // The maker is added only if the description does not already name it. "FT232R USB UART" by
    // "FTDI" on USB becomes "USB-Adapter: FT232R USB UART (FTDI)".
    if (!port.manufacturer.empty() && device.find(port.manufacturer) == std::string::npos) {
        device += device.empty() ? port.manufacturer : " (" + port.manufacturer + ")";
    }
    if (port.usb) {
        device = device.empty() ? "USB-Adapter" : "USB-Adapter: " + device;
    }
    std::string text;
    // Skips empty parts and puts the line break before a part, so the text has no blank lines and
    // no break at its end.
    const auto line = [&text](const std::string& l) {
        if (!l.empty()) {
            text += (text.empty() ? "" : "\n") + l;
        }
    };
    line(device);
    line(port.serialNumber.empty() ? "" : "Seriennummer: " + port.serialNumber);
    line(port.byIdPath);
    return text;
}

std::string keinPortText() {
    return "Kein serieller Port gefunden";
}

void TComPortForm::listeFuellen() {
    std::vector<std::string> names;
    std::vector<std::string> hints;
    // Names and hints grow in the same pass, so that equal indexes mean the same port.
    for (const PortInfo& info : port_.portInfos()) {
        names.push_back(info.name);
        hints.push_back(portBeschreibung(info));
    }
    // Must be read before the names are moved into the combo box.
    const bool leer = names.empty();
    PortComboBox.setItems(std::move(names));
    PortComboBox.setItemHints(std::move(hints));
    UsbHinweis1.setVisible(leer);
    UsbHinweis2.setVisible(leer);
}

void TComPortForm::listeFuellenUndErstenWaehlen() {
    listeFuellen();
    PortComboBox.setItemIndex(0);
}

void TComPortForm::FormCreate() {
    listeFuellenUndErstenWaehlen();
}

void TComPortForm::Button1Click() {
    if (PortComboBox.itemIndex() < 0) {
        // The exception skips hide(), so the dialog is not closed without a choice.
        throw std::runtime_error(text::cp("Bitte COM-Port wählen"));
    }
    hide();
}

void TComPortForm::zeigenMitNeuerListe() {
    listeFuellen();
    show();
}

} // namespace vantiro
