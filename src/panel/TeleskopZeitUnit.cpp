/*
 * Fills, checks and locks the fields for the telescope's clock. fuellen() cuts the given texts
 * into the single fields, pruefen() checks what stands in them afterwards, and the two check boxes
 * only switch fields on and off without changing their text.
 */
#include "panel/TeleskopZeitUnit.h"

#include "app/Zahltexte.h"
#include "astro/TIMLIB.h"
#include "text/Cp1252.h"
#include "text/Zeichen.h"
#include "toolkit/Controls.h"

namespace vantiro {
namespace {

// False for text that is no whole number as well as for one outside von..bis, both bounds
// included.
bool imBereich(const tk::Edit& feld, int von, int bis) {
    return ganzzahlImBereich(feld.text(), von, bis).has_value();
}

} // namespace

TDatumUhrzeitForm::TDatumUhrzeitForm()
    : tk::Form("DatumUhrzeitForm", "Datum und Uhrzeit des Teleskops einstellen", 277, 210) {
    setBorder(Border::Dialog);
    setCloseBox(false);
    setStayOnTop(true);
    JahrEdit.setMaxLength(4);
    MonatEdit.setMaxLength(2);
    TagEdit.setMaxLength(2);
    StundenEdit.setMaxLength(2);
    MinutenEdit.setMaxLength(2);
    SekundenEdit.setMaxLength(2);
    DatumCheckBox.onClick = [this] { DatumCheckBoxClick(); };
    UhrzeitCheckBox.onClick = [this] { UhrzeitCheckBoxClick(); };
    CancelButton.onClick = [this] { CancelButtonClick(); };
}

void TDatumUhrzeitForm::FormCreate() {}

void TDatumUhrzeitForm::fuellen(const std::string& datum, const std::string& zeit,
                                const std::string& zone) {
    using text::zeichen;
    // Positions count from 1 and include both ends: from "24.12.2003", 7 to 10 gives "2003", 4 to
    // 5 "12" and 1 to 2 "24".
    JahrEdit.setText(zeichen(datum, 7, 10));
    MonatEdit.setText(zeichen(datum, 4, 5));
    TagEdit.setText(zeichen(datum, 1, 2));
    StundenEdit.setText(zeichen(zeit, 1, 2));
    MinutenEdit.setText(zeichen(zeit, 4, 5));
    SekundenEdit.setText(zeichen(zeit, 7, 8));
    ZoneEdit.setText(zone);
}

std::optional<std::string> TDatumUhrzeitForm::pruefen() const {
    // The year needs only to be a whole number; its value matters later for the length of
    // February.
    const auto jahr = ganzzahl(JahrEdit.text());
    if (!jahr) {
        return "Fehlerhafte Jahresangabe";
    }
    if (!imBereich(MonatEdit, 1, 12)) {
        return "Fehlerhafte Monatsangabe";
    }
    // The order matters: the month has passed its check above and the day passes its own before
    // the ||, so both dereferences have a value. A 31 in month 4 passes the first test and fails
    // the second, April having 30 days; 29.02.1900 fails too.
    if (!imBereich(TagEdit, 1, 31) ||
        // The telescope's calendar: the Gregorian rule for every year.
        *ganzzahl(TagEdit.text()) > astro::TAGEIMMONAT(*jahr, *ganzzahl(MonatEdit.text()),
                                                       astro::Kalender::Gregorianisch)) {
        return "Fehlerhafte Tagesangabe";
    }
    if (!imBereich(StundenEdit, 0, 24)) {
        return "Fehlerhafte Stundenangabe";
    }
    if (!imBereich(MinutenEdit, 0, 60)) {
        return "Fehlerhafte Minutenangabe";
    }
    if (!imBereich(SekundenEdit, 0, 60)) {
        return "Fehlerhafte Sekundenangabe";
    }
    return std::nullopt;
}

void TDatumUhrzeitForm::DatumCheckBoxClick() {
    // A ticked box means the PC's date, so the fields are locked; unticking frees them again with
    // their old text.
    const bool frei = !DatumCheckBox.checked();
    JahrEdit.setEnabled(frei);
    MonatEdit.setEnabled(frei);
    TagEdit.setEnabled(frei);
}

void TDatumUhrzeitForm::UhrzeitCheckBoxClick() {
    const bool frei = !UhrzeitCheckBox.checked();
    StundenEdit.setEnabled(frei);
    MinutenEdit.setEnabled(frei);
    SekundenEdit.setEnabled(frei);
    // The zone is locked together with the time, not with the date.
    ZoneEdit.setEnabled(frei);
}

void TDatumUhrzeitForm::CancelButtonClick() {
    hide();
}

} // namespace vantiro
