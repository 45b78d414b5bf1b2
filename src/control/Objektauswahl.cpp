/*
 * Turns the clicks on the panel's target buttons and their dialogs into a stored choice plus a
 * request. Each accepted choice takes the same path: the input is checked, the number or
 * coordinates go into the shared state V(), and the matching Auftrag is set in TeleskopAuftraege.
 * The value has to be in V() before its request is set, because the telescope tick that carries
 * out the request reads it there. Rejected input shows an error box and sets no request. Dialogs
 * are reached through the pointers in F().
 */
#include "control/Objektauswahl.h"

#include "app/VANTIRODEF.h"
#include "app/Zahltexte.h"
#include "panel/Formen.h"
#include "panel/MainUnit.h"
#include "panel/PlanetenUnit.h"
#include "panel/RektDeklUnit.h"
#include "panel/SternauswahlUnit.h"
#include "text/Cp1252.h"
#include "toolkit/Platform.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace vantiro {
namespace {

// The messages are UTF-8 literals in this source and are converted before the toolkit shows them,
// so an umlaut must go through here and not straight into the box.
void fehler(const char* utf8) {
    tk::showInputErrorBox(text::cp(utf8));
}

// A catalogue number asked for in the input box.
struct Katalog {
    // The request that belongs to this number; it is withdrawn before the input box opens and set
    // again only for a valid entry.
    Auftrag auftrag;
    // A pointer to the member of VantiroDef, so one function can fill either MessierNummer or
    // CngcNummer.
    std::int32_t VantiroDef::*nummer;
    // Inclusive upper limit; the lower one is 1 for both catalogues.
    std::int32_t hoechste;
    const char* titel;
    const char* frage;
};

// Shared body of the two catalogue buttons. Cancelling the box leaves the number at 0 and the
// request withdrawn, so an earlier choice does not come back.
void katalognummerWaehlen(const Katalog& k) {
    VantiroDef& v = V();
    if (!v.TeleskopVerbunden) {
        return;
    }
    // Withdrawn first: ticks run while the box is open, and must not send the old number.
    v.*k.nummer = 0;
    v.TeleskopAuftraege.loeschen(k.auftrag);
    const std::optional<std::string> eingabe = tk::platform().inputBox(k.titel, k.frage, "");
    if (!eingabe) {
        return;
    }
    const std::optional<std::int32_t> n = ganzzahl(*eingabe);
    if (n) {
        v.*k.nummer = *n;
    }
    // The test for a missing number has to come first, since *n may only be read when there is
    // one. With a limit of 110, the entries 1 and 110 pass, while 0, 111 and "abc" end in the
    // error box without a request.
    if (!n || *n < 1 || *n > k.hoechste) {
        fehler("Fehlerhafte Eingabe");
        return;
    }
    v.TeleskopAuftraege.setzen(k.auftrag);
}

// Both limits are inclusive. Text that is no whole number and a number outside the range give the
// same empty result, so the callers need one message per field.
std::optional<std::int32_t> ganzImBereich(const tk::Edit& feld, int unten, int oben) {
    const std::optional<std::int32_t> n = ganzzahl(feld.text());
    if (!n || *n < unten || *n > oben) {
        return std::nullopt;
    }
    return n;
}

} // namespace

void PlanetButtonClick(TLX200Form&) {
    if (!V().TeleskopVerbunden || F().PlanetenForm == nullptr) {
        return;
    }
    TPlanetenForm& dialog = *F().PlanetenForm;
    dialog.codeWaehlen(V().PlanetNummer);
    dialog.show();
}

void StarButtonClick(TLX200Form&) {
    if (!V().TeleskopVerbunden || F().SternauswahlForm == nullptr) {
        return;
    }
    F().SternauswahlForm->show();
}

void MessierButtonClick(TLX200Form&) {
    katalognummerWaehlen({Auftrag::MessierWaehlen, &VantiroDef::MessierNummer, 110,
                          "Auswahl Messier-Objekt", "Nummer des Messierobjektes"});
}

void CNGCButtonClick(TLX200Form&) {
    katalognummerWaehlen({Auftrag::CngcWaehlen, &VantiroDef::CngcNummer, 7840,
                          "Auswahl CNGC-Objekt", "Nummer des CNGC-Objektes"});
}

