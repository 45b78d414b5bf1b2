#include "control/Handsteuerung.h"

#include "app/VANTIRODEF.h"
#include "control/Austauschen.h"
#include "panel/MainUnit.h"

#include <initializer_list>

namespace vantiro {
namespace {

void einBefehl(TLX200Form& panel, const char* befehl) {
    if (V().TeleskopVerbunden) {
        austauschen(panel.ComPort2, befehl);
    }
}

// The first command comes from a radio button selected at this moment, so it is built only
// once the link is known to be open.
void zweiBefehle(TLX200Form& panel, const char* (*erster)(const TLX200Form&), const char* zweiter) {
    if (V().TeleskopVerbunden && austauschen(panel.ComPort2, erster(panel))) {
        austauschen(panel.ComPort2, zweiter);
    }
}

// The command of the first selected button of a group, in the order given; `sonst` when none
// of them is selected.
struct Wahl {
    const tk::RadioButton& knopf;
    const char* befehl;
};
const char* gewaehlt(std::initializer_list<Wahl> wahlen, const char* sonst) {
    for (const Wahl& w : wahlen) {
        if (w.knopf.checked()) {
            return w.befehl;
        }
    }
    return sonst;
}

} // namespace

const char* rateBefehl(const TLX200Form& p) {
    return gewaehlt({{p.GuideRadioButton, "#:RG#"},
                     {p.CenterRadioButton, "#:RC#"},
                     {p.FindRadioButton, "#:RM#"}},
                    "#:RS#");
}

// "#:FS#" is the classic LX200's slow focus; it knows no "#:FL#" and would ignore it, leaving
// the focuser at its last speed.
const char* fokusBefehl(const TLX200Form& p) {
    return p.FokuslangsamRadioButton.checked() ? "#:FS#" : "#:FF#";
}

const char* blinkBefehl(const TLX200Form& p) {
    return gewaehlt(
        {{p.Ret3RadioButton, "#:B3#"}, {p.Ret2RadioButton, "#:B2#"}, {p.Ret1RadioButton, "#:B1#"}},
        "#:B0#");
}

void NordButtonMouseDown(TLX200Form& p) {
    zweiBefehle(p, rateBefehl, "#:Mn#");
}
void NordButtonMouseUp(TLX200Form& p) {
    einBefehl(p, "#:Qn#");
}
void SuedButtonMouseDown(TLX200Form& p) {
    zweiBefehle(p, rateBefehl, "#:Ms#");
}
void SuedButtonMouseUp(TLX200Form& p) {
    einBefehl(p, "#:Qs#");
}
void OstButtonMouseDown(TLX200Form& p) {
    zweiBefehle(p, rateBefehl, "#:Me#");
}
void OstButtonMouseUp(TLX200Form& p) {
    einBefehl(p, "#:Qe#");
}
void WestButtonMouseDown(TLX200Form& p) {
    zweiBefehle(p, rateBefehl, "#:Mw#");
}
void WestButtonMouseUp(TLX200Form& p) {
    einBefehl(p, "#:Qw#");
}
void StopButtonClick(TLX200Form& p) {
    einBefehl(p, "#:Q#");
}

void FokusInButton5MouseDown(TLX200Form& p) {
    zweiBefehle(p, fokusBefehl, "#:F-#");
}
void FokusInButton5MouseUp(TLX200Form& p) {
    einBefehl(p, "#:FQ#");
}
void FokusOutButtonMouseDown(TLX200Form& p) {
    zweiBefehle(p, fokusBefehl, "#:F+#");
}
void FokusOutButtonMouseUp(TLX200Form& p) {
    einBefehl(p, "#:FQ#");
}

void HellerButtonClick(TLX200Form& p) {
    zweiBefehle(p, blinkBefehl, "#:B+#");
}
void DunklerButtonClick(TLX200Form& p) {
    zweiBefehle(p, blinkBefehl, "#:B-#");
}
void Ret0RadioButtonClick(TLX200Form& p) {
    einBefehl(p, "#:B0#");
}
void Ret1RadioButtonClick(TLX200Form& p) {
    einBefehl(p, "#:B1#");
}
void Ret2RadioButtonClick(TLX200Form& p) {
    einBefehl(p, "#:B2#");
}
void Ret3RadioButtonClick(TLX200Form& p) {
    einBefehl(p, "#:B3#");
}

} // namespace vantiro
