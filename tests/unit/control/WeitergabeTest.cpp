// The shared link against the simulated telescope in virtual time: clients' commands reach the
// telescope in the order they came, only while the link is open and the panel does not hold the
// line, and each reply goes to its own client; nothing of theirs shifts the panel's replies.
#include "tests/unit/control/LinkFixture.h"

#include "control/Leitungsbelegung.h"
#include "control/Weitergabe.h"
#include "toolkit/Form.h"
#include "toolkit/Platform.h"

#include <map>

namespace vantiro {
namespace {

using namespace std::chrono_literals;

struct WeitergabeTest : SimFixture {
    Weitergabe relay{port, [this](std::string_view z) { meldungen.emplace_back(z); }};
    std::map<int, std::string> erhalten;
    std::vector<std::string> meldungen;

    WeitergabeTest() {
        relay.kundeNeu(1);
        relay.kundeNeu(2);
    }
    void verbinden() {
        p->aufbauen1.click();
        ASSERT_TRUE(V().TeleskopVerbunden);
        neueBefehle();
    }
    void senden(int kunde, std::string_view bytes) {
        std::string grund;
        ASSERT_TRUE(relay.empfangen(kunde, bytes, grund)) << grund;
    }
    // Serves until nothing waits; how many exchanges ran.
    int alleAusfuehren() {
        int n = 0;
        while (relay.ausfuehren(
            [this](int kunde, std::string_view teil) { erhalten[kunde] += teil; })) {
            ++n;
        }
        return n;
    }
};

TEST_F(WeitergabeTest, CommandsRunInArrivalOrderAndEachReplyGoesToItsClient) {
    verbinden();
    senden(1, ":GR#:Sr 10:00:00#");
    senden(2, "\x06:G");
    senden(2, "D#");
    senden(1, ":Gr#");
    V().Antwort = "vom Panel";
    EXPECT_EQ(alleAusfuehren(), 5);
    EXPECT_EQ(neueBefehle(),
              (std::vector<std::string>{":GR#", ":Sr 10:00:00#", "\x06", ":GD#", ":Gr#"}));
    ASSERT_EQ(erhalten[1].size(), 9u + 1u + 9u) << erhalten[1];
    EXPECT_EQ(erhalten[1].substr(9), "110:00:00#");
    EXPECT_EQ(erhalten[2].substr(0, 1), "P");
    EXPECT_EQ(erhalten[2].back(), '#');
    EXPECT_EQ(V().Antwort, "vom Panel");
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(WeitergabeTest, NothingReachesAClosedLink) {
    senden(1, ":GR#");
    EXPECT_FALSE(relay.leitungFrei());
    EXPECT_EQ(alleAusfuehren(), 0);
    EXPECT_TRUE(neueBefehle().empty());
    verbinden();
    EXPECT_EQ(alleAusfuehren(), 1); // the command waited for the link
    p->trennen1.click();
    neueBefehle();
    senden(1, ":GD#");
    EXPECT_EQ(alleAusfuehren(), 0);
    EXPECT_TRUE(neueBefehle().empty());
}

TEST_F(WeitergabeTest, ThePrecisionToggleIsHeldBackSoThePanelKeepsItsColumns) {
    verbinden();
    senden(1, ":U#:GR#");
    EXPECT_EQ(alleAusfuehren(), 1);
    EXPECT_EQ(neueBefehle(), std::vector<std::string>{":GR#"});
    EXPECT_EQ(port.session().engine().precision(), sim::Precision::High);
    EXPECT_EQ(erhalten[1].size(), 9u) << erhalten[1]; // HH:MM:SS#
}

// A handler that has used the line holds it until it ends, also while it waits under a box and
// ticks run underneath; one that has not, or has given it back, does not.
TEST_F(WeitergabeTest, AHandlerThatUsedTheLineHoldsItUnderItsBox) {
    verbinden();
    platform.timeInBox = 1200ms;
    std::vector<bool> frei;
    tk::Timer probe(*p, "Probe", 100, true);
    probe.onTimer = [&] { frei.push_back(relay.leitungFrei()); };
    const struct {
        const char* was;
        bool benutzt;
        bool freigegeben;
        bool erwartet;
    } faelle[] = {
        {"used the line", true, false, false},
        {"did not use it", false, false, true},
        {"gave it back before its box", true, true, true},
    };
    for (const auto& f : faelle) {
        frei.clear();
        tk::dispatch([&] {
            if (f.benutzt) {
                p->ComPort2.purge();
            }
            if (f.freigegeben) {
                leitungFreigeben();
            }
            tk::showErrorBox("Kasten");
        });
        ASSERT_GE(frei.size(), 5u) << f.was;
        EXPECT_EQ(std::count(frei.begin(), frei.end(), f.erwartet), long(frei.size())) << f.was;
    }
    EXPECT_TRUE(relay.leitungFrei());
}

TEST_F(WeitergabeTest, AClientThatSendsFasterThanItReadsIsCutOffWithNothingQueued) {
    verbinden();
    std::string viele;
    for (std::size_t i = 0; i < Weitergabe::kWartendJeKunde; ++i) {
        viele += ":GR#";
    }
    senden(1, viele);
    EXPECT_EQ(relay.wartend(1), Weitergabe::kWartendJeKunde);
    std::string grund;
    EXPECT_FALSE(relay.empfangen(1, ":GD#", grund));
    EXPECT_NE(grund.find("schneller"), std::string::npos) << grund;
    EXPECT_FALSE(relay.empfangen(2, ":GR#junk", grund)); // its whole commands do not go either
    EXPECT_EQ(relay.wartend(2), 0u);
    relay.kundeWeg(1);
    EXPECT_FALSE(relay.wartet());
    EXPECT_EQ(alleAusfuehren(), 0);
    EXPECT_TRUE(neueBefehle().empty());
}

// A reply that comes too late for the client's read is not taken for the panel's next one.
TEST_F(WeitergabeTest, ALateReplyToAClientIsNotThePanelsNextReply) {
    verbinden();
    port.session().faults().replyDelay = 1500ms;
    senden(1, ":GR#");
    EXPECT_EQ(alleAusfuehren(), 1);
    port.session().faults().replyDelay = {};
    takt();
    EXPECT_EQ(p->TrackingLabel.text(), "60.1 Hz");
    EXPECT_EQ(p->DatumLabel.text(), "21.06.2001");
    EXPECT_TRUE(errorBoxes().empty());
}

} // namespace
} // namespace vantiro
