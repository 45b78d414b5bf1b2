/*
 * Connects the dialog to the telescope tick: the fields carry the data, and the request set on
 * "OK" makes a later tick read and send them.
 */
#include "control/TeleskopZeit.h"

#include "app/VANTIRODEF.h"
#include "panel/MainUnit.h"
#include "panel/TeleskopZeitUnit.h"
#include "toolkit/Platform.h"

namespace vantiro {

void DatumUhrzeitFuellen(const TLX200Form& panel, TDatumUhrzeitForm& dialog) {
    dialog.fuellen(panel.DatumLabel.text(), panel.ZeitLabel.text(), panel.ZoneLabel.text());
}

void DatumUhrzeitTeleskop1Click(const TLX200Form& panel, TDatumUhrzeitForm& dialog) {
    DatumUhrzeitFuellen(panel, dialog);
    dialog.show();
}

void DatumUhrzeitOKButtonClick(TDatumUhrzeitForm& dialog) {
    if (const auto meldung = dialog.pruefen()) {
        tk::showInputErrorBox(*meldung);
        return;
    }
    // The hidden dialog still holds the fields, which the tick reads only when it sends.
    dialog.hide();
    V().TeleskopAuftraege.setzen(Auftrag::DatumZeitSetzen);
}

} // namespace vantiro
