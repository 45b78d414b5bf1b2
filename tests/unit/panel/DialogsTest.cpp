/*
 * Brings up the whole program with start() and then works its dialogs as a user would, by clicking
 * menu items and buttons and checking visibility, texts and recorded error boxes. Port names and
 * clock time meant for start-up have to be set before start(); names changed afterwards reach the
 * list through the menu click. F() leads to the forms and V() to the program's state.
 */
#include "tests/unit/panel/PanelFixture.h"

#include "panel/COMPortUnit.h"
#include "panel/Formen.h"
#include "panel/InfoUnit.h"
#include "panel/UpdateInfoUnit.h"
#include "text/Cp1252.h"

namespace vantiro {
namespace {

using text::cp;
using DialogsTest = PanelFixture;

// The list fixes the order of creation as well as the names, with the main form at index 0. A new
// form has to be entered here at its place.
TEST_F(DialogsTest, FormsAreCreatedInOrderAndOnlyThePanelIsShown) {
    start();
    const auto forms = programm->forms();
    const std::vector<std::string> namen = {
        "LX200Form",      "OrtEingabeForm",   "ComPortForm",       "PlanetenForm",
        "OrtAuswahlForm", "DatumUhrzeitForm", "UpdateInfoForm",    "SternauswahlForm",
        "WarnungsForm",   "FindForm",         "RektDeklForm",      "MatchForm",
        "KometForm",      "InfoForm",         "AutoStartStopForm", "DatumForm"};
    // Stops the test on a different count, since the loop indexes both lists by the same number.
    ASSERT_EQ(forms.size(), namen.size());
    for (std::size_t i = 0; i < forms.size(); ++i) {
        EXPECT_EQ(forms[i]->name(), namen[i]);
    }
    EXPECT_TRUE(forms[0]->isMainForm());
    for (std::size_t i = 1; i < forms.size(); ++i) {
        EXPECT_FALSE(forms[i]->visible()) << forms[i]->name();
        EXPECT_FALSE(forms[i]->isMainForm()) << forms[i]->name();
        EXPECT_TRUE(forms[i]->stayOnTop()) << forms[i]->name();
    }
}

TEST_F(DialogsTest, ComPortDialogStartsWithTheFirstPortSelected) {
    // COM10 stands before COM2 on purpose: the box must show the ports in the order they were
    // reported, not sorted by number.
    port.names = {"COM1", "COM10", "COM2"};
    start();
    TComPortForm& d = *F().ComPortForm;
    EXPECT_EQ(d.caption(), cp("Com-Port wählen"));
    EXPECT_EQ(d.clientWidth(), 233);
    EXPECT_EQ(d.clientHeight(), 138);
    EXPECT_FALSE(d.hasCloseBox());
    EXPECT_TRUE(d.hasMinimizeBox());
    EXPECT_EQ(d.PortComboBox.items(), port.names);
    EXPECT_EQ(d.PortComboBox.itemIndex(), 0);
    EXPECT_EQ(d.PortComboBox.text(), "COM1");
}

TEST_F(DialogsTest, ComPortMenuRefillsTheListWithNothingSelected) {
    TLX200Form& p = start();
    TComPortForm& d = *F().ComPortForm;
    // Changed after start-up, so the new names can appear only if the click asks for the ports
    // again.
    port.names = {"COM3", "COM4"};
    p.COMPort1.click();
    EXPECT_TRUE(d.visible());
    EXPECT_EQ(d.PortComboBox.items(), port.names);
    EXPECT_EQ(d.PortComboBox.itemIndex(), -1);

    d.Button1.click(); // "OK" with nothing chosen
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{cp("Bitte COM-Port wählen")});
    EXPECT_TRUE(d.visible());

    d.PortComboBox.select(1);
    d.Button1.click();
    EXPECT_FALSE(d.visible());
    EXPECT_EQ(d.PortComboBox.text(), "COM4"); // the selection stays for the next connect
    // Still the one box from the first OK; the second OK, with COM4 chosen, added none.
    EXPECT_EQ(errorBoxes().size(), 1U);
}

TEST_F(DialogsTest, WithoutPortsNothingCanBeSelected) {
    port.names = {};
    start();
    TComPortForm& d = *F().ComPortForm;
    EXPECT_TRUE(d.PortComboBox.items().empty());
    EXPECT_EQ(d.PortComboBox.itemIndex(), -1);
    // Shown directly, without the menu, so the list is still the empty one from start-up when OK
    // is clicked.
    d.show();
    d.Button1.click();
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{cp("Bitte COM-Port wählen")});
    EXPECT_TRUE(d.visible());
}

TEST_F(DialogsTest, InfoBoxOpensFromTheMenuAndHidesOnAClick) {
    TLX200Form& p = start();
    TInfoForm& info = *F().InfoForm;
    EXPECT_EQ(info.border(), tk::Form::Border::None);
    EXPECT_EQ(info.background(), tk::kAqua);
    EXPECT_EQ(info.clientWidth(), 348);
    EXPECT_EQ(info.clientHeight(), 143);
    p.Info1.click();
    EXPECT_TRUE(info.visible());
    EXPECT_TRUE(p.visible()); // not modal, the panel stays
    info.click();
    EXPECT_FALSE(info.visible());
}

TEST_F(DialogsTest, UpdateNoticeLooksAsItShould) {
    start();
    const TUpdateInfoForm& n = *F().UpdateInfoForm;
    EXPECT_EQ(n.clientWidth(), 279);
    EXPECT_EQ(n.clientHeight(), 53);
    EXPECT_EQ(n.background(), tk::kRed);
    EXPECT_EQ(n.HinweisLabel.text(), "Die Planetendaten werden neu berechnet...");
    EXPECT_EQ(n.HinweisLabel.color(), tk::kWhite);
    EXPECT_TRUE(n.HinweisLabel.font().bold);
    EXPECT_FALSE(n.visible());
}

// The start time is the clock's moment to the second, the stop time the last second of the same
// day. A date in June also makes the summer time flag come out true.
TEST_F(DialogsTest, StartUpReadsTheClockOfThePlatform) {
    platform.setClock(2001, 6, 21, 14, 5, 9);
    start();
    EXPECT_EQ(V().StartTermin, "20010621140509");
    EXPECT_EQ(V().StopTermin, "20010621235959");
    EXPECT_TRUE(V().Sommerzeit);
    EXPECT_EQ(V().ProgrammVerzeichnis, dir.dir());
}

} // namespace
} // namespace vantiro
