/*
 * Copies the site between PC and telescope by cutting fixed columns out of the panel's label
 * texts, so the layout of those labels must stay as it is. Taking over the telescope's site only
 * changes the values behind V(), which the system tick then shows; setting the telescope's site
 * talks to the port at once. Date and time are only requested here: the telescope tick sends them
 * later from the dialog's fields.
 */
#include "control/Synchronisation.h"

#include "app/VANTIRODEF.h"
#include "app/Zahltexte.h"
#include "control/Austauschen.h"
#include "control/TeleskopZeit.h"
#include "link/Kommunikation.h"
#include "panel/MainUnit.h"
#include "text/Zeichen.h"

#include <algorithm>

namespace vantiro {
namespace {

using text::zeichen;

bool enthaelt(const std::string& s, char c) {
    return s.find(c) != std::string::npos;
}

// The command written and its one-character reply read; false (after the error box) when the
// write failed.
bool senden(SerialPort& port, const std::string& befehl) {
    return austauschen(port, befehl).has_value();
}

} // namespace

void TeleskopzeitmitSystemClick(const TLX200Form& panel, TDatumUhrzeitForm& dialog) {
    DatumUhrzeitFuellen(panel, dialog);
    V().TeleskopAuftraege.setzen(Auftrag::DatumZeitSetzen);
}

void StandortSystemmitTeleskop1Click(const TLX200Form& panel) {
    const std::string& phi = panel.PhiLabel.text();
    const std::string& lambda = panel.LambdaLabel.text();
    // All numbers first, so that a reply that was no number leaves the PC site whole.
    long double breite = StrToInt(zeichen(phi, 1, 2)) + StrToInt(zeichen(phi, 5, 6)) / 60.0L;
    long double laenge = StrToInt(zeichen(lambda, 1, 3)) + StrToInt(zeichen(lambda, 6, 7)) / 60.0L;
    if (!enthaelt(phi, 'N')) {
        breite = -breite;
    }
    // The PC's longitude counts westward too: 11° 30' east is stored as 348.5.
    if (!enthaelt(lambda, 'W')) {
        laenge = 360 - laenge;
    }
    VantiroDef& v = V();
    v.OrtName = zeichen(panel.OrtsnameLabel.text(), 1, 3);
    v.Breite = breite;
    v.Laenge = laenge;
}

void StandortTeleskopmitSystem1Click(TLX200Form& panel) {
    const std::string& phi = panel.SPhiLabel.text();
    const std::string& lambda = panel.SLambdaLabel.text();

    // Latitude to the nearest minute.
    int grad = StrToInt(zeichen(phi, 1, 2));
    int minuten = StrToInt(zeichen(phi, 5, 6));
    // The sign is sent apart, so the rounding works on the magnitude; the carry turns 48° 59' 31"
    // into 49° 00'.
    if (StrToInt(zeichen(phi, 9, 10)) > 30) {
        minuten += 1;
        if (minuten == 60) {
            minuten = 0;
            grad += 1;
        }
    }
    const std::string breite = std::string("#:St") + (enthaelt(phi, 'N') ? "+" : "-") +
                               zweiStellig(grad) + "\xDF" + zweiStellig(minuten) + "#";

    // Longitude counted westward from 0 to 360; the minute's fraction is dropped.
    long double x = StrToInt(zeichen(lambda, 1, 3)) + StrToInt(zeichen(lambda, 6, 7)) / 60.0L +
                    StrToInt(zeichen(lambda, 10, 11)) / 3600.0L;
    // A telescope site taken over earlier reads as west up to 360 and passes unchanged; 11° 30'
    // 15" Ost becomes 348° 29'.
    if (lambda.find("Ost") != std::string::npos) {
        x = 360 - x;
    }
    const Sexagesimal l = sexagesimal(x);
    const std::string laenge =
        "#:Sg" + dreiStellig(l.ganze) + "\xDF" + zweiStellig(l.minuten) + "#";

    static const char* const kNamensbefehl[4] = {"#:SM ", "#:SN ", "#:SO ", "#:SP "};
    // The clamp keeps the table index within 0 to 3 whatever OrtNummer holds.
    const int slot = std::clamp<int>(V().OrtNummer, 1, 4);
    const std::string ortsname =
        kNamensbefehl[slot - 1] + imBefehl(zeichen(panel.SOrtLabel.text(), 1, 3)) + "#";

    SerialPort& port = panel.ComPort2;
    // A failed write skips the remaining commands; those already sent are not taken back.
    if (senden(port, breite) && senden(port, laenge)) {
        senden(port, ortsname);
    }
}

} // namespace vantiro
