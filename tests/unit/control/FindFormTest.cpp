// The find dialog's "OK": its checks in order with their boundary values, and what it sets.

#include "ZieleFixture.h"

#include "panel/FindUnit.h"
#include "text/Cp1252.h"

namespace vantiro {
namespace {

using text::cp;

// Each test gets a fresh fixture, so the fields one test fills are not carried into the next.
struct FindFormTest : ZieleFixture {
    // Bound while the fixture is being constructed, before SetUp, so the program and its dialog
    // must already exist once the base class is built.
    TFindForm& d = *F().FindForm;

    // Fields that pass every check: Galaxien, magnitudes -5.5 to 20, sizes 0 to 999,
    // altitude 90, field size 999.
    void gueltigFuellen() {
        // Writes all six fields each time, so it also wipes out the bad value an earlier case left
        // behind. The other type boxes are not touched.
        d.GCheckBox.setChecked(true);
        d.MaxEdit.setText("20");
        d.MinEdit.setText("-5.5");
        d.MaxSizeEdit.setText("999");
        d.MinSizeEdit.setText("0");
        d.HoeheEdit.setText("90");
        d.FeldgroesseEdit.setText("999");
    }
};

TEST_F(FindFormTest, TheDialogStartsEmptyWithFieldsOfFiveCharacters) {
    EXPECT_EQ(d.caption(), "Find-Parameter");
    EXPECT_TRUE(d.stayOnTop());
    EXPECT_FALSE(d.visible());
    for (const tk::Edit* e : {&d.MaxEdit, &d.MinEdit, &d.MaxSizeEdit, &d.MinSizeEdit, &d.HoeheEdit,
                              &d.FeldgroesseEdit}) {
        EXPECT_EQ(e->maxLength(), 5) << e->name();
        EXPECT_EQ(e->text(), "") << e->name();
    }
    // The casts here and below rely on the groups holding nothing but check boxes and radio
    // buttons respectively. A control of another kind placed in one of them would make its cast
    // invalid.
    for (const tk::Control* c : d.TypGroupBox.children()) {
        EXPECT_FALSE(static_cast<const tk::CheckBox*>(c)->checked()) << c->name();
    }
    for (const tk::Control* c : d.RatingGroupBox.children()) {
        EXPECT_FALSE(static_cast<const tk::RadioButton*>(c)->checked()) << c->name();
    }
}

// Each row spoils or moves one field of an otherwise valid set, so the message can only come from
// that field. Magnitudes run from -5.5 to 20 and sizes from 0 to 999, limits included. Altitude
// and field size take whole numbers only, so "5.0" and "7 " fail.
TEST_F(FindFormTest, OkChecksTheFieldsInOrder) {
    using Feld = tk::Edit TFindForm::*;
    // "1e9" is a readable number but too large, while "2e1" is 20 and passes. Neighbouring
    // single-precision values near 20 lie about 0.000002 apart, so 20.0000001 rounds to exactly 20
    // and is still within the limit.
    const struct {
        Feld feld; // nullptr: no type ticked
        const char* text;
        const char* meldung; // nullptr: accepted
    } faelle[] = {
        {nullptr, "", "Kein Objekttyp ausgewählt"},
        {&TFindForm::MaxEdit, "20.1", "Fehlerhafte Maximalhelligkeit"},
        {&TFindForm::MaxEdit, "-5.6", "Fehlerhafte Maximalhelligkeit"},
        {&TFindForm::MaxEdit, "", "Fehlerhafte Maximalhelligkeit"},
        {&TFindForm::MaxEdit, "12,5", "Fehlerhafte Maximalhelligkeit"},
        {&TFindForm::MaxEdit, "1e9", "Fehlerhafte Maximalhelligkeit"},
        {&TFindForm::MaxEdit, "1e99", "Fehlerhafte Maximalhelligkeit"}, // beyond single precision
        {&TFindForm::MaxEdit, "5", nullptr},
        {&TFindForm::MaxEdit, "9.", nullptr},
        {&TFindForm::MaxEdit, "19.75", nullptr},
        {&TFindForm::MaxEdit, "2e1", nullptr},
        {&TFindForm::MaxEdit, "20.0000001", nullptr}, // 20 in single precision
        {&TFindForm::MinEdit, "20.1", "Fehlerhafte Minimalhelligkeit"},
        {&TFindForm::MinEdit, "-5.6", "Fehlerhafte Minimalhelligkeit"},
        {&TFindForm::MinEdit, "abc", "Fehlerhafte Minimalhelligkeit"},
        {&TFindForm::MinEdit, "20", nullptr}, // equal to the maximum
        {&TFindForm::MaxSizeEdit, "1000", "Fehlerhafte Maximalgröße"},
        {&TFindForm::MaxSizeEdit, "-1", "Fehlerhafte Maximalgröße"},
        {&TFindForm::MaxSizeEdit, "", "Fehlerhafte Maximalgröße"},
        {&TFindForm::MaxSizeEdit, "0", nullptr},
        {&TFindForm::MinSizeEdit, "1000", "Fehlerhafte Minimalgröße"},
        {&TFindForm::MinSizeEdit, "-0.1", "Fehlerhafte Minimalgröße"},
        {&TFindForm::MinSizeEdit, "999", nullptr},
        {&TFindForm::MinSizeEdit, "45.5", nullptr},
        {&TFindForm::HoeheEdit, "91", "Fehlerhafte Höhenangabe"},
        {&TFindForm::HoeheEdit, "-1", "Fehlerhafte Höhenangabe"},
        {&TFindForm::HoeheEdit, "5.0", "Fehlerhafte Höhenangabe"},
        {&TFindForm::HoeheEdit, "", "Fehlerhafte Höhenangabe"},
        {&TFindForm::HoeheEdit, "0", nullptr},
        {&TFindForm::HoeheEdit, "5", nullptr},
        {&TFindForm::FeldgroesseEdit, "1000", "Fehlerhafte Feldgröße"},
        {&TFindForm::FeldgroesseEdit, "-1", "Fehlerhafte Feldgröße"},
        {&TFindForm::FeldgroesseEdit, "7 ", "Fehlerhafte Feldgröße"},
        {&TFindForm::FeldgroesseEdit, "", "Fehlerhafte Feldgröße"},
        {&TFindForm::FeldgroesseEdit, "0", nullptr},
        {&TFindForm::FeldgroesseEdit, "7", nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        gueltigFuellen();
        if (f.feld == nullptr) {
            // The Galaxien box is the only one ticked in this test, so clearing it leaves no type
            // at all.
            d.GCheckBox.setChecked(false);
        } else {
            (d.*f.feld).setText(f.text);
        }
        // Orders and boxes of the row before are dropped. Without this an order queued by an
        // accepted row would still be there when the next row expects an empty queue.
        V().TeleskopAuftraege.alleLoeschen();
        platform.boxes.clear();
        d.show();
        d.OKButton.click();
        if (f.meldung == nullptr) {
            EXPECT_TRUE(errorBoxes().empty());
            EXPECT_FALSE(d.visible());
            // An accepted "OK" closes the dialog and only queues the order. A refused one leaves
            // the dialog open for correction and queues nothing.
            EXPECT_TRUE(V().TeleskopAuftraege.enthaelt(Auftrag::FindParameterSetzen));
        } else {
            EXPECT_EQ(errorBoxes(), Befehle{cp(f.meldung)});
            EXPECT_TRUE(d.visible());
            EXPECT_TRUE(V().TeleskopAuftraege.leer());
        }
    }
    EXPECT_TRUE(port.writes.empty()); // the tick sends the limits, not "OK"
}

// Each value is within its own limits here, so only the comparison of the two can fail. Equal
// values are allowed: 12.5 with 12.5 passes, 12 with 11.9 does not.
TEST_F(FindFormTest, TheWindowsMustNotCross) {
    const struct {
        const char* min;
        const char* max;
        const char* meldung;
    } helligkeit[] =
        {
            {"12", "11.9", "Minimalhelligkeit übersteigt Maximalhelligkeit"},
            {"20", "-5.5", "Minimalhelligkeit übersteigt Maximalhelligkeit"},
            {"12.5", "12.5", nullptr},
        },
      groesse[] = {
          {"500", "400", "Minimale Größe übersteigt als maximale Größe"},
          {"0.5", "0", "Minimale Größe übersteigt als maximale Größe"},
          {"999", "999", nullptr},
      };
    // The braced list needs entries of one type, and the length of an array is part of its type.
    // Both tables must therefore keep the same number of rows, or this no longer compiles.
    for (const auto& [faelle, minFeld, maxFeld] :
         {std::tuple{&helligkeit, &TFindForm::MinEdit, &TFindForm::MaxEdit},
          std::tuple{&groesse, &TFindForm::MinSizeEdit, &TFindForm::MaxSizeEdit}}) {
        for (const auto& f : *faelle) {
            SCOPED_TRACE(std::string(f.min) + " / " + f.max);
            gueltigFuellen();
            (d.*minFeld).setText(f.min);
            (d.*maxFeld).setText(f.max);
            platform.boxes.clear();
            // Asks the check directly, without showing the dialog or pressing "OK". It returns the
            // message, or no value when the fields pass.
            EXPECT_EQ(d.pruefen(), f.meldung ? std::optional(cp(f.meldung)) : std::nullopt);
        }
    }
}

// The fields are put right one at a time, and each "OK" gets one check further. With maximum 10
// the minimum "x" is unreadable, 11 crosses the maximum, and 10 passes, so the empty size field is
// next. The magnitudes are thus compared with each other before the sizes are looked at.
TEST_F(FindFormTest, TheFirstFailingCheckIsTheOnlyMessage) {
    d.OKButton.click(); // no type and every field empty: the types are looked at first
    EXPECT_EQ(errorBoxes(), Befehle{cp("Kein Objekttyp ausgewählt")});
    platform.boxes.clear();
    d.GCheckBox.setChecked(true);
    d.MinEdit.setText("x"); // every field after the type fails
    d.OKButton.click();
    EXPECT_EQ(errorBoxes(), Befehle{"Fehlerhafte Maximalhelligkeit"});
    d.MaxEdit.setText("10");
    d.OKButton.click();
    d.MinEdit.setText("11");
    d.OKButton.click();
    d.MinEdit.setText("10");
    d.OKButton.click();
    // The boxes were last cleared before the first of these four clicks, so the list holds one
    // message for each click, in order.
    EXPECT_EQ(errorBoxes(),
              (Befehle{"Fehlerhafte Maximalhelligkeit", "Fehlerhafte Minimalhelligkeit",
                       cp("Minimalhelligkeit übersteigt Maximalhelligkeit"),
                       cp("Fehlerhafte Maximalgröße")}));
}

// The box filled in as valid is cleared first and each box is cleared again after its turn, so
// exactly one type is ticked at a time. No rating is chosen anywhere here, and the check passes
// without it.
TEST_F(FindFormTest, AnyTypeAloneIsEnoughAndTheRatingIsNotChecked) {
    for (tk::Control* c : d.TypGroupBox.children()) {
        gueltigFuellen();
        d.GCheckBox.setChecked(false);
        auto& box = static_cast<tk::CheckBox&>(*c);
        box.setChecked(true);
        EXPECT_EQ(d.pruefen(), std::nullopt) << c->name();
        box.setChecked(false);
    }
}

// The fields are valid, so it is the button and not a failed check that keeps the queue empty.
TEST_F(FindFormTest, CancelHidesAndSetsNothing) {
    gueltigFuellen();
    d.show();
    d.CancelButton.click();
    EXPECT_FALSE(d.visible());
    EXPECT_TRUE(V().TeleskopAuftraege.leer());
    EXPECT_EQ(d.HoeheEdit.text(), "90"); // kept for the next opening
}

} // namespace
} // namespace vantiro
