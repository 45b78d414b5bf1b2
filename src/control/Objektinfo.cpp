/*
 * Asks the telescope for its current object and spreads the replies over the labels of the panel.
 * Three exchanges run one after the other on the same port: the description, then right ascension,
 * then declination. An exchange without a result ends the read at once, so a label changes only
 * after its own reply has arrived.
 */
#include "control/Objektinfo.h"

#include "app/VANTIRODEF.h"
#include "control/Antworttexte.h"
#include "control/Austauschen.h"
#include "panel/MainUnit.h"
#include "text/Zeichen.h"

namespace vantiro {
namespace {

using text::zeichen;

bool enthaelt(const std::string& s, const char* teil) {
    return s.find(teil) != std::string::npos;
}

} // namespace

bool ObjektinfoLesen(TLX200Form& p) {
    SerialPort& port = p.ComPort2;
    // The labels that show "?" when the reply has no usable object data; the remark is not among
    // them because it then carries the explanation.
    tk::Label* const fuenf[] = {&p.ObjektNameLabel, &p.RatingLabel, &p.TypLabel,
                                &p.HelligkeitsLabel, &p.GroesseLabel};
    const auto unbekannt = [&](const char* bemerkung) {
        for (tk::Label* feld : fuenf) {
            feld->setText("?");
        }
        p.BemerkungLabel.setText(bemerkung);
    };

    const std::optional<std::string> info = austauschen(port, "#:LI#");
    if (!info) {
        return false;
    }
    const std::string& a = *info;
    if (enthaelt(a, "Coordinates")) {
        unbekannt("Nur Koordinaten");
        // Must follow unbekannt, which has just put "?" into the name as well; for bare
        // coordinates the start of the reply is still shown as the name.
        p.ObjektNameLabel.setText(zeichen(a, 1, 9));
    } else {
        // The reply is cut at fixed columns: name 1 to 9, rating 10 to 12, type 13 to 16,
        // magnitude 20 to 24, size 27 to 32. The cuts come first and the two tests below may
        // overwrite them all, the name included.
        p.ObjektNameLabel.setText(zeichen(a, 1, 9));
        p.RatingLabel.setText(zeichen(a, 10, 12));
        p.TypLabel.setText(zeichen(a, 13, 16));
        p.HelligkeitsLabel.setText(zeichen(a, 20, 24));
        p.GroesseLabel.setText(zeichen(a, 27, 32));
        p.BemerkungLabel.setText("");
        if (enthaelt(a, "efinded")) {
            unbekannt("benutzerdefiniert");
        }
        if (enthaelt(a, "matching")) {
            unbekannt("Suche erfolglos"); // last, so it wins when both occur
        }
    }

    // The position is asked for whatever the description said, so it also appears after a failed
    // search.
    const std::optional<std::string> rekt = austauschen(port, "#:Gr#");
    if (!rekt) {
        return false;
    }
    p.ORektLabel.setText(rektAnzeige(*rekt));

    const std::optional<std::string> dekl = austauschen(port, "#:Gd#");
    if (!dekl) {
        return false;
    }
    p.ODeklLabel.setText(objektDeklAnzeige(*dekl));
    return true;
}

} // namespace vantiro
