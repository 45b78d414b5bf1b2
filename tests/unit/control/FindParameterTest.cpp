/*
 * Follows the search limits between the dialog's fields, the telescope commands and the panel's
 * labels. A scripted port records the writes, gives prepared replies and refuses chosen commands;
 * a test sets fields or replies, runs a handler and compares writes, texts and error boxes.
 * FindParameterSenden carries the dialog's values out, the Field button brings replies into the
 * dialog, and FindParameterLesen brings them into the panel. The two formatting helpers are tested
 * first on their own.
 */
#include "tests/unit/control/LinkFixture.h"

#include "control/FindParameter.h"
#include "panel/FindUnit.h"
#include "text/Cp1252.h"

#include <algorithm>

namespace vantiro {
namespace {

using text::cp;

// The result has a sign, two digits before the point and at least one after it: "9." becomes
// "+09.0", ".5" becomes "+00.5". Further decimals are kept, so "19.75" gives "+19.75". The sign
// comes from the text, so "-0" stays "-00.0" here, while the same entry passed through the dialog
// goes out as "+00.0".
TEST(FindParameterTexte, MagnitudeForm) {
    const struct {
        const char* text;
        const char* gesendet;
    } cases[] = {
        {"5", "+05.0"},      {"-5.5", "-05.5"}, {"9.", "+09.0"}, {"12", "+12.0"}, {"12.5", "+12.5"},
        {"19.75", "+19.75"}, {"+3", "+03.0"},   {"-0", "-00.0"}, {".5", "+00.5"}, {"20", "+20.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(helligkeitsgrenze(c.text), c.gesendet) << c.text;
    }
}

// Zeros fill the left side up to three characters, so an empty text gives "000". Longer text
// passes uncut; likewise the size "45.5" goes out further down with its four characters.
TEST(FindParameterTexte, ThreeCharacters) {
    EXPECT_EQ(dreiZeichen("7"), "007");
    EXPECT_EQ(dreiZeichen("45"), "045");
    EXPECT_EQ(dreiZeichen("999"), "999");
    EXPECT_EQ(dreiZeichen(""), "000");
    EXPECT_EQ(dreiZeichen("1234"), "1234");
}

struct FindTest : SkriptFixture {
    // Bound before the constructor body runs, so the base fixture must have built the dialog by
    // then.
    TFindForm& f = *F().FindForm;
    FindTest() {
        verbinden();
        port.respond("#:LI#", "CNGC1976 SU DNEBMAG 3.9 SZ 66.0'#");
    }
    void felder(const char* hoehe, const char* feld, const char* min, const char* max,
                const char* minSize, const char* maxSize) {
        f.HoeheEdit.setText(hoehe);
        f.FeldgroesseEdit.setText(feld);
        f.MinEdit.setText(min);
        f.MaxEdit.setText(max);
        f.MinSizeEdit.setText(minSize);
        f.MaxSizeEdit.setText(maxSize);
    }
};

// The seven ratings form a ring in the order SU, EX, VG, GD, FR, PR, VP, and each "#:Sq#" moves
// one place on. From VG to SU the way is GD, FR, PR, VP, SU: five writes. An unknown panel text
// and a missing choice both count as VP, so "?" to VG takes three steps and "?" without a choice
// none.
TEST_F(FindTest, SendingTheLimitsStepsTheRatingAround) {
    const struct {
        const char* panel;
        tk::RadioButton TFindForm::*gewuenscht;
        long schritte;
    } cases[] = {
        {"VG", &TFindForm::SURadioButton, 5}, {"SU", &TFindForm::VGRadioButton, 2},
        {"GD", &TFindForm::GDRadioButton, 0}, {"SU", nullptr, 6},
        {"?", &TFindForm::VGRadioButton, 3},  {"?", nullptr, 0},
        {"VP", &TFindForm::SURadioButton, 1}, {"EX", &TFindForm::SURadioButton, 6},
    };
    f.GCheckBox.setChecked(true);
    // The minimum 12 lies above the maximum -5.5. OK is not clicked in this test, and sending does
    // not compare the two limits.
    felder("5", "7", "12", "-5.5", "45", "200");
    for (const auto& c : cases) {
        p->FBetterLabel.setText(c.panel);
        // Clears the choice of the previous row; otherwise the rows without a wanted rating would
        // still find a button set.
        for (auto* r : {&f.SURadioButton, &f.EXRadioButton, &f.VGRadioButton, &f.GDRadioButton,
                        &f.FRRadioButton, &f.PRRadioButton, &f.VPRadioButton}) {
            r->setChecked(false);
        }
        if (c.gewuenscht != nullptr) {
            (f.*c.gewuenscht).setChecked(true);
        }
        // Discards what was written so far, so the count below covers a single sending.
        neueWrites();
        ASSERT_TRUE(FindParameterSenden(*p));
        const auto w = neueWrites();
        EXPECT_EQ(std::count(w.begin(), w.end(), "#:Sq#"), c.schritte) << c.panel;
        // With the steps filtered out, the limits can be compared as one fixed sequence in every
        // row. Where the steps stand among them is left open.
        std::vector<std::string> ohneSq;
        std::copy_if(w.begin(), w.end(), std::back_inserter(ohneSq),
                     [](const std::string& s) { return s != "#:Sq#"; });
        EXPECT_EQ(ohneSq,
                  (std::vector<std::string>{"#:Sy Gpdco#", "#:Sh 05#", "#:SF 007#", "#:Sf +12.0#",
                                            "#:Sb -05.5#", "#:Sl 045#", "#:Ss 200#"}))
            << c.panel;
    }
}

// The checks take whole numbers in hexadecimal and decimals with an exponent or a sign; the
// telescope reads digits only. Each limit goes out as the number the check took, in the field's
// form. One field at a time, the others as in the first row.
TEST_F(FindTest, LimitsGoOutAsTheNumberTheCheckTook) {
    // Each row names its field by member pointer, so one loop serves all six edits. "$3E7" is
    // 3*256 + 14*16 + 7 = 999 and goes out as "999"; "15e-1" is 1.5 and goes out as "+01.5".
    const struct {
        tk::Edit TFindForm::*feld;
        const char* text;
        const char* befehl;
    } cases[] = {
        {&TFindForm::HoeheEdit, "5", "#:Sh 05#"},
        {&TFindForm::HoeheEdit, "$1F", "#:Sh 31#"},
        {&TFindForm::HoeheEdit, "0x10", "#:Sh 16#"},
        {&TFindForm::HoeheEdit, "x5A", "#:Sh 90#"},
        {&TFindForm::HoeheEdit, "+5", "#:Sh 05#"},
        {&TFindForm::HoeheEdit, " 7", "#:Sh 07#"},
        {&TFindForm::HoeheEdit, "-0", "#:Sh 00#"},
        {&TFindForm::HoeheEdit, "0", "#:Sh 00#"},
        {&TFindForm::HoeheEdit, "90", "#:Sh 90#"},
        {&TFindForm::FeldgroesseEdit, "7", "#:SF 007#"},
        {&TFindForm::FeldgroesseEdit, "0x10", "#:SF 016#"},
        {&TFindForm::FeldgroesseEdit, "$3E7", "#:SF 999#"},
        {&TFindForm::FeldgroesseEdit, "+45", "#:SF 045#"},
        {&TFindForm::FeldgroesseEdit, "0", "#:SF 000#"},
        {&TFindForm::MaxEdit, "-5.5", "#:Sb -05.5#"},
        {&TFindForm::MaxEdit, "1e1", "#:Sb +10.0#"},
        {&TFindForm::MaxEdit, "2E+1", "#:Sb +20.0#"},
        {&TFindForm::MaxEdit, "15e-1", "#:Sb +01.5#"},
        {&TFindForm::MaxEdit, "+12", "#:Sb +12.0#"},
        {&TFindForm::MaxEdit, " 19.5", "#:Sb +19.5#"},
        {&TFindForm::MaxEdit, "19.75", "#:Sb +19.75#"},
        {&TFindForm::MaxEdit, "20.", "#:Sb +20.0#"},
        {&TFindForm::MinEdit, "-55e-1", "#:Sf -05.5#"},
        {&TFindForm::MinEdit, "-5.5", "#:Sf -05.5#"},
        {&TFindForm::MinEdit, "-0", "#:Sf +00.0#"},
        {&TFindForm::MinEdit, ".5", "#:Sf +00.5#"},
        {&TFindForm::MinEdit, "12", "#:Sf +12.0#"},
        {&TFindForm::MinSizeEdit, "1e1", "#:Sl 010#"},
        {&TFindForm::MinSizeEdit, "+45", "#:Sl 045#"},
        {&TFindForm::MinSizeEdit, "0", "#:Sl 000#"},
        {&TFindForm::MinSizeEdit, "-0", "#:Sl 000#"},
        {&TFindForm::MaxSizeEdit, "999", "#:Ss 999#"},
        {&TFindForm::MaxSizeEdit, "1e2", "#:Ss 100#"},
        {&TFindForm::MaxSizeEdit, "2.5E2", "#:Ss 250#"},
        {&TFindForm::MaxSizeEdit, "45.5", "#:Ss 45.5#"},
    };
    f.GCheckBox.setChecked(true);
    for (const auto& c : cases) {
        // Refilling every field removes the text of the previous row. With these values each
        // minimum stays at or below its maximum in every row.
        felder("5", "7", "-5.5", "20", "0", "999");
        (f.*c.feld).setText(c.text);
        platform.boxes.clear();
        // OK runs the checks on the texts; the empty list of error boxes below shows that the row
        // was accepted before anything is sent.
        f.OKButton.click();
        ASSERT_EQ(errorBoxes(), std::vector<std::string>{}) << c.text;
        neueWrites();
        ASSERT_TRUE(FindParameterSenden(*p));
        const auto w = neueWrites();
        // The first five characters are the command with its blank, such as "#:Sh ". Case matters
        // in the search: "#:SF " and "#:Sf " are different limits.
        const std::string art = std::string(c.befehl).substr(0, 5);
        const auto gesendet = std::find_if(
            w.begin(), w.end(), [&](const std::string& x) { return x.starts_with(art); });
        ASSERT_NE(gesendet, w.end()) << c.text;
        EXPECT_EQ(*gesendet, c.befehl) << c.text;
    }
}

// The five letters keep their places G, P, D, C, O; a ticked box gives the capital and an unticked
// one the small letter. P, D and C ticked therefore give "gPDCo".
TEST_F(FindTest, TypeTextsFromTheTickBoxes) {
    const struct {
        std::vector<tk::CheckBox TFindForm::*> boxen;
        const char* befehl;
    } cases[] = {
        {{&TFindForm::GCheckBox, &TFindForm::OCheckBox}, "#:Sy GpdcO#"},
        {{&TFindForm::PCheckBox, &TFindForm::DCheckBox, &TFindForm::CCheckBox}, "#:Sy gPDCo#"},
        {{}, "#:Sy gpdco#"},
    };
    for (const auto& c : cases) {
        for (auto* b : {&f.GCheckBox, &f.PCheckBox, &f.DCheckBox, &f.CCheckBox, &f.OCheckBox}) {
            b->setChecked(false);
        }
        for (auto b : c.boxen) {
            (f.*b).setChecked(true);
        }
        neueWrites();
        FindParameterSenden(*p);
        // The type is the first write of a sending, so the limit fields need no values here.
        EXPECT_EQ(neueWrites().front(), c.befehl);
    }
}

// A refused command is missing from the recorded writes. The list therefore ends with the height,
// the last command before the refused field size, and a single box reports the failure.
TEST_F(FindTest, AFailedWriteSendsNoFurtherLimits) {
    felder("5", "7", "12", "-5.5", "45", "200");
    port.refused = {"#:SF 007#"};
    EXPECT_FALSE(FindParameterSenden(*p));
    EXPECT_EQ(port.writes, (std::vector<std::string>{"#:Sy gpdco#", "#:Sh 05#"}));
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Kommunikationsfehler"});
}

// Each reply is stripped of its unit and closing "#", while sign and leading zeros stay: "010'#"
// becomes "010". "#:Gf#" fills the minimum and "#:Gb#" the maximum, matching "#:Sf" and "#:Sb"
// when sending.
TEST_F(FindTest, FieldFillsTheDialogWithTheTelescopesLimits) {
    port.respond("#:Gy#", "GpDcO#");
    port.respond("#:Gq#", "FR#");
    port.respond("#:Gh#", "15\xDF#");
    port.respond("#:Gf#", "+14.0#");
    port.respond("#:Gb#", "-02.5#");
    port.respond("#:Gl#", "010'#");
    port.respond("#:Gs#", "120'#");
    port.respond("#:GF#", "030#");
    p->FieldButton.click();
    EXPECT_EQ(port.writes, (std::vector<std::string>{"#:Gy#", "#:Gq#", "#:Gh#", "#:Gf#", "#:Gb#",
                                                     "#:Gl#", "#:Gs#", "#:GF#"}));
    EXPECT_TRUE(f.visible());
    // In the order of the reply "GpDcO": capitals tick, small letters untick.
    const std::vector<bool> typen = {f.GCheckBox.checked(), f.PCheckBox.checked(),
                                     f.DCheckBox.checked(), f.CCheckBox.checked(),
                                     f.OCheckBox.checked()};
    EXPECT_EQ(typen, (std::vector<bool>{true, false, true, false, true}));
    EXPECT_TRUE(f.FRRadioButton.checked());
    EXPECT_EQ(f.HoeheEdit.text(), "15");
    EXPECT_EQ(f.MinEdit.text(), "+14.0");
    EXPECT_EQ(f.MaxEdit.text(), "-02.5");
    EXPECT_EQ(f.MinSizeEdit.text(), "010");
    EXPECT_EQ(f.MaxSizeEdit.text(), "120");
    EXPECT_EQ(f.FeldgroesseEdit.text(), "030");

    // A short type reply leaves the missing positions unticked; an unknown rating keeps the
    // dialog's choice.
    f.hide();
    port.respond("#:Gy#", "GP#");
    port.respond("#:Gq#", "XX#");
    p->FieldButton.click();
    EXPECT_TRUE(f.GCheckBox.checked());
    EXPECT_TRUE(f.PCheckBox.checked());
    EXPECT_FALSE(f.DCheckBox.checked());
    EXPECT_FALSE(f.OCheckBox.checked());
    EXPECT_TRUE(f.FRRadioButton.checked());
}

// The refused request is the fourth. Replies are put into the dialog as they arrive, so the types
// from the first one are already there when the handler gives up.
TEST_F(FindTest, FieldWhoseWriteFailsShowsNoDialog) {
    port.respond("#:Gy#", "GPDCO#");
    port.refused = {"#:Gf#"};
    p->FieldButton.click();
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Kommunikationsfehler"});
    EXPECT_FALSE(f.visible());
    EXPECT_TRUE(f.OCheckBox.checked()); // filled so far: kept
}

TEST_F(FindTest, NextAndPreviousStepAndShowTheMatch) {
    p->NextButton.click();
    EXPECT_EQ(neueWrites(), (std::vector<std::string>{"#:LN#", "#:LI#", "#:Gr#", "#:Gd#"}));
    // The first nine characters of the object reply prepared in the constructor, including the
    // blank after the number.
    EXPECT_EQ(p->ObjektNameLabel.text(), "CNGC1976 ");
    p->PreviousButton.click();
    EXPECT_EQ(neueWrites(), (std::vector<std::string>{"#:LB#", "#:LI#", "#:Gr#", "#:Gd#"}));
    port.refused = {"#:LN#"};
    p->NextButton.click();
    EXPECT_TRUE(neueWrites().empty()); // no object information after the failed step
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Kommunikationsfehler"});
}

// The replies are taken by position, so the "#" of a short type reply shows in the label. Likewise
// a one-digit height brings its own degree byte along before the mark is added; "15\xDF#" would
// give the two digits and the mark.
TEST_F(FindTest, ReadingTheLimitsAddsTheirMarks) {
    port.respond("#:Gy#", "GPD#");
    port.respond("#:Gh#", "5\xDF#");
    port.respond("#:GF#", "");
    ASSERT_TRUE(FindParameterLesen(*p));
    EXPECT_EQ(p->FTypLabel.text(), "GPD#");
    EXPECT_EQ(p->FHigherLabel.text(), "5\xDF" + cp("°")); // characters 1-2 of the reply
    // An empty reply leaves just the minute mark.
    EXPECT_EQ(p->FRadiusLabel.text(), "'");
}

} // namespace
} // namespace vantiro
