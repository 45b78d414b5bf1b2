/*
 * Checks the find limits typed into the dialog and, when they pass, queues them for the telescope.
 * OKButtonClick asks pruefen for the first error: a message is shown and the form stays open,
 * while no message means the order FindParameterSetzen is set and the form hides. The helpers turn
 * text into numbers and treat text that gives no number like one outside its range, so both end in
 * the same message.
 */
#include "panel/FindUnit.h"

#include "app/VANTIRODEF.h"
#include "app/Zahltexte.h"
#include "toolkit/Platform.h"

#include <cfloat>
#include <limits>

namespace vantiro {
namespace {

// Room for the longest useful entries, such as "-5.5" or "20.00"; the length alone does not keep a
// value in range, which pruefen checks.
constexpr int kFeldlaenge = 5;

// Magnitudes and sizes are compared in single precision; a value beyond its range counts as
// infinitely large (or small), which every bound refuses.
std::optional<float> einfacheGenauigkeit(const std::string& text) {
    const std::optional<long double> x = dezimalzahl(text);
    if (!x) {
        return std::nullopt;
    }
    // Both range tests must come before the cast, because converting a value that float cannot
    // hold is undefined in C++.
    if (*x > FLT_MAX) {
        return std::numeric_limits<float>::infinity();
    }
    if (*x < -FLT_MAX) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(*x);
}

// Both ends belong to the range, so 20.0 passes as a magnitude; a missing value fails.
bool zwischen(std::optional<float> x, float unten, float oben) {
    return x && *x >= unten && *x <= oben;
}

bool ganzZwischen(const std::string& text, int unten, int oben) {
    const std::optional<std::int32_t> n = ganzzahl(text);
    return n && *n >= unten && *n <= oben;
}

} // namespace

TFindForm::TFindForm() : tk::Form("FindForm", "Find-Parameter", 404, 352) {
    setBorder(Border::Dialog);
    setMinimizeBox(false);
    setStayOnTop(true);
    for (tk::Edit* e :
         {&MaxEdit, &MinEdit, &MaxSizeEdit, &MinSizeEdit, &HoeheEdit, &FeldgroesseEdit}) {
        e->setMaxLength(kFeldlaenge);
    }
    OKButton.onClick = [this] { OKButtonClick(); };
    CancelButton.onClick = [this] { CancelButtonClick(); };
}

void TFindForm::FormCreate() {}

// The order of the checks decides which message the user sees when several fields are wrong.
std::optional<std::string> TFindForm::pruefen() const {
    if (!GCheckBox.checked() && !PCheckBox.checked() && !DCheckBox.checked() &&
        !CCheckBox.checked() && !OCheckBox.checked()) {
        return text::cp("Kein Objekttyp ausgewählt");
    }
    const std::optional<float> hell = einfacheGenauigkeit(MaxEdit.text());
    if (!zwischen(hell, -5.5F, 20.0F)) {
        return text::cp("Fehlerhafte Maximalhelligkeit");
    }
    const std::optional<float> schwach = einfacheGenauigkeit(MinEdit.text());
    if (!zwischen(schwach, -5.5F, 20.0F)) {
        return text::cp("Fehlerhafte Minimalhelligkeit");
    }
    // Both values exist here, since zwischen refused an empty one above. With 4 in MaxEdit and 10
    // in MinEdit, 10 > 4 is refused; equal values pass.
    if (*schwach > *hell) {
        return text::cp("Minimalhelligkeit übersteigt Maximalhelligkeit");
    }
    const std::optional<float> gross = einfacheGenauigkeit(MaxSizeEdit.text());
    if (!zwischen(gross, 0.0F, 999.0F)) {
        return text::cp("Fehlerhafte Maximalgröße");
    }
    const std::optional<float> klein = einfacheGenauigkeit(MinSizeEdit.text());
    if (!zwischen(klein, 0.0F, 999.0F)) {
        return text::cp("Fehlerhafte Minimalgröße");
    }
    if (*klein > *gross) {
        return text::cp("Minimale Größe übersteigt als maximale Größe");
    }
    // Whole numbers only: the text goes through ganzzahl, unlike the magnitudes and sizes.
    if (!ganzZwischen(HoeheEdit.text(), 0, 90)) {
        return text::cp("Fehlerhafte Höhenangabe");
    }
    if (!ganzZwischen(FeldgroesseEdit.text(), 0, 999)) {
        return text::cp("Fehlerhafte Feldgröße");
    }
    return std::nullopt;
}

void TFindForm::OKButtonClick() {
    if (const std::optional<std::string> fehler = pruefen()) {
        tk::showInputErrorBox(*fehler);
        return;
    }
    // The limits are taken from the fields when the tick sends them.
    V().TeleskopAuftraege.setzen(Auftrag::FindParameterSetzen);
    hide();
}

// Sets no order and restores nothing, so text typed before "Cancel" is still in the fields
// afterwards.
void TFindForm::CancelButtonClick() {
    hide();
}

} // namespace vantiro
