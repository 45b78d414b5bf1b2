/*
 * Exercises the two ways a telescope link ends: a requested disconnect, and an automatic stop that
 * either disconnects or sends a stop command and keeps the link. SetUp builds the connected state
 * by hand, in the scripted port, the shared V() state and the form's controls. The tests then call
 * one function and compare the bytes written, the connection flag and the error boxes, so port,
 * flag and controls must agree before the call.
 */
#include "tests/unit/panel/PanelFixture.h"

#include "link/Verbindung.h"

namespace vantiro {
namespace {

struct VerbindungTest : PanelFixture {
    // Hides the inherited p that start() dereferences, so SetUp has to assign it before a test
    // body uses it.
    TLX200Form* p = nullptr;
    void SetUp() override {
        p = &start();
        // The panel as a connect leaves it.
        port.open("COM1");
        V().TeleskopVerbunden = true;
        p->TeleskopTimer.setEnabled(true);
        p->aufbauen1.setEnabled(false);
        p->trennen1.setEnabled(true);
        p->Synchronisieren1.setEnabled(true);
        p->SonderFunktionen1.setEnabled(true);
        p->DatumUhrzeitTeleskop1.setEnabled(true);
        p->PortLabel.setText("COM1");
        p->PortLabel.setColor(tk::kBlue);
        p->AlignmentLabel.setText("Polar");
    }
};

TEST_F(VerbindungTest, DisconnectSendsItsLastCommandAndShowsTheClosedLink) {
    VerbindungTrennen(*p);
    EXPECT_EQ(port.writes, std::vector<std::string>{"#:U#"});
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(V().TeleskopVerbunden);
    EXPECT_FALSE(p->TeleskopTimer.enabled());
    EXPECT_TRUE(p->aufbauen1.enabled());
    EXPECT_FALSE(p->trennen1.enabled());
    EXPECT_FALSE(p->Synchronisieren1.enabled());
    EXPECT_FALSE(p->DatumUhrzeitTeleskop1.enabled());
    EXPECT_TRUE(p->SonderFunktionen1.enabled()); // left enabled
    EXPECT_EQ(p->PortLabel.text(), "getrennt");
    EXPECT_EQ(p->PortLabel.color(), tk::kRed);
    EXPECT_EQ(p->AlignmentLabel.text(), "?");
}

// The failed write ends the disconnect early: flag, port and timer stay as SetUp left them.
TEST_F(VerbindungTest, DisconnectWhoseWriteFailsLeavesTheLinkOpen) {
    port.writesFail = true;
    VerbindungTrennen(*p);
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Kommunikationsfehler"});
    EXPECT_TRUE(V().TeleskopVerbunden);
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(p->TeleskopTimer.enabled());
}

TEST_F(VerbindungTest, AutomaticStopClosesOrSendsTheStopCommand) {
    const struct {
        const char* what;
        bool stopTrennen;
        bool verbunden;
        std::string stopBefehl;
        std::vector<std::string> writes;
        bool stillOpen;
        std::vector<std::string> boxes;
    } cases[] = {
        {"closes the link", true, true, "#:Q#", {"#:U#"}, false, {}},
        {"sends the stop command", false, true, "#:Q#", {"#:Q#"}, true, {}},
        {"empty stop command cannot be written",
         false,
         true,
         "",
         {},
         true,
         {"Kommunikationsfehler"}},
        {"link closed: nothing", false, false, "#:Q#", {}, false, {}},
        {"link closed, close asked: nothing", true, false, "#:Q#", {}, false, {}},
    };
    for (const auto& c : cases) {
        // All cases share one fixture, so writes and boxes left by the previous case would fail
        // this one.
        port.writes.clear();
        platform.boxes.clear();
        V().TeleskopVerbunden = c.verbunden;
        V().StopTrennen = c.stopTrennen;
        V().StopBefehl = c.stopBefehl;
        port.respond("#:Q#", "1#");
        AutoVerbindungTrennen(*p);
        EXPECT_EQ(port.writes, c.writes) << c.what;
        // stillOpen is compared with the flag, not with the port, which is open even in the "link
        // closed" cases.
        EXPECT_EQ(V().TeleskopVerbunden, c.stillOpen) << c.what;
        EXPECT_EQ(errorBoxes(), c.boxes) << c.what;
        if (c.writes == std::vector<std::string>{"#:Q#"}) {
            EXPECT_EQ(V().Antwort, "1#") << c.what; // its reply is read
        }
        // The first case closes the port; without reopening, the second could not send its stop
        // command.
        port.open("COM1");
    }
}

} // namespace
} // namespace vantiro
