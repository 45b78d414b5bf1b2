/*
 * Tests the dialog that sets the telescope's date and time. Opening it copies the telescope labels
 * into the fields, and OK checks them from the year down to the second. The first error brings a
 * box and keeps the dialog open; if there is none, the dialog closes and leaves the request
 * DatumZeitSetzen. Nothing is sent by OK itself: the next telescope tick reads the dialog, writes
 * the commands and removes the request.
 */
#include "tests/unit/control/AutomatikFixture.h"

#include "text/Cp1252.h"

namespace vantiro {
namespace {

using text::cp;

// Stands for a connected telescope that has reported its date, time and zone. The link comes first
// because the menu item is disabled without it, and the three labels are what the dialog copies
// when it opens.
struct ZeitDialog : AutomatikFixture {
    void SetUp() override {
        AutomatikFixture::SetUp();
        verbunden();
        p->DatumLabel.setText("21.06.2001");
        p->ZeitLabel.setText("14:05:09");
        p->ZoneLabel.setText("UT -05");
    }
    bool angefordert() const { return V().TeleskopAuftraege.enthaelt(Auftrag::DatumZeitSetzen); }
    // "OK" with these fields: the error shown, or "" when the dialog closed with the request set.
    std::string ok(const char* jahr, const char* monat, const char* tag, const char* h = "12",
                   const char* m = "00", const char* s = "00", const char* zone = "MEZ") {
        // The click must come before the fields are set, because opening fills them again from the
        // labels and would undo the values under test.
        p->DatumUhrzeitTeleskop1.click();
        TDatumUhrzeitForm& d = zeit();
        d.JahrEdit.setText(jahr);
        d.MonatEdit.setText(monat);
        d.TagEdit.setText(tag);
        d.StundenEdit.setText(h);
        d.MinutenEdit.setText(m);
        d.SekundenEdit.setText(s);
        d.ZoneEdit.setText(zone);
        // Old boxes and requests are removed just before OK, so what is found afterwards comes
        // from this click alone, also when the helper runs in a loop.
        platform.boxes.clear();
        V().TeleskopAuftraege.alleLoeschen();
        d.OKButton.click();
        const auto fehler = errorBoxes();
        // Each call also checks the rule that ties the outcomes together: an error leaves the
        // dialog open with no request, success closes it with the request set.
        EXPECT_EQ(d.visible(), !fehler.empty());
        EXPECT_EQ(angefordert(), fehler.empty());
        return fehler.empty() ? "" : fehler.front();
    }
};

TEST_F(ZeitDialog, LooksAsItShould) {
    TDatumUhrzeitForm& d = zeit();
    EXPECT_EQ(d.caption(), "Datum und Uhrzeit des Teleskops einstellen");
    EXPECT_FALSE(d.hasCloseBox());
    EXPECT_EQ(d.JahrEdit.maxLength(), 4);
    EXPECT_EQ(d.MonatEdit.maxLength(), 2);
    EXPECT_EQ(d.TagEdit.maxLength(), 2);
    EXPECT_EQ(d.StundenEdit.maxLength(), 2);
    EXPECT_EQ(d.MinutenEdit.maxLength(), 2);
    EXPECT_EQ(d.SekundenEdit.maxLength(), 2);
    EXPECT_EQ(d.ZoneEdit.maxLength(), 0);
    EXPECT_EQ(d.DatumCheckBox.text(), "Systemdatum benutzen");
    EXPECT_EQ(d.UhrzeitCheckBox.text(), "Systemuhrzeit benutzen");
    EXPECT_FALSE(d.DatumCheckBox.checked());
    EXPECT_FALSE(d.UhrzeitCheckBox.checked());
}

TEST_F(ZeitDialog, FilledFromWhatTheTelescopeShows) {
    TDatumUhrzeitForm& d = zeit();
    // A tick set before the opening has to survive it, and the date fields are still filled from
    // the telescope labels although the PC's date is chosen.
    d.DatumCheckBox.setChecked(true);
    p->DatumUhrzeitTeleskop1.click();
    EXPECT_TRUE(d.visible());
    EXPECT_EQ(zeitFelder(),
              (std::vector<std::string>{"2001", "06", "21", "14", "05", "09", "UT -05"}));
    EXPECT_TRUE(d.DatumCheckBox.checked()); // boxes are kept
    // What was typed last time is lost at the next opening.
    d.JahrEdit.setText("1999");
    // Cancel leaves no request, and the year typed before it does not come back: the next opening
    // shows 2001 from the label.
    d.CancelButton.click();
    EXPECT_FALSE(d.visible());
    EXPECT_FALSE(angefordert());
    p->DatumUhrzeitTeleskop1.click();
    EXPECT_EQ(d.JahrEdit.text(), "2001");
}

TEST_F(ZeitDialog, MenuIsClosedWhileTheLinkIs) {
    p->DatumUhrzeitTeleskop1.setEnabled(false); // as a disconnect leaves it
    p->DatumUhrzeitTeleskop1.click();
    EXPECT_FALSE(zeit().visible());
}

// The first failing field names the error, in the order year, month, day, hour, minute, second;
// the first row is wrong throughout and reports the year. The day limit depends on month and year,
// so 29 February fails in 1900 and passes in 2000. The upper limits themselves pass, as 24:60:60
// shows. Numbers may carry a sign and a leading blank, and a negative year is taken.
TEST_F(ZeitDialog, ChecksInTheirOrder) {
    const struct {
        const char *jahr, *monat, *tag, *h, *m, *s;
        const char* fehler;
    } faelle[] = {
        {"", "13", "32", "25", "61", "61", "Fehlerhafte Jahresangabe"},
        {"20x1", "06", "21", "12", "0", "0", "Fehlerhafte Jahresangabe"},
        {"2001", "0", "32", "25", "0", "0", "Fehlerhafte Monatsangabe"},
        {"2001", "", "21", "12", "0", "0", "Fehlerhafte Monatsangabe"},
        {"2001", "13", "21", "12", "0", "0", "Fehlerhafte Monatsangabe"},
        {"2001", "06", "0", "25", "0", "0", "Fehlerhafte Tagesangabe"},
        {"2001", "06", "32", "12", "0", "0", "Fehlerhafte Tagesangabe"},
        {"1900", "02", "29", "12", "0", "0", "Fehlerhafte Tagesangabe"},
        // The telescope's calendar is Gregorian for every year, unlike the date conversion's.
        {"1500", "02", "29", "12", "0", "0", "Fehlerhafte Tagesangabe"},
        {"2023", "02", "29", "12", "0", "0", "Fehlerhafte Tagesangabe"},
        {"2024", "04", "31", "12", "0", "0", "Fehlerhafte Tagesangabe"},
        {"2024", "11", "31", "25", "0", "0", "Fehlerhafte Tagesangabe"},
        {"2024", "12", "31", "25", "0", "0", "Fehlerhafte Stundenangabe"},
        {"2024", "12", "31", "-1", "0", "0", "Fehlerhafte Stundenangabe"},
        {"2024", "12", "31", "12", "61", "99", "Fehlerhafte Minutenangabe"},
        {"2024", "12", "31", "12", "0", "61", "Fehlerhafte Sekundenangabe"},
        {"2024", "12", "31", "12", "0", "", "Fehlerhafte Sekundenangabe"},
        {"2000", "02", "29", "12", "0", "0", ""},
        {"2024", "02", "29", "12", "0", "0", ""},
        {"2024", "12", "31", "24", "60", "60", ""},
        {"2024", "1", "1", "0", "0", "0", ""},
        {"-44", "03", "15", " +9", "0", "0", ""}, // any year
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(ok(f.jahr, f.monat, f.tag, f.h, f.m, f.s), f.fehler)
            << f.jahr << "-" << f.monat << "-" << f.tag << " " << f.h << ":" << f.m << ":" << f.s;
    }
}

// The zone is free text to this check: even an empty one closes the dialog and sets the request.
TEST_F(ZeitDialog, ZoneOfAnyFormPasses) {
    for (const char* zone : {"", "MESZ", "UT +05", "irgendwas"}) {
        EXPECT_EQ(ok("2001", "06", "21", "12", "0", "0", zone), "") << zone;
    }
}

// The date box locks the three date fields, the time box locks the time fields and the zone.
// Locking only stops typing: OK still checks the values, so month 13 or hour 99 is refused
// although the PC's own date or time would be used.
TEST_F(ZeitDialog, DisabledFieldsAreCheckedAllTheSame) {
    TDatumUhrzeitForm& d = zeit();
    d.DatumCheckBox.click();
    EXPECT_FALSE(d.JahrEdit.enabled());
    EXPECT_FALSE(d.MonatEdit.enabled());
    EXPECT_FALSE(d.TagEdit.enabled());
    EXPECT_TRUE(d.StundenEdit.enabled());
    EXPECT_EQ(ok("2001", "13", "21"), "Fehlerhafte Monatsangabe");

    d.UhrzeitCheckBox.click();
    EXPECT_FALSE(d.StundenEdit.enabled());
    EXPECT_FALSE(d.MinutenEdit.enabled());
    EXPECT_FALSE(d.SekundenEdit.enabled());
    EXPECT_FALSE(d.ZoneEdit.enabled());
    EXPECT_EQ(ok("2001", "06", "21", "99"), "Fehlerhafte Stundenangabe");

    // A second click on each box unlocks its fields again, even though the last OK failed and the
    // dialog is still open.
    d.DatumCheckBox.click();
    d.UhrzeitCheckBox.click();
    EXPECT_TRUE(d.JahrEdit.enabled());
    EXPECT_TRUE(d.ZoneEdit.enabled());
}

TEST_F(ZeitDialog, TheNextTickSendsWhatTheDialogHolds) {
    // The request is carried out by this timer's tick; with the timer off it would stay pending.
    p->TeleskopTimer.setEnabled(true);
    p->DatumUhrzeitTeleskop1.click();
    TDatumUhrzeitForm& d = zeit();
    d.TagEdit.setText("29");
    d.MonatEdit.setText("02");
    d.JahrEdit.setText("2024");
    // Minutes, seconds and zone are left as opening filled them, so the sent time mixes the typed
    // 23 with 05:09 from the label.
    d.StundenEdit.setText("23");
    d.OKButton.click();
    port.writes.clear();
    platform.advance(std::chrono::milliseconds(500));
    std::vector<std::string> gesendet;
    // The tick also writes its regular queries, so the three setting commands are picked out.
    // Their order, time, zone, date, is part of what is checked.
    for (const auto& w : port.writes) {
        if (w.starts_with("#:SL") || w.starts_with("#:SG") || w.starts_with("#:SC")) {
            gesendet.push_back(w);
        }
    }
    EXPECT_EQ(gesendet,
              (std::vector<std::string>{"#:SL 23:05:09#", "#:SG -05#", "#:SC 02/29/24#"}));
    // The tick must take the request away, or the same time would be sent again on each later
    // tick.
    EXPECT_FALSE(angefordert());
}

// The dialog stays open after an error and keeps what was typed. OK is clicked directly here,
// since going through the menu would refill the fields. With the month corrected, the check runs
// on from the year and now stops at second 77; after that is corrected too, the dialog closes.
TEST_F(ZeitDialog, AfterAFailureOKChecksEverythingAgain) {
    EXPECT_EQ(ok("2001", "13", "21"), "Fehlerhafte Monatsangabe");
    TDatumUhrzeitForm& d = zeit();
    d.MonatEdit.setText("12");
    d.SekundenEdit.setText("77");
    platform.boxes.clear();
    d.OKButton.click();
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Fehlerhafte Sekundenangabe"});
    d.SekundenEdit.setText("7");
    d.OKButton.click();
    EXPECT_FALSE(d.visible());
    EXPECT_TRUE(angefordert());
}

} // namespace
} // namespace vantiro
