#include "control/Objektinfo.h"

#include "app/VANTIRODEF.h"
#include "control/Antworttexte.h"
#include "link/Kommunikation.h"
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
    const std::string& a = V().Antwort;
    tk::Label* const fuenf[] = {&p.ObjektNameLabel, &p.RatingLabel, &p.TypLabel,
                                &p.HelligkeitsLabel, &p.GroesseLabel};
    const auto unbekannt = [&](const char* bemerkung) {
        for (tk::Label* feld : fuenf) {
            feld->setText("?");
        }
        p.BemerkungLabel.setText(bemerkung);
    };

    if (!gesendet(port, "#:LI#")) {
        return false;
    }
    AntwortLesen(port);
    if (enthaelt(a, "Coordinates")) {
        unbekannt("Nur Koordinaten");
        p.ObjektNameLabel.setText(zeichen(a, 1, 9));
    } else {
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

    if (!gesendet(port, "#:Gr#")) {
        return false;
    }
    AntwortLesen(port);
    p.ORektLabel.setText(rektAnzeige(a));

    if (!gesendet(port, "#:Gd#")) {
        return false;
    }
    AntwortLesen(port);
    p.ODeklLabel.setText(objektDeklAnzeige(a));
    return true;
}

} // namespace vantiro
