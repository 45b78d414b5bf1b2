/*
 * Edits a schedule time held as text: fuellen() spreads it over the controls and termin() puts it
 * together again through terminText(). The calendar holds the date that counts, while the year
 * spinner and month box pass their changes on to it.
 */
#include "panel/DatumUnit.h"

#include "app/Zahltexte.h"
#include "text/Zeichen.h"

namespace vantiro {
namespace {

const char* const kMonate[12] = {"Januar",    "Februar", "März",     "April",
                                 "Mai",       "Juni",    "Juli",     "August",
                                 "September", "Oktober", "November", "Dezember"};

} // namespace

std::string terminText(int jahr, int monat, int tag, int stunde, int minute, int sekunde) {
    std::string j = std::to_string(jahr);
    if (j.size() < 4) {
        // Year 987 becomes " 987", so the month still begins at the fifth character, where
        // fuellen() looks for it.
        j.insert(0, 4 - j.size(), ' ');
    }
    return j + zweiStellig(monat) + zweiStellig(tag) + zweiStellig(stunde) + zweiStellig(minute) +
           zweiStellig(sekunde);
}

TDatumForm::TDatumForm() : tk::Form("DatumForm", "Startzeit festlegen", 249, 301) {
    setBorder(Border::Dialog);
    setCloseBox(false);
    setStayOnTop(true);
    std::vector<std::string> monate;
    for (const char* m : kMonate) {
        monate.push_back(text::cp(m));
    }
    MonatComboBox.setItems(std::move(monate));
    UpDownJahr.onClick = [this] { UpDownJahrClick(); };
    MonatComboBox.onChange = [this] { MonatComboBoxClick(); };
    CancelButton.onClick = [this] { CancelButtonClick(); };
}

void TDatumForm::FormCreate() {}

void TDatumForm::fuellen(const std::string& termin) {
    // Positions count from 1 and include both ends, so 5 to 6 is the month.
    const auto teil = [&termin](std::size_t von, std::size_t bis) {
        return ganzzahl(text::zeichen(termin, von, bis));
    };
    if (const auto jahr = teil(1, 4)) {
        Kalender.setYear(*jahr);
    }
    if (const auto monat = teil(5, 6)) {
        Kalender.setMonth(*monat);
    }
    if (const auto tag = teil(7, 8)) {
        Kalender.setDay(*tag);
    }
    // The year and month controls are set from the calendar and not from the text, so they show
    // the date it really holds, even if a part of the text was no number.
    const tk::MonthCalendar::Date d = Kalender.date();
    UpDownJahr.setPosition(d.year);
    MonatComboBox.setItemIndex(d.month - 1);
    if (const auto stunde = teil(9, 10)) {
        StundenUpDown.setPosition(*stunde);
    }
    if (const auto minute = teil(11, 12)) {
        MinutenUpDown.setPosition(*minute);
    }
    if (const auto sekunde = teil(13, 14)) {
        SekundenUpDown.setPosition(*sekunde);
    }
}

std::string TDatumForm::termin() const {
    // The date comes from the calendar alone, so a year spinner standing at 0 does not reach the
    // result.
    const tk::MonthCalendar::Date d = Kalender.date();
    return terminText(d.year, d.month, d.day, StundenUpDown.position(), MinutenUpDown.position(),
                      SekundenUpDown.position());
}

// The spinner's range begins at 0; stepping down from 1 to 0 leaves the calendar in year 1.
void TDatumForm::UpDownJahrClick() {
    // Year 0 does not exist in the calendar.
    if (UpDownJahr.position() >= 1) {
        Kalender.setYear(UpDownJahr.position());
    }
}

void TDatumForm::MonatComboBoxClick() {
    // A negative index means that no month is selected. Indexes count from 0 and calendar months
    // from 1, so März at index 2 sets month 3.
    if (MonatComboBox.itemIndex() >= 0) {
        Kalender.setMonth(MonatComboBox.itemIndex() + 1);
    }
}

void TDatumForm::CancelButtonClick() {
    hide();
}

} // namespace vantiro
