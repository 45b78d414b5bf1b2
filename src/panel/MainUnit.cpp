#include "panel/MainUnit.h"

#include "app/Start.h"
#include "app/VANTIRODEF.h"
#include "panel/COMPortUnit.h"
#include "panel/Formen.h"
#include "panel/InfoUnit.h"
#include "text/Zeichen.h"
#include "toolkit/Platform.h"

namespace vantiro {
namespace {

const tk::Font kGruppenFont{"Times New Roman", 13, true};
const tk::Font kFeldFont{"Times New Roman", 13, false};
const tk::Font kAutoFont{"MS Sans Serif", 11, false};
const tk::Font kAutoGruppenFont{"MS Sans Serif", 11, true};

bool endetMit(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Group captions bold, everything inside in the group's face; display fields blue.
void gruppeGestalten(tk::GroupBox& gruppe, const tk::Font& gruppenFont, const tk::Font& font) {
    gruppe.setFont(gruppenFont);
    for (tk::Control* c : gruppe.children()) {
        c->setFont(font);
        if (c->kind() == tk::Kind::Label && endetMit(c->name(), "Label")) {
            c->setColor(tk::kBlue);
        }
    }
}

} // namespace

TLX200Form::TLX200Form(SerialPort& port, Drehkreuz& kreuz)
    : tk::Form("LX200Form", text::cp("Vantiro - Steuerpanel für LX200-Teleskope V1.0"), 737, 486),
      ComPort2(port), Kreuz(kreuz) {
    setMainForm(true);
    setBorder(Border::Single);
    setFont({"MS Sans Serif", 11, false});
    for (tk::Control* c : children()) {
        if (c->kind() == tk::Kind::GroupBox) {
            auto& gruppe = static_cast<tk::GroupBox&>(*c);
            if (&gruppe == &AutoStopGroupBox) {
                gruppeGestalten(gruppe, kAutoGruppenFont, kAutoFont);
            } else {
                gruppeGestalten(gruppe, kGruppenFont, kFeldFont);
            }
        }
    }
    PortLabel.setColor(tk::kRed);

    DatumUhrzeitTeleskop1.setEnabled(false);
    trennen1.setEnabled(false);
    Synchronisieren1.setEnabled(false);
    SonderFunktionen1.setEnabled(false);
    Kometennachfuehrungstoppen1.setEnabled(false);

    onClose = [this] { FormClose(); };
    Benden.onClick = [this] { BendenClick(); };
    Info1.onClick = [this] { Info1Click(); };
    COMPort1.onClick = [this] { COMPort1Click(); };
}

void TLX200Form::FormCreate() {
    const VantiroDef& v = V();
    StartTerminZeigen();
    StopTerminZeigen();
    if (v.AutoStartStopAktiv) {
        StartStopButton.setText("Ein");
        StartStopShape.setColor(tk::kGreen);
    } else {
        StartStopButton.setText("Aus");
        StartStopShape.setColor(tk::kRed);
    }
}

void TLX200Form::FormClose() {
    // A failed write throws: the dispatcher shows the error and the panel stays open.
    einstellungenSchreiben(V());
    if (V().AutoStartStopAktiv && AutoVerbindungTrennen) {
        // What fails here (a port that is gone) is shown, and the program ends all the same:
        // the settings are safe, and a stop that cannot be sent would keep the panel forever.
        tk::dispatch(AutoVerbindungTrennen);
    }
}

namespace {

void terminZeigen(const std::string& termin, tk::Label& datum, tk::Label& zeit) {
    using text::zeichen;
    datum.setText(zeichen(termin, 7, 8) + "." + zeichen(termin, 5, 6) + "." +
                  zeichen(termin, 1, 4));
    zeit.setText(zeichen(termin, 9, 10) + ":" + zeichen(termin, 11, 12) + ":" +
                 zeichen(termin, 13, 14));
}

} // namespace

void TLX200Form::StartTerminZeigen() {
    terminZeigen(V().StartTermin, StartDatumLabel, StartZeitLabel);
}

void TLX200Form::StopTerminZeigen() {
    terminZeigen(V().StopTermin, StopDatumLabel, StopZeitLabel);
}

void TLX200Form::BendenClick() {
    // The same close as the close box: the settings are written once and the automatic stop
    // runs once (running it twice would send a toggling stop command twice).
    close();
}

void TLX200Form::Info1Click() {
    if (F().InfoForm != nullptr) {
        F().InfoForm->show();
    }
}

} // namespace vantiro

namespace vantiro {

void TLX200Form::COMPort1Click() {
    if (F().ComPortForm != nullptr) {
        F().ComPortForm->zeigenMitNeuerListe();
    }
}

} // namespace vantiro
