/*
 * Moves site data between the shared state, the telescope and two dialogs. The PC's own site is
 * split into text fields, checked on "OK" and stored in V() as signed decimal degrees. For the
 * telescope's sites only the names are read, over the port; a choice changes OrtNummer and sets a
 * request, and the switch itself is left to the telescope tick. Signs follow the hemisphere
 * letters in both directions: north and west are positive, south and east negative.
 */
#include "control/Standorte.h"

#include "app/VANTIRODEF.h"
#include "app/Zahltexte.h"
#include "control/Austauschen.h"
#include "link/Kommunikation.h"
#include "panel/MainUnit.h"
#include "panel/OrtUnit.h"
#include "panel/TeleskopOrtUnit.h"
#include "text/Cp1252.h"
#include "text/Zeichen.h"
#include "toolkit/Platform.h"

#include <cmath>
#include <optional>

namespace vantiro {
namespace {

// Shows the amount only; the sign goes into the hemisphere field, so -51.5 appears as 51, 30, 0
// and the caller adds the letter.
void winkelZeigen(long double wert, tk::Edit& grad, tk::Edit& minuten, tk::Edit& sekunden) {
    const Sexagesimal s = sexagesimal(std::fabs(wert));
    grad.setText(std::to_string(s.ganze));
    minuten.setText(std::to_string(s.minuten));
    sekunden.setText(std::to_string(s.sekunden));
}

std::string zoneText(long double zeitzone) {
    // A zone from the settings file is whole; anything absurd shows as 0.
    const long double ganz =
        std::isfinite(zeitzone) && std::fabs(zeitzone) < 1e9L ? std::trunc(zeitzone) : 0.0L;
    // The conversion is defined only for a finite value that fits the integer type, which the
    // check above guarantees. A "+" is added for positive zones alone: 1 gives "+1", 0 gives "0",
    // -5 gives "-5".
    const auto z = static_cast<long long>(ganz);
    std::string text = std::to_string(z);
    if (z > 0) {
        text.insert(text.begin(), '+');
    }
    return text;
}

void fehler(const char* meldung) {
    tk::showInputErrorBox(text::cp(meldung));
}

// What differs between latitude and longitude, so that one function can check both.
struct Winkelpruefung {
    // Limits the degrees field and, at the end, the whole angle too.
    int hoechsteGrad;
    const char* gradFehler;
    const char* minutenFehler;
    const char* sekundenFehler;
    char plus, minus; // hemisphere letters (capitals) of the positive and the negative side
    const char* hemisphaerenFehler;
    const char* gesamtFehler;
};

// The checks of one coordinate in their order; the value (negative for the `minus` side) when
// all pass.
std::optional<long double> winkelPruefen(const Winkelpruefung& p, const tk::Edit& gradFeld,
                                         const tk::Edit& minutenFeld, const tk::Edit& sekundenFeld,
                                         const tk::Edit& hemisphaere) {
    const auto grad = ganzzahlImBereich(gradFeld.text(), 0, p.hoechsteGrad);
    if (!grad) {
        fehler(p.gradFehler);
        return std::nullopt;
    }
    const auto minuten = ganzzahlImBereich(minutenFeld.text(), 0, 60);
    if (!minuten) {
        fehler(p.minutenFehler);
        return std::nullopt;
    }
    const auto sekunden = ganzzahlImBereich(sekundenFeld.text(), 0, 60);
    if (!sekunden) {
        fehler(p.sekundenFehler);
        return std::nullopt;
    }
    const std::string& h = hemisphaere.text();
    // Accepts exactly one character, capital or small: for 'N' both "N" and "n" pass, while an
    // empty field or "N " does not.
    const auto ist = [&h](char gross) {
        return h.size() == 1 && (h[0] == gross || h[0] == gross - 'A' + 'a');
    };
    if (!ist(p.plus) && !ist(p.minus)) {
        fehler(p.hemisphaerenFehler);
        return std::nullopt;
    }
    // Built as a positive amount and negated as a whole for the minus side: 13 degrees 24 minutes
    // "O" gives 13 + 0.4 = 13.4 and then -13.4.
    long double wert = *grad + *minuten / 60.0L + *sekunden / 3600.0L;
    if (ist(p.minus)) {
        wert = -wert;
    }
    // Each field can be in range and the angle still too large: 90 degrees, 0 minutes and 1 second
    // is about 90.0003 and fails here for a latitude.
    if (std::fabs(wert) > p.hoechsteGrad) {
        fehler(p.gesamtFehler);
        return std::nullopt;
    }
    return wert;
}

const Winkelpruefung kBreite{90,
                             "Geographische Breite: Gradangabe fehlerhaft",
                             "Geographische Breite: Minutenangabe fehlerhaft",
                             "Geographische Breite: Sekundenangabe fehlerhaft",
                             'N',
                             'S',
                             "Geographische Breite: Hemisphärenangabe fehlerhaft",
                             "Geographische Breite fehlerhaft"};
// West is the positive side and "O" (east) the negative one, the opposite of the usual map
// convention; code that uses Laenge has to keep to this.
const Winkelpruefung kLaenge{180,
                             "Geographische Länge: Gradangabe fehlerhaft",
                             "Geographische Länge: Minutenangabe fehlerhaft",
                             "Geographische Länge: Sekundenangabe fehlerhaft",
                             'W',
                             'O',
                             "Geographische Länge: Hemisphärenangabe fehlerhaft",
                             "Geographische Länge fehlerhaft"};

} // namespace

// A value of exactly 0 counts as positive and shows "N" or "W".
void Standort1Click(TOrtEingabeForm& d) {
    const VantiroDef& v = V();
    winkelZeigen(v.Breite, d.PhiGradEdit, d.PhiMinutenEdit, d.PhiSekundenEdit);
    d.NSEdit.setText(v.Breite >= 0 ? "N" : "S");
    winkelZeigen(v.Laenge, d.LambdaGradEdit, d.LambdaMinutenEdit, d.LambdaSekundenEdit);
    d.OWEdit.setText(v.Laenge >= 0 ? "W" : "O");
    d.OrtNameEdit.setText(v.OrtName);
    d.ZoneEdit.setText(zoneText(v.Zeitzone));
    d.SommerzeitCheckBox.setChecked(v.Sommerzeit);
    d.show();
}

// Each coordinate goes into V() as soon as it passes, so a later failure leaves the earlier ones
// changed while the dialog is still open.
void OrtEingabeOKButtonClick(TOrtEingabeForm& d) {
    VantiroDef& v = V();
    if (d.OrtNameEdit.text().empty()) {
        fehler("Bitte eine Ortsbezeichnung eingeben");
        return;
    }
    const auto breite =
        winkelPruefen(kBreite, d.PhiGradEdit, d.PhiMinutenEdit, d.PhiSekundenEdit, d.NSEdit);
    if (!breite) {
        return;
    }
    v.Breite = *breite;
    const auto laenge = winkelPruefen(kLaenge, d.LambdaGradEdit, d.LambdaMinutenEdit,
                                      d.LambdaSekundenEdit, d.OWEdit);
    if (!laenge) {
        return;
    }
    v.Laenge = *laenge;
    // Two separate messages: text that is no whole number, and a number outside -12 to 12, both
    // ends allowed.
    const auto zone = ganzzahl(d.ZoneEdit.text());
    if (!zone) {
        fehler("Zeitzone: Eingabe fehlerhaft");
        return;
    }
    if (*zone < -12 || *zone > 12) {
        fehler("Zeitzone: Wert fehlerhaft");
        return;
    }
    v.Zeitzone = *zone;
    v.Sommerzeit = d.SommerzeitCheckBox.checked();
    v.OrtName = d.OrtNameEdit.text();
    d.hide();
}

// Reads the names before showing the dialog. If an exchange gives no result, the dialog is not
// shown, and buttons already renamed keep their new text.
void WechselButtonClick(TLX200Form& panel, TOrtAuswahlForm& d) {
    VantiroDef& v = V();
    if (!v.TeleskopVerbunden) {
        return;
    }
    // A reply left unread (the name command of the synchronisation) must not become a name.
    PufferLeeren(panel.ComPort2);
    // One query per site in the order of the site numbers; entry n - 1 belongs to site n.
    static const char* const kNamensabfrage[4] = {"#:GM#", "#:GN#", "#:GO#", "#:GP#"};
    for (int n = 1; n <= 4; ++n) {
        const std::optional<std::string> name = austauschen(panel.ComPort2, kNamensabfrage[n - 1]);
        if (!name) {
            return;
        }
        d.ortRadioButton(n)->setText(text::zeichen(*name, 1, 3));
    }
    // A site number without a button gives a null pointer, and then no choice is marked.
    if (tk::RadioButton* aktuell = d.ortRadioButton(v.OrtNummer)) {
        aktuell->setChecked(true);
    }
    d.gespeicherteOrtNummer = v.OrtNummer;
    d.show();
}

// Called with the number of the button concerned. The number is taken over only while that button
// is checked, so a button that has just lost its mark cannot replace the new choice.
void OrtRadioButtonClick(TOrtAuswahlForm& d, int nummer) {
    VantiroDef& v = V();
    if (const tk::RadioButton* b = d.ortRadioButton(nummer); b != nullptr && b->checked()) {
        v.OrtNummer = static_cast<std::uint8_t>(nummer);
    }
    v.TeleskopAuftraege.setzen(Auftrag::StandortWechseln);
}

void OrtAuswahlCancelButtonClick(TOrtAuswahlForm& d) {
    // Undoes what OrtRadioButtonClick stored since the opening, using the number
    // WechselButtonClick kept.
    V().OrtNummer = d.gespeicherteOrtNummer;
    d.hide();
}

} // namespace vantiro
