#include "control/FindParameter.h"

#include "app/VANTIRODEF.h"
#include "app/Zahltexte.h"
#include "control/Austauschen.h"
#include "control/Objektinfo.h"
#include "panel/FindUnit.h"
#include "panel/Formen.h"
#include "panel/MainUnit.h"
#include "text/Cp1252.h"
#include "text/Zeichen.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace vantiro {
namespace {

using text::zeichen;

// The object types by their position in the type text.
constexpr std::array<tk::CheckBox TFindForm::*, 5> kTypen = {
    &TFindForm::GCheckBox, &TFindForm::PCheckBox, &TFindForm::DCheckBox, &TFindForm::CCheckBox,
    &TFindForm::OCheckBox};
constexpr const char* kTypBuchstaben = "GPDCO";

// The ratings by number (1..7), each stepped to the next by one "#:Sq#".
constexpr std::array<const char*, 7> kRatingCodes = {"SU", "EX", "VG", "GD", "FR", "PR", "VP"};
constexpr std::array<tk::RadioButton TFindForm::*, 7> kRatings = {
    &TFindForm::SURadioButton, &TFindForm::EXRadioButton, &TFindForm::VGRadioButton,
    &TFindForm::GDRadioButton, &TFindForm::FRRadioButton, &TFindForm::PRRadioButton,
    &TFindForm::VPRadioButton};

// The number of a rating code, 0 for a text that is none.
int ratingNummer(const std::string& code) {
    for (std::size_t i = 0; i < kRatingCodes.size(); ++i) {
        if (code == kRatingCodes[i]) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// The selected rating radio button, 0 for none.
int gewaehltesRating(TFindForm& f) {
    for (std::size_t i = 0; i < kRatings.size(); ++i) {
        if ((f.*kRatings[i]).checked()) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// One limit: its read command, the panel field with the reply characters 1..n and the mark.
struct Grenze {
    const char* befehl;
    tk::Label TLX200Form::*feld;
    std::size_t zeichen;
    std::string marke;
};

const std::array<Grenze, 8>& grenzen() {
    static const std::array<Grenze, 8> g = {{
        {"#:Gy#", &TLX200Form::FTypLabel, 5, ""},
        {"#:Gq#", &TLX200Form::FBetterLabel, 2, ""},
        {"#:Gh#", &TLX200Form::FHigherLabel, 2, text::cp("°")},
        {"#:Gb#", &TLX200Form::FBrighterLabel, 5, ""},
        {"#:Gf#", &TLX200Form::FFainterLabel, 5, ""},
        {"#:Gl#", &TLX200Form::FLargerLabel, 3, "'"},
        {"#:Gs#", &TLX200Form::FSmallerLabel, 3, "'"},
        {"#:GF#", &TLX200Form::FRadiusLabel, 3, "'"},
    }};
    return g;
}

// A set command with its one-character reply, which is read and not evaluated.
bool setzen(SerialPort& port, const std::string& befehl) {
    return austauschen(port, befehl).has_value();
}

// `einschub` put in at `bei`; built by appending (GCC 12 at -O3 warns falsely on inserts).
std::string eingefuegt(const std::string& t, std::size_t bei, std::string_view einschub) {
    std::string out;
    out.reserve(t.size() + einschub.size());
    out.append(t, 0, bei).append(einschub).append(t, bei);
    return out;
}

// The number a whole-number field holds, in decimal digits ("$1F" is 31, "+5" is 5). A text that
// is none (edited after the check) goes out as it is.
std::string ganzeZahl(const std::string& t) {
    const std::optional<std::int32_t> n = ganzzahl(t);
    return n ? std::to_string(*n) : t;
}

// The number a decimal field holds, written with digits and a point only ("1e1" is 10, " 5" is
// 5), as few as give the number back. Every value the checks take lies within -5.5..999; a text
// beyond that or no number at all (edited after the check) goes out as it is.
std::string dezimal(const std::string& t) {
    const std::optional<long double> x = dezimalzahl(t);
    if (!x || !(std::fabs(*x) < 1000)) {
        return t;
    }
    const long double wert = *x == 0 ? 0.0L : *x; // no "-0"
    char puffer[64];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed);
    return fehler == std::errc{} ? std::string(puffer, ende) : t;
}

} // namespace

std::string helligkeitsgrenze(std::string t) {
    if (t.find_first_of("+-") == std::string::npos) {
        t = eingefuegt(t, 0, "+");
    }
    if (t.find('.') == std::string::npos) {
        t += ".0";
    }
    if (t.back() == '.') {
        t += "0";
    }
    if (t.size() == 3) {
        t = eingefuegt(t, 1, "00");
    } else if (t.size() == 4) {
        t = eingefuegt(t, 1, "0");
    }
    return t;
}

std::string dreiZeichen(std::string t) {
    if (t.size() < 2) {
        t = eingefuegt(t, 0, "00");
    }
    if (t.size() < 3) {
        t = eingefuegt(t, 0, "0");
    }
    return t;
}

bool FindParameterLesen(TLX200Form& p) {
    for (const Grenze& g : grenzen()) {
        const std::optional<std::string> antwort = austauschen(p.ComPort2, g.befehl);
        if (!antwort) {
            return false;
        }
        (p.*g.feld).setText(zeichen(*antwort, 1, g.zeichen) + g.marke);
    }
    return true;
}

bool FindParameterSenden(TLX200Form& p) {
    TFindForm& f = *F().FindForm;
    SerialPort& port = p.ComPort2;

    std::string typen = "gpdco";
    for (std::size_t k = 0; k < kTypen.size(); ++k) {
        if ((f.*kTypen[k]).checked()) {
            typen[k] = kTypBuchstaben[k];
        }
    }
    if (!setzen(port, "#:Sy " + typen + "#")) {
        return false;
    }

    const int gewuenscht = gewaehltesRating(f);
    const int aktuell = ratingNummer(p.FBetterLabel.text());
    if (gewuenscht != aktuell) {
        const int schritte = aktuell < gewuenscht ? gewuenscht - aktuell : 7 - aktuell + gewuenscht;
        for (int i = 0; i < schritte; ++i) {
            if (!austauschen(port, "#:Sq#")) {
                return false;
            }
        }
    }

    // Each limit as the number the check took, in the field's form: the telescope reads digits
    // only, no "$1F", "0x10" or "1e1".
    std::string hoehe = ganzeZahl(f.HoeheEdit.text());
    if (hoehe.size() < 2) {
        hoehe = eingefuegt(hoehe, 0, "0");
    }
    return setzen(port, "#:Sh " + hoehe + "#") &&
           setzen(port, "#:SF " + dreiZeichen(ganzeZahl(f.FeldgroesseEdit.text())) + "#") &&
           setzen(port, "#:Sf " + helligkeitsgrenze(dezimal(f.MinEdit.text())) + "#") &&
           setzen(port, "#:Sb " + helligkeitsgrenze(dezimal(f.MaxEdit.text())) + "#") &&
           setzen(port, "#:Sl " + dreiZeichen(dezimal(f.MinSizeEdit.text())) + "#") &&
           setzen(port, "#:Ss " + dreiZeichen(dezimal(f.MaxSizeEdit.text())) + "#");
}

void FieldButtonClick(TLX200Form& p) {
    if (!V().TeleskopVerbunden) {
        return;
    }
    TFindForm& f = *F().FindForm;
    SerialPort& port = p.ComPort2;

    const std::optional<std::string> typen = austauschen(port, "#:Gy#");
    if (!typen) {
        return;
    }
    for (std::size_t k = 0; k < kTypen.size(); ++k) {
        (f.*kTypen[k]).setChecked(k < typen->size() && (*typen)[k] == kTypBuchstaben[k]);
    }
    const std::optional<std::string> guete = austauschen(port, "#:Gq#");
    if (!guete) {
        return;
    }
    if (const int rating = ratingNummer(zeichen(*guete, 1, 2)); rating > 0) {
        (f.*kRatings[static_cast<std::size_t>(rating - 1)]).setChecked(true);
    }
    const struct {
        const char* befehl;
        tk::Edit& feld;
        std::size_t zeichen;
    } felder[] = {
        {"#:Gh#", f.HoeheEdit, 2},   {"#:Gf#", f.MinEdit, 5},     {"#:Gb#", f.MaxEdit, 5},
        {"#:Gl#", f.MinSizeEdit, 3}, {"#:Gs#", f.MaxSizeEdit, 3}, {"#:GF#", f.FeldgroesseEdit, 3},
    };
    for (const auto& feld : felder) {
        const std::optional<std::string> antwort = austauschen(port, feld.befehl);
        if (!antwort) {
            return;
        }
        feld.feld.setText(zeichen(*antwort, 1, feld.zeichen));
    }
    f.show();
}

namespace {

void schrittUndObjektinfo(TLX200Form& p, const char* befehl) {
    if (V().TeleskopVerbunden && austauschen(p.ComPort2, befehl)) {
        ObjektinfoLesen(p);
    }
}

} // namespace

void NextButtonClick(TLX200Form& p) {
    schrittUndObjektinfo(p, "#:LN#");
}

void PreviousButtonClick(TLX200Form& p) {
    schrittUndObjektinfo(p, "#:LB#");
}

} // namespace vantiro
