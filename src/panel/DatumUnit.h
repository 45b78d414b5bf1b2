#pragma once
// The date and time of the automatic start or stop: a calendar for the day, spinners for the
// year and the time of day.

#include "text/Cp1252.h"
#include "toolkit/Form.h"

#include <string>

namespace vantiro {

class TDatumForm : public tk::Form {
public:
    TDatumForm();
    void FormCreate();

    // The dialog filled from a schedule time YYYYMMDDhhmmss: the calendar's year, month and day
    // one after another (through dates that may not exist), then the spinners from the
    // calendar and the time. A part that is no number leaves its control as it was.
    void fuellen(const std::string& termin);
    // The 14-character schedule time of the calendar's day and the spinners' time of day.
    std::string termin() const;

    void UpDownJahrClick();
    void MonatComboBoxClick();
    void CancelButtonClick();

    // clang-format off
    tk::Edit JahrEdit{*this, "JahrEdit", {16, 14, 49, 21}};
    tk::UpDown UpDownJahr{*this, "UpDownJahr", {65, 14, 16, 21}, JahrEdit, 0, 3000, 2000};
    tk::ComboBox MonatComboBox{*this, "MonatComboBox", {96, 14, 137, 21}, tk::ComboBox::Style::DropDownList};
    tk::MonthCalendar Kalender{*this, "Kalender", {16, 46, 217, 164}};
    tk::Label UhrzeitLabel{*this, "UhrzeitLabel", {16, 227, 44, 15}, "Uhrzeit"};
    tk::Edit StundeEdit{*this, "StundeEdit", {66, 224, 29, 21}};
    tk::UpDown StundenUpDown{*this, "StundenUpDown", {95, 224, 16, 21}, StundeEdit, 0, 23, 0};
    tk::Edit MinutenEdit{*this, "MinutenEdit", {127, 224, 29, 21}};
    tk::UpDown MinutenUpDown{*this, "MinutenUpDown", {156, 224, 16, 21}, MinutenEdit, 0, 59, 0};
    tk::Edit SekundenEdit{*this, "SekundenEdit", {188, 224, 29, 21}};
    tk::UpDown SekundenUpDown{*this, "SekundenUpDown", {217, 224, 16, 21}, SekundenEdit, 0, 59, 0};
    tk::Button OKButton{*this, "OKButton", {36, 262, 75, 25}, "OK"};
    tk::Button CancelButton{*this, "CancelButton", {138, 262, 75, 25}, "Cancel"};
    // clang-format on
};

// A schedule time YYYYMMDDhhmmss: the year right-aligned in four characters (blank-filled below
// 1000), the other fields as two digits.
std::string terminText(int jahr, int monat, int tag, int stunde, int minute, int sekunde);

} // namespace vantiro
