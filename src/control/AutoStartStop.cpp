/*
 * Runs the telescope connection to a timetable kept in the shared state behind V(): the two times,
 * the armed switch and the flags for a start and a stop already carried out. The dialog handlers
 * fill their forms from that state and write it back on OK, and the check compares the times with
 * the PC clock. The check does not look at the armed switch itself, so its caller has to.
 */
#include "control/AutoStartStop.h"

#include "app/Start.h"
#include "app/VANTIRODEF.h"
#include "control/Verbindung.h"
#include "panel/AutoStartStopParameterUnit.h"
#include "panel/DatumUnit.h"
#include "panel/MainUnit.h"
#include "text/Zeichen.h"
#include "toolkit/Platform.h"

namespace vantiro {
namespace {

// The PC's local date and time as YYYYMMDDhhmmss, from its date text DD.MM.YYYY and time text.
std::string jetzt() {
    using text::zeichen;
    const tk::LocalDateTime t = tk::platform().now();
    const std::string datum = datumText(t.year, t.month, t.day);
    const std::string zeit = zeitText(t.hour, t.minute, t.second);
    // Year first and every part at fixed width, so that comparing two texts also compares the
    // times: 05.03.2024 09:07:00 becomes "20240305090700".
    return zeichen(datum, 7, 10) + zeichen(datum, 4, 5) + zeichen(datum, 1, 2) +
           zeichen(zeit, 1, 2) + zeichen(zeit, 4, 5) + zeichen(zeit, 7, 8);
}

void datumDialogOeffnen(TDatumForm& dialog, const std::string& termin, const char* titel,
                        char ziel) {
    dialog.fuellen(termin);
    dialog.setCaption(titel);
    // One dialog serves both times; this letter tells the OK handler which of them to store.
    V().DatumFormZiel = ziel;
    dialog.show();
}

} // namespace

void AutoStartStopPruefen(TLX200Form& panel) {
    VantiroDef& v = V();
    const std::string now = jetzt();
    // Both ends belong to the window: at exactly the stop second the lamp timer is still switched
    // on.
    if (now < v.StartTermin || now > v.StopTermin) {
        panel.ActionShapeTimer.setEnabled(false);
    } else {
        panel.ActionShapeTimer.setEnabled(true);
        if (!v.AutoStartErfolgt) {
            // Set first: a tick running under a box of the start must not start again.
            v.AutoStartErfolgt = true;
            AutoVerbindungAufbauen(panel);
        }
    }
    // A start is required first, so a run begun after the stop time never disconnects anything.
    // When start and stop fall on the same second, one call does both.
    if (v.AutoStartErfolgt && !v.AutoStopErfolgt && now >= v.StopTermin) {
        v.AutoStopErfolgt = true;
        AutoVerbindungTrennen(panel);
    }
}

void StartZeitButtonClick(TDatumForm& dialog) {
    datumDialogOeffnen(dialog, V().StartTermin, "Startzeit festlegen", 'S');
}

void StopZeitButtonClick(TDatumForm& dialog) {
    datumDialogOeffnen(dialog, V().StopTermin, "Stopzeit festlegen", 'P');
}

void DatumOKButtonClick(TDatumForm& dialog) {
    dialog.hide();
    VantiroDef& v = V();
    if (v.DatumFormZiel == 'S') {
        v.StartTermin = dialog.termin();
    } else if (v.DatumFormZiel == 'P') {
        v.StopTermin = dialog.termin();
    }
}

void StartStopButtonClick(TLX200Form& panel) {
    VantiroDef& v = V();
    v.AutoStartStopAktiv = !v.AutoStartStopAktiv;
    panel.StartStopButton.setText(v.AutoStartStopAktiv ? "Ein" : "Aus");
    panel.StartStopShape.setColor(v.AutoStartStopAktiv ? tk::kGreen : tk::kRed);
}

void ActionShapeTimerTimer(TLX200Form& panel) {
    panel.ActionShape.setColor(panel.ActionShape.color() == tk::kYellow ? tk::kBlack : tk::kYellow);
}

void AutoStartStopBefehle1Click(TAutoStartStopForm& dialog) {
    const VantiroDef& v = V();
    dialog.StartCheckBox.setChecked(v.StartVerbinden);
    dialog.StopCheckBox.setChecked(v.StopTrennen);
    dialog.StartBefehlEdit.setText(v.StartBefehl);
    dialog.StopBefehlEdit.setText(v.StopBefehl);
    // A command can be edited only while its box is unticked.
    dialog.StartBefehlEdit.setEnabled(!v.StartVerbinden);
    dialog.StopBefehlEdit.setEnabled(!v.StopTrennen);
    dialog.show();
}

void AutoStartStopButton1Click(TAutoStartStopForm& dialog) {
    VantiroDef& v = V();
    v.StartVerbinden = dialog.StartCheckBox.checked();
    v.StopTrennen = dialog.StopCheckBox.checked();
    v.StartBefehl = dialog.StartBefehlEdit.text();
    v.StopBefehl = dialog.StopBefehlEdit.text();
    dialog.hide();
}

} // namespace vantiro
