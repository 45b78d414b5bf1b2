// The motion, focus and reticle groups: the exact commands of every handler, their order, the
// silence while the link is closed and what a failed write leaves out.

#include "ZieleFixture.h"

#include <functional>

namespace vantiro {
namespace {

using HandsteuerungTest = ZieleFixture;

TEST_F(HandsteuerungTest, EveryHandlerSendsItsCommandsInOrder) {
    using Aktion = std::function<void(TLX200Form&)>;
    const struct {
        const char* was;
        Aktion wahl; // radio buttons chosen before the link opens
        Aktion tun;
        Befehle befehle;
    } faelle[] = {
        {"N at Slew", {}, [](TLX200Form& p) { p.NordButton.press(); }, {"#:RS#", "#:Mn#"}},
        {"N released", {}, [](TLX200Form& p) { p.NordButton.release(); }, {"#:Qn#"}},
        {"S at Find",
         [](TLX200Form& p) { p.FindRadioButton.click(); },
         [](TLX200Form& p) { p.SuedButton.press(); },
         {"#:RM#", "#:Ms#"}},
        {"S released", {}, [](TLX200Form& p) { p.SuedButton.release(); }, {"#:Qs#"}},
        {"O at Guide",
         [](TLX200Form& p) { p.GuideRadioButton.click(); },
         [](TLX200Form& p) { p.OstButton.press(); },
         {"#:RG#", "#:Me#"}},
        {"O released", {}, [](TLX200Form& p) { p.OstButton.release(); }, {"#:Qe#"}},
        {"W at Center",
         [](TLX200Form& p) { p.CenterRadioButton.click(); },
         [](TLX200Form& p) { p.WestButton.press(); },
         {"#:RC#", "#:Mw#"}},
        {"W released", {}, [](TLX200Form& p) { p.WestButton.release(); }, {"#:Qw#"}},
        {"Stop", {}, [](TLX200Form& p) { p.StopButton.click(); }, {"#:Q#"}},
        {"rein fast", {}, [](TLX200Form& p) { p.FokusInButton5.press(); }, {"#:FF#", "#:F-#"}},
        {"rein released", {}, [](TLX200Form& p) { p.FokusInButton5.release(); }, {"#:FQ#"}},
        {"raus slow",
         [](TLX200Form& p) { p.FokuslangsamRadioButton.click(); },
         [](TLX200Form& p) { p.FokusOutButton.press(); },
         {"#:FS#", "#:F+#"}},
        {"raus released", {}, [](TLX200Form& p) { p.FokusOutButton.release(); }, {"#:FQ#"}},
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

TEST_F(HandsteuerungTest, AFailedFirstWriteLeavesOutTheSecondButNotTheRelease) {
    verbinden();
    port.writesFail = true;
    p->SuedButton.press();
    EXPECT_EQ(fehlerboxen(), Befehle{"Kommunikationsfehler"});
    EXPECT_TRUE(port.writes.empty());
    port.writesFail = false;
    p->SuedButton.release();
    EXPECT_EQ(port.writes, Befehle{"#:Qs#"});
    EXPECT_EQ(fehlerboxen().size(), 1U);
}

TEST_F(HandsteuerungTest, EachFailedWriteShowsOneBoxAndEndsItsHandler) {
    using Aktion = std::function<void(TLX200Form&)>;
    const struct {
        const char* was;
        std::string verweigert;
        Aktion tun;
        Befehle befehle;
    } faelle[] = {
        {"the move after its rate",
         "#:Mw#",
         [](TLX200Form& p) { p.WestButton.press(); },
         {"#:RS#"}},
        {"the focus speed", "#:FF#", [](TLX200Form& p) { p.FokusOutButton.press(); }, {}},
        {"the focus run", "#:F-#", [](TLX200Form& p) { p.FokusInButton5.press(); }, {"#:FF#"}},
        {"the blink mode before a step",
         "#:B0#",
         [](TLX200Form& p) { p.DunklerButton.click(); },
         {}},
        {"the step", "#:B+#", [](TLX200Form& p) { p.HellerButton.click(); }, {"#:B0#"}},
        {"a halt", "#:Qe#", [](TLX200Form& p) { p.OstButton.release(); }, {}},
        {"the focus halt", "#:FQ#", [](TLX200Form& p) { p.FokusOutButton.release(); }, {}},
        {"Stop", "#:Q#", [](TLX200Form& p) { p.StopButton.click(); }, {}},
        {"a blink mode", "#:B3#", [](TLX200Form& p) { p.Ret3RadioButton.click(); }, {}},
    };
    verbinden();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        port.verweigert = {f.verweigert};
        port.writes.clear();
        platform.boxes.clear();
        f.tun(*p);
        EXPECT_EQ(port.writes, f.befehle);
        EXPECT_EQ(fehlerboxen(), Befehle{"Kommunikationsfehler"});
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
struct HandsteuerungSimTest : ::testing::Test {
    tk::HeadlessPlatform platform;
    std::shared_ptr<sim::ManualClock> uhr =
        std::make_shared<sim::ManualClock>(sim::utcTime(2024, 3, 10, 20));
    sim::SimulatorPort port{uhr, sim::EngineConfig{}};
    testing::TempDir dir;
    std::unique_ptr<Programm> programm;
    TLX200Form* p = nullptr;

    HandsteuerungSimTest() {
        tk::setPlatform(&platform);
        programm = std::make_unique<Programm>(port, dir.path().string());
        p = &programm->panel();
        port.open(sim::SimulatorPort::kPortName);
        V().TeleskopVerbunden = true;
    }
    ~HandsteuerungSimTest() override {
        programm.reset();
        tk::setPlatform(nullptr);
    }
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
