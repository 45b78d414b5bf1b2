#include "panel/COMPortUnit.h"

#include "text/Cp1252.h"

#include <algorithm>
#include <stdexcept>

namespace vantiro {

TComPortForm::TComPortForm(SerialPort& port)
    : tk::Form("ComPortForm", text::cp("Com-Port wählen"), 169, 138), port_(port) {
    setBorder(Border::Dialog);
    setCloseBox(false);
    setStayOnTop(true);
    Button1.onClick = [this] { Button1Click(); };
}

void TComPortForm::listeFuellenUndErstenWaehlen() {
    PortComboBox.setItems(port_.portNames());
    PortComboBox.setItemIndex(0);
}

void TComPortForm::FormCreate() {
    listeFuellenUndErstenWaehlen();
}

void TComPortForm::Button1Click() {
    if (PortComboBox.itemIndex() < 0) {
        throw std::runtime_error(text::cp("Bitte COM-Port wählen"));
    }
    hide();
}

void TComPortForm::zeigenMitNeuerListe() {
    PortComboBox.setItems(port_.portNames());
    show();
}

} // namespace vantiro
