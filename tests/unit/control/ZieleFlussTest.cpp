// Choosing a target and driving by hand as a user does it, against the simulated telescope: the
// click, the dialog, the next tick's commands, the object group and the goto.

#include "tests/unit/control/LinkFixture.h"

#include "panel/FindUnit.h"
#include "panel/PlanetenUnit.h"
#include "panel/RektDeklUnit.h"
#include "panel/SternauswahlUnit.h"
#include "panel/WarnungsUnit.h"

#include <algorithm>

namespace vantiro {
namespace {

using namespace std::chrono_literals;
using Befehle = std::vector<std::string>;

// Each test starts connected and with an empty command list, so what neueBefehle() returns later
// comes from the test's own clicks and ticks.
struct ZieleFlussTest : SimFixture {
    ZieleFlussTest() {
        p->aufbauen1.click();
        EXPECT_TRUE(V().TeleskopVerbunden);
        platform.advance(500ms); // the first ticks, the count box of the system tick among them
        neueBefehle();
    }
    // The commands of the next tick after its status poll.
    Befehle auftragsBefehle() {
        // 500 ms is one panel tick. Commands that a click sent directly and a test did not collect
        // would come before the poll and fail the ":GT#" check below.
        platform.advance(500ms);
        Befehle b = neueBefehle();
        EXPECT_GE(b.size(), 8U);
        EXPECT_EQ(b.at(0), ":GT#");
        // The status poll is eight commands. EXPECT_GE does not end the function, so the min keeps
        // the iterator in range: with five commands it gives begin + 5, the end, and an empty
        // list.
        return {b.begin() + std::min<std::ptrdiff_t>(8, std::ssize(b)), b.end()};
    }
};

TEST_F(ZieleFlussTest, Messier31IsDescribedAndGoneTo) {
    // The answer must be in place before the click, because the click opens the input box that
    // takes it.
    platform.inputAnswers = {"31"};
    p->MessierButton.click();
    EXPECT_TRUE(neueBefehle().empty()); // the button itself sends nothing
    EXPECT_EQ(auftragsBefehle(), (Befehle{":LM 031#", ":LI#", ":Gr#", ":Gd#"}));
    EXPECT_EQ(p->ObjektNameLabel.text(), "   M31   ");
    EXPECT_EQ(p->TypLabel.text(), "GAL ");
    EXPECT_EQ(p->ORektLabel.text().substr(0, 4), "00h ");
    EXPECT_EQ(p->ODeklLabel.text().substr(0, 4), "+41\xB0");
    // The telescope must not already point at M31, or the equal labels after the slew would prove
    // nothing.
    EXPECT_NE(p->RektLabel.text().substr(0, 7), p->ORektLabel.text().substr(0, 7));

    p->GotoButton.click();
    EXPECT_EQ(neueBefehle(), Befehle{":MS#"});
    EXPECT_TRUE(errorBoxes().empty());
    // Two clocks are moved: this one lets the simulated slew finish, the platform's then runs the
    // tick that reads the new position into the labels. In the other order the labels would show a
    // position from before the slew's end.
    uhr->advance(60s); // the slew in the telescope's time
    platform.advance(500ms);
    // Seven characters of right ascension ("05h 30'") and eight of declination ("+80\xB0 15'")
    // reach to the minutes; seconds are left out of the comparison.
    EXPECT_EQ(p->RektLabel.text().substr(0, 7), p->ORektLabel.text().substr(0, 7));
    EXPECT_EQ(p->DeklLabel.text().substr(0, 8), p->ODeklLabel.text().substr(0, 8));
}

TEST_F(ZieleFlussTest, StarPlanetAndCngcSelectTheTelescopesObjects) {
    p->StarButton.click();
    // The list counts from 0 and the telescope's stars from 1, so entry 350 is star 351.
    F().SternauswahlForm->SternComboBox.select(350);
    F().SternauswahlForm->OKButton.click();
    EXPECT_EQ(auftragsBefehle(), (Befehle{":LS 351#", ":LI#", ":Gr#", ":Gd#"}));
    EXPECT_EQ(p->ObjektNameLabel.text(), "STAR351  ");

    p->PlanetButton.click();
    F().PlanetenForm->JupiterRadioButton.click();
    F().PlanetenForm->OKButton.click();
    // A planet goes out through the star command as well, but with four digits and no blank,
    // unlike ":LS 351#".
    EXPECT_EQ(auftragsBefehle(), (Befehle{":LS0905#", ":LI#", ":Gr#", ":Gd#"}));
    EXPECT_EQ(p->ObjektNameLabel.text(), " JUPITER ");

    platform.inputAnswers = {"1976"};
    p->CNGCButton.click();
    EXPECT_EQ(auftragsBefehle(), (Befehle{":LC 1976#", ":LI#", ":Gr#", ":Gd#"}));
    EXPECT_EQ(p->ObjektNameLabel.text(), "CNGC1976 ");
    EXPECT_EQ(p->ODeklLabel.text().substr(0, 3), "-05");
    EXPECT_TRUE(errorBoxes().empty());
}

TEST_F(ZieleFlussTest, TypedCoordinatesGoToTheTelescopeAndSlewAtOnce) {
    p->KoordButton.click();
    TRektDeklForm& d = *F().RektDeklForm;
    d.RAHEdit.setText("5");
    d.RAMEdit.setText("30");
    d.RASEdit.setText("1");
    d.DKGEdit.setText("80");
    d.DKMEdit.setText("15");
    d.DKSEdit.setText("0");
    d.OKButton.click();
    // Single digits are padded to two. The declination literal is split after \xDF because a hex
    // escape would otherwise swallow the digits 15. ":MS#" is in the same tick, so no click on the
    // goto button is needed.
    EXPECT_EQ(auftragsBefehle(), (Befehle{":LC 0000#", ":Sr 05:30:01#",
                                          ":Sd +80\xDF"
                                          "15'00#",
                                          ":MS#"}));
    EXPECT_TRUE(errorBoxes().empty());
    uhr->advance(60s);
    platform.advance(500ms);
    EXPECT_EQ(p->RektLabel.text(), "05h 30' 01\"");
    EXPECT_EQ(p->DeklLabel.text(), "+80\xB0 15' 00\"");
}

TEST_F(ZieleFlussTest, TheSunIsSentButGoneToOnlyAfterTheWarning) {
    p->PlanetButton.click();
    F().PlanetenForm->SonneRadioButton.click();
    F().PlanetenForm->OKButton.click();
    const Befehle b = auftragsBefehle();
    // Exactly three commands: the selection and two coordinates, with no ":MS#" yet. It is an
    // ASSERT because the lines below index up to b[2].
    ASSERT_EQ(b.size(), 3U);
    EXPECT_EQ(b[0], ":LC 0000#");
    EXPECT_TRUE(b[1].starts_with(":Sr 06:")) << b[1]; // the Sun near the solstice
    EXPECT_TRUE(b[2].starts_with(":Sd +23\xDF")) << b[2];
    EXPECT_EQ(p->ObjektNameLabel.text(), "SONNE");

    p->GotoButton.click();
    EXPECT_TRUE(F().WarnungsForm->visible());
    EXPECT_TRUE(neueBefehle().empty());
    F().WarnungsForm->Button1.click();
    // The confirming click sends nothing itself: auftragsBefehle() expects the poll first, so the
    // goto follows in the next tick, once.
    const Befehle danach = auftragsBefehle();
    EXPECT_EQ(std::count(danach.begin(), danach.end(), ":MS#"), 1);
}

TEST_F(ZieleFlussTest, TheFindSearchShowsItsFirstMatch) {
    p->FieldButton.click();
    TFindForm& d = *F().FindForm;
    ASSERT_TRUE(d.visible());
    neueBefehle();
    // Only the O box stays on. In ":Sy gpdcO#" a capital marks a wanted type and a small letter an
    // excluded one.
    for (tk::CheckBox* c : {&d.GCheckBox, &d.PCheckBox, &d.DCheckBox, &d.CCheckBox}) {
        c->setChecked(false);
    }
    d.OCheckBox.setChecked(true);
    d.MaxEdit.setText("9.");
    d.MinEdit.setText("-5.5");
    d.MinSizeEdit.setText("0");
    d.MaxSizeEdit.setText("999");
    d.HoeheEdit.setText("0");
    d.FeldgroesseEdit.setText("999");
    d.OKButton.click();
    // A dialog still open means its input was refused; the last error box then tells why.
    ASSERT_FALSE(d.visible()) << (errorBoxes().empty() ? "" : errorBoxes().back());
    const Befehle b = auftragsBefehle();
    EXPECT_EQ(b.at(0), ":Sy gpdcO#");
    EXPECT_NE(std::find(b.begin(), b.end(), ":Sb +09.0#"), b.end());
    EXPECT_NE(std::find(b.begin(), b.end(), ":LF#"), b.end());
    // The search ends by reading the match's coordinates back, which makes ":Gd#" the tick's last
    // command.
    EXPECT_EQ(b.back(), ":Gd#");
    EXPECT_TRUE(p->ObjektNameLabel.text().starts_with("CNGC")) << p->ObjektNameLabel.text();
    EXPECT_EQ(p->TypLabel.text(), "OPEN");
    EXPECT_EQ(p->FTypLabel.text(), "gpdcO");
}

} // namespace
} // namespace vantiro
