// The motion, focus and reticle groups: the exact commands of every handler, their order, the
// silence while the link is closed and what a failed write leaves out.

#include "ZieleFixture.h"

#include <functional>

namespace vantiro {
namespace {

using HandsteuerungTest = ZieleFixture;

// A press and its release, as a click with a held mouse button gives them.
void halten(tk::Button& b) {
    b.press();
    b.release();
}

TEST_F(HandsteuerungTest, EveryHandlerSendsItsCommandsInOrder) {
    using Aktion = std::function<void(TLX200Form&)>;
    const struct {
        const char* was;
        Aktion wahl; // radio buttons chosen before the link opens
        Aktion tun;
        Befehle befehle;
    } faelle[] = {
        {"N at Slew", {}, [](TLX200Form& p) { p.NordButton.press(); }, {"#:RS#", "#:Mn#"}},
        {"N pressed and let go",
         {},
         [](TLX200Form& p) { halten(p.NordButton); },
         {"#:RS#", "#:Mn#", "#:Qn#"}},
        {"S at Find",
         [](TLX200Form& p) { p.FindRadioButton.click(); },
         [](TLX200Form& p) { p.SuedButton.press(); },
         {"#:RM#", "#:Ms#"}},
        {"S let go", {}, [](TLX200Form& p) { halten(p.SuedButton); }, {"#:RS#", "#:Ms#", "#:Qs#"}},
        {"O at Guide",
         [](TLX200Form& p) { p.GuideRadioButton.click(); },
         [](TLX200Form& p) { p.OstButton.press(); },
         {"#:RG#", "#:Me#"}},
        {"O let go", {}, [](TLX200Form& p) { halten(p.OstButton); }, {"#:RS#", "#:Me#", "#:Qe#"}},
        {"W at Center",
         [](TLX200Form& p) { p.CenterRadioButton.click(); },
         [](TLX200Form& p) { p.WestButton.press(); },
         {"#:RC#", "#:Mw#"}},
        {"W let go", {}, [](TLX200Form& p) { halten(p.WestButton); }, {"#:RS#", "#:Mw#", "#:Qw#"}},
        {"Stop", {}, [](TLX200Form& p) { p.StopButton.click(); }, {"#:Q#"}},
        {"rein fast", {}, [](TLX200Form& p) { p.FokusInButton5.press(); }, {"#:FF#", "#:F-#"}},
        {"rein let go",
         {},
         [](TLX200Form& p) { halten(p.FokusInButton5); },
         {"#:FF#", "#:F-#", "#:FQ#"}},
        {"raus slow",
         [](TLX200Form& p) { p.FokuslangsamRadioButton.click(); },
         [](TLX200Form& p) { p.FokusOutButton.press(); },
         {"#:FS#", "#:F+#"}},
        {"raus let go",
         {},
         [](TLX200Form& p) { halten(p.FokusOutButton); },
         {"#:FF#", "#:F+#", "#:FQ#"}},
        {"heller, always on",
         {},
         [](TLX200Form& p) { p.HellerButton.click(); },
         {"#:B0#", "#:B+#"}},
        {"heller at 0,25 s",
         [](TLX200Form& p) { p.Ret2RadioButton.click(); },
         [](TLX200Form& p) { p.HellerButton.click(); },
         {"#:B2#", "#:B+#"}},
        {"dunkler at 0,5 s",
         [](TLX200Form& p) { p.Ret1RadioButton.click(); },
         [](TLX200Form& p) { p.DunklerButton.click(); },
         {"#:B1#", "#:B-#"}},
        {"0,5 s chosen", {}, [](TLX200Form& p) { p.Ret1RadioButton.click(); }, {"#:B1#"}},
        {"0,25 s chosen", {}, [](TLX200Form& p) { p.Ret2RadioButton.click(); }, {"#:B2#"}},
        {"0,1 s chosen", {}, [](TLX200Form& p) { p.Ret3RadioButton.click(); }, {"#:B3#"}},
        {"always on chosen again",
         [](TLX200Form& p) { p.Ret3RadioButton.click(); },
         [](TLX200Form& p) { p.Ret0RadioButton.click(); },
         {"#:B0#"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        V().TeleskopVerbunden = false;
        tk::Button::releaseAll();
        p->SlewRadioButton.setChecked(true);
        p->FokusschnellRadioButton.setChecked(true);
        p->Ret0RadioButton.setChecked(true);
        if (f.wahl) {
            f.wahl(*p);
        }
        verbinden();
        port.writes.clear();
        f.tun(*p);
        EXPECT_EQ(port.writes, f.befehle);
    }
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(HandsteuerungTest, WhileTheLinkIsClosedNothingIsSentOrShown) {
    for (tk::Button* b : {&p->NordButton, &p->SuedButton, &p->OstButton, &p->WestButton,
                          &p->FokusInButton5, &p->FokusOutButton}) {
        b->press();
        b->release();
    }
    p->StopButton.click();
    p->HellerButton.click();
    p->DunklerButton.click();
    p->Ret2RadioButton.click();
    p->Ret0RadioButton.click();
    p->GuideRadioButton.click();
    p->FokuslangsamRadioButton.click();
    EXPECT_TRUE(port.writes.empty());
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(HandsteuerungTest, ChangingTheRateWhileHeldWaitsForTheNextPress) {
    verbinden();
    p->NordButton.press();
    p->FindRadioButton.click();
    p->FokuslangsamRadioButton.click();
    EXPECT_EQ(port.writes, (Befehle{"#:RS#", "#:Mn#"})); // choosing alone sends nothing
    p->NordButton.release();
    p->NordButton.press();
    EXPECT_EQ(port.writes, (Befehle{"#:RS#", "#:Mn#", "#:Qn#", "#:RM#", "#:Mn#"}));
}

TEST_F(HandsteuerungTest, AFailedPressIsStillReleasedOnce) {
    // The error box takes the mouse from the held button: its release comes then, not when
    // the user lets go afterwards.
    verbinden();
    port.refused = {"#:RS#"};
    p->SuedButton.press();
    EXPECT_EQ(errorBoxes(), Befehle{"Kommunikationsfehler"});
    EXPECT_EQ(port.writes, Befehle{"#:Qs#"}); // "#:Ms#" not written
    p->SuedButton.release();
    EXPECT_EQ(port.writes, Befehle{"#:Qs#"});

    // A line that takes nothing at all refuses the halt as well, under the box already open.
    port.writes.clear();
    platform.boxes.clear();
    port.writesFail = true;
    p->FokusOutButton.press();
    port.writesFail = false;
    p->FokusOutButton.release();
    EXPECT_EQ(errorBoxes(), Befehle{"Kommunikationsfehler"});
    EXPECT_TRUE(port.writes.empty());
}

TEST_F(HandsteuerungTest, AReleaseOnItsOwnSendsItsHalt) {
    // Pressed while the link was still closed, let go after it opened.
    p->WestButton.press();
    verbinden();
    p->WestButton.release();
    EXPECT_EQ(port.writes, Befehle{"#:Qw#"});
}

TEST_F(HandsteuerungTest, EachFailedWriteShowsOneBoxAndEndsItsHandler) {
    using Aktion = std::function<void(TLX200Form&)>;
    const struct {
        const char* was;
        std::string verweigert;
        Aktion tun;
        Befehle befehle;
    } faelle[] = {
        // The box of a failed press ends the hold, whose halt follows at once.
        {"the move after its rate",
         "#:Mw#",
         [](TLX200Form& p) { p.WestButton.press(); },
         {"#:RS#", "#:Qw#"}},
        {"the focus speed", "#:FF#", [](TLX200Form& p) { p.FokusOutButton.press(); }, {"#:FQ#"}},
        {"the focus run",
         "#:F-#",
         [](TLX200Form& p) { p.FokusInButton5.press(); },
         {"#:FF#", "#:FQ#"}},
        {"the blink mode before a step",
         "#:B0#",
         [](TLX200Form& p) { p.DunklerButton.click(); },
         {}},
        {"the step", "#:B+#", [](TLX200Form& p) { p.HellerButton.click(); }, {"#:B0#"}},
        {"a halt",
         "#:Qe#",
         [](TLX200Form& p) {
             p.OstButton.press();
             p.OstButton.release();
         },
         {"#:RS#", "#:Me#"}},
        {"the focus halt",
         "#:FQ#",
         [](TLX200Form& p) {
             p.FokusOutButton.press();
             p.FokusOutButton.release();
         },
         {"#:FF#", "#:F+#"}},
        {"Stop", "#:Q#", [](TLX200Form& p) { p.StopButton.click(); }, {}},
        {"a blink mode", "#:B3#", [](TLX200Form& p) { p.Ret3RadioButton.click(); }, {}},
    };
    verbinden();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        port.refused = {f.verweigert};
        port.writes.clear();
        platform.boxes.clear();
        f.tun(*p);
        EXPECT_EQ(port.writes, f.befehle);
        EXPECT_EQ(errorBoxes(), Befehle{"Kommunikationsfehler"});
    }
}

} // namespace
} // namespace vantiro

#include "sim/port/SimulatorPort.h"

namespace vantiro {
namespace {

using namespace std::chrono_literals;

// The same handlers against the simulated telescope, whose focuser and mount run in virtual
// time.
struct HandsteuerungSimTest : ProgrammFixture {
    std::shared_ptr<sim::ManualClock> uhr =
        std::make_shared<sim::ManualClock>(sim::utcTime(2024, 3, 10, 20));
    sim::SimulatorPort port{uhr, sim::EngineConfig{}};

    HandsteuerungSimTest() {
        starten(port);
        port.open(sim::SimulatorPort::kPortName);
        V().TeleskopVerbunden = true;
    }
    ~HandsteuerungSimTest() override { programm.reset(); }
    const sim::Lx200Engine& teleskop() { return port.session().engine(); }

    // How far the focuser runs while "rein" is held for ten seconds.
    double fokusWeg() {
        const double vorher = teleskop().focuserPosition(uhr->now());
        p->FokusInButton5.press();
        uhr->advance(10s);
        p->FokusInButton5.release();
        const double nachher = teleskop().focuserPosition(uhr->now());
        uhr->advance(10s);
        EXPECT_EQ(teleskop().focuserPosition(uhr->now()), nachher); // halted
        return vorher - nachher;
    }
};

TEST_F(HandsteuerungSimTest, SlowFocusRunsTheFocuserAtItsSlowSpeed) {
    const double schnell = fokusWeg();
    p->FokuslangsamRadioButton.click();
    const double langsam = fokusWeg();
    EXPECT_GT(schnell, 0);
    EXPECT_NEAR(langsam, schnell / 10, schnell / 100);
}

TEST_F(HandsteuerungSimTest, TheMountMovesOnlyWhileTheButtonIsHeld) {
    p->GuideRadioButton.click();
    p->NordButton.press();
    EXPECT_TRUE(teleskop().mount().isMoving(sim::Direction::North));
    EXPECT_EQ(teleskop().mount().rate(), sim::MoveRate::Guide);
    uhr->advance(1s);
    p->NordButton.release();
    EXPECT_FALSE(teleskop().mount().isMoving(sim::Direction::North));

    p->OstButton.press();
    p->WestButton.press();
    p->StopButton.click();
    EXPECT_FALSE(teleskop().mount().isMoving(sim::Direction::East));
    EXPECT_FALSE(teleskop().mount().isMoving(sim::Direction::West));
}

} // namespace
} // namespace vantiro

namespace vantiro {
namespace {

// A press that ends without the mouse being let go on the button: the halt goes out once, when
// the press ends, and the later letting go sends nothing more.
using GehaltenTest = ZieleFixture;

TEST_F(GehaltenTest, AnErrorBoxOfTheTickEndsTheHold) {
    verbinden();
    p->TeleskopTimer.setEnabled(true);
    port.refused = {"#:GT#"}; // the tick's first write fails
    p->NordButton.press();
    platform.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(errorBoxes(), Befehle{"Kommunikationsfehler"});
    EXPECT_FALSE(p->NordButton.held());
    p->NordButton.release();
    EXPECT_EQ(port.writes, (Befehle{"#:RS#", "#:Mn#", "#:Qn#"}));
}

TEST_F(GehaltenTest, TheCountBoxOfTheSystemTickEndsTheHold) {
    verbinden();
    p->FokusInButton5.press();
    platform.advance(std::chrono::milliseconds(500)); // the first system tick's information box
    ASSERT_FALSE(platform.boxes.empty());
    EXPECT_EQ(platform.boxes.front().kind, tk::HeadlessPlatform::Box::Kind::Info);
    p->FokusInButton5.release();
    EXPECT_EQ(port.writes, (Befehle{"#:FF#", "#:F-#", "#:FQ#"}));
}

TEST_F(GehaltenTest, DisablingTheButtonOrItsGroupEndsTheHold) {
    verbinden();
    p->OstButton.press();
    p->OstButton.setEnabled(false);
    p->OstButton.release();
    p->OstButton.setEnabled(true);
    p->FokusOutButton.press();
    p->FokusGroupBox1.setEnabled(false);
    p->FokusOutButton.release();
    EXPECT_EQ(port.writes, (Befehle{"#:RS#", "#:Me#", "#:Qe#", "#:FF#", "#:F+#", "#:FQ#"}));
}

TEST_F(GehaltenTest, LosingTheFocusEndsEveryHoldOnce) {
    // Two mouse buttons on two buttons: both stop, each once.
    verbinden();
    p->SuedButton.press();
    p->WestButton.press();
    tk::Button::releaseOn(*p); // what the window does when it loses the focus
    p->SuedButton.release();
    p->WestButton.release();
    EXPECT_EQ(port.writes, (Befehle{"#:RS#", "#:Ms#", "#:RS#", "#:Mw#", "#:Qs#", "#:Qw#"}));
    EXPECT_TRUE(platform.boxes.empty());
}

} // namespace
} // namespace vantiro