// Splits the stored decimal values into three fields each. The declination is split by its
// absolute value and the sign is put in front of the degrees: -12.5 gives 12, 30 and 0, shown as
// "-12", "30", "0". RektDeklOKButtonClick reads the sign back from that text.
void KoordButtonClick(TLX200Form&) {
    if (!V().TeleskopVerbunden || F().RektDeklForm == nullptr) {
        return;
    }
    TRektDeklForm& d = *F().RektDeklForm;
    const long double dekl = V().KoordDekl;
    const Sexagesimal r = sexagesimal(V().KoordRekt);
    const Sexagesimal g = sexagesimal(std::fabs(dekl));
    d.RAHEdit.setText(std::to_string(r.ganze));
    d.RAMEdit.setText(std::to_string(r.minuten));
    d.RASEdit.setText(std::to_string(r.sekunden));
    // The sign stands apart from the degrees, so -0.5 degrees shows as "-0".
    std::string grad = std::to_string(g.ganze);
    grad.insert(grad.begin(), dekl >= 0 ? '+' : '-');
    d.DKGEdit.setText(grad);
    d.DKMEdit.setText(std::to_string(g.minuten));
    d.DKSEdit.setText(std::to_string(g.sekunden));
    d.show();
}

void PlanetenOKButtonClick(TPlanetenForm& dialog) {
    // Code 0 means that no button is selected; the dialog then stays open for another try.
    const std::uint8_t code = dialog.gewaehlterCode();
    if (code == 0) {
        fehler("Bitte Sonne, Mond oder einen Planeten auswählen");
        return;
    }
    VantiroDef& v = V();
    v.PlanetNummer = code;
    dialog.hide();
    // Code 10 is the Sun and 11 the Moon, each with a request of its own; the other codes share
    // PlanetWaehlen, which depends on the PlanetNummer stored above.
    v.TeleskopAuftraege.setzen(code == 10   ? Auftrag::SonneAnfahren
                               : code == 11 ? Auftrag::MondAnfahren
                                            : Auftrag::PlanetWaehlen);
}

void SternOKButtonClick(TSternauswahlForm& dialog) {
    const int index = dialog.SternComboBox.itemIndex();
    if (index < 0) {
        fehler("Bitte Stern auswählen");
        return;
    }
    // The combo box counts from 0 and the stars from 1, which keeps 0 free for "no star", the
    // value that "Cancel" stores.
    V().SternNummer = index + 1;
    V().TeleskopAuftraege.setzen(Auftrag::SternWaehlen);
    dialog.hide();
}

void SternCancelButtonClick(TSternauswahlForm& dialog) {
    V().SternNummer = 0;
    dialog.hide();
}

// Checks the fields from top to bottom and stops at the first failure, with one error box and the
// dialog left open. The request is set only after all six fields have passed.
void RektDeklOKButtonClick(TRektDeklForm& d) {
    const auto stunden = ganzImBereich(d.RAHEdit, 0, 23);
    if (!stunden) {
        fehler("Fehlerhafte Stundenangabe in Rektaszension");
        return;
    }
    const auto rMinuten = ganzImBereich(d.RAMEdit, 0, 59);
    if (!rMinuten) {
        fehler("Fehlerhafte Minutenangabe in Rektaszension");
        return;
    }
    const auto rSekunden = ganzImBereich(d.RASEdit, 0, 59);
    if (!rSekunden) {
        fehler("Fehlerhafte Sekundenangabe in Rektaszension");
        return;
    }
    VantiroDef& v = V();
    // Decimal hours: 5 h 30 min 36 s becomes 5 + 0.5 + 0.01 = 5.51.
    v.KoordRekt = *stunden + *rMinuten / 60.0L + *rSekunden / 3600.0L;

    const auto grad = ganzImBereich(d.DKGEdit, -90, 90);
    if (!grad) {
        fehler("Fehlerhafte Gradangabe in Deklination");
        return;
    }
    const auto dMinuten = ganzImBereich(d.DKMEdit, 0, 59);
    if (!dMinuten) {
        fehler("Fehlerhafte Minutenangabe in Deklination");
        return;
    }
    const auto dSekunden = ganzImBereich(d.DKSEdit, 0, 59);
    if (!dSekunden) {
        fehler("Fehlerhafte Sekundenangabe in Deklination");
        return;
    }
    // The degree check alone would let 90 degrees and 1 minute through, which lies beyond the
    // pole; exactly 90 or -90 with zero minutes and seconds is accepted.
    if ((*grad == 90 || *grad == -90) && (*dMinuten > 0 || *dSekunden > 0)) {
        fehler("Fehlerhafte Gradangabe in Deklination");
        return;
    }
    // The sign comes from the text, so "-0" degrees and 30 minutes is -0.5 degrees.
    const long double betrag = std::abs(*grad) + *dMinuten / 60.0L + *dSekunden / 3600.0L;
    // The amount is built without a sign and negated as a whole, so minutes and seconds count away
    // from zero: "-12", 30, 0 gives 12.5 and then -12.5, not -11.5.
    v.KoordDekl = d.DKGEdit.text().find('-') != std::string::npos ? -betrag : betrag;
    v.TeleskopAuftraege.setzen(Auftrag::KoordinatenAnfahren);
    d.hide();
}

} // namespace vantiro
