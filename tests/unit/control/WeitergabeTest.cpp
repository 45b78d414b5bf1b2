// The shared link against the simulated telescope in virtual time: clients' commands reach the
// telescope in the order they came, only while the link is open and the panel does not hold the
// line, and each reply goes to its own client; nothing of theirs shifts the panel's replies. What
// a client set going ends with it; what the table does not know goes nowhere; an idle client is
// cut off.
#include "tests/unit/control/WeitergabeFixture.h"

namespace vantiro {
namespace {

using namespace std::chrono_literals;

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
    EXPECT_FALSE(kreuz.leitungFrei());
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
    probe.onTimer = [&] { frei.push_back(kreuz.leitungFrei()); };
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
    EXPECT_TRUE(kreuz.leitungFrei());
}

TEST_F(WeitergabeTest, AClientThatSendsFasterThanItReadsIsCutOffWithNothingQueued) {
    verbinden();
    std::string viele;
    for (std::size_t i = 0; i < Drehkreuz::kWartendJeKunde; ++i) {
        viele += ":GR#";
    }
    senden(1, viele);
    EXPECT_EQ(kreuz.wartend(1), Drehkreuz::kWartendJeKunde);
    std::string grund;
    EXPECT_FALSE(relay.empfangen(1, ":GD#", grund));
    EXPECT_NE(grund.find("schneller"), std::string::npos) << grund;
    EXPECT_FALSE(relay.empfangen(2, ":GR#\x01", grund)); // its whole commands do not go either
    EXPECT_EQ(kreuz.wartend(2), 0u);
    relay.kundeWeg(1);
    EXPECT_FALSE(kreuz.wartet());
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

// What a client set going and did not stop is halted when it goes, however it goes; a goto is
// left to end by itself.
TEST_F(WeitergabeTest, AClientsOpenMotionsAreHaltedWhenItGoes) {
    const struct {
        const char* was;
        const char* befehle;
        std::vector<std::string> halte;
    } faelle[] = {
        {"north at slew rate", ":RS#:Mn#", {":Qn#"}},
        {"two directions, one stopped", ":Mn#:Me#:Qn#", {":Qe#"}},
        {"all stopped at once", ":Mn#:Ms#:Mw#:Q#", {}},
        {"the focuser in", ":F+#", {":FQ#"}},
        {"the focuser out and stopped", ":F-#:FQ#", {}},
        {"a direction and the focuser", ":Mw#:F+#", {":Qw#", ":FQ#"}},
        {"a goto ends by itself", ":Sr 02:00:00#:Sd +10*00:00#:MS#", {}},
        {"a halt of what never ran", ":Qe#", {}},
    };
    verbinden();
    for (const auto& f : faelle) {
        for (const char* wie : {"hat sich abgemeldet", "wurde getrennt"}) {
            const int kunde = relay.kundeNeu("Kunde");
            senden(kunde, f.befehle);
            alleAusfuehren();
            neueBefehle();
            EXPECT_EQ(kreuz.offeneHalte(kunde), f.halte) << f.was;
            relay.kundeWeg(kunde, wie);
            EXPECT_EQ(neueBefehle(), f.halte) << f.was << ", " << wie;
            EXPECT_EQ(meldungenMit(wie), f.halte.empty() ? 0 : 1) << f.was;
            meldungen.clear();
        }
    }
}

// The halts go before anything else, whoever has commands waiting.
TEST_F(WeitergabeTest, TheHaltsGoBeforeOtherClientsWaitingCommands) {
    verbinden();
    senden(1, ":Mn#");
    alleAusfuehren();
    senden(2, ":GR#:GD#");
    neueBefehle();
    relay.kundeWeg(1);
    alleAusfuehren();
    EXPECT_EQ(neueBefehle(), (std::vector<std::string>{":Qn#", ":GR#", ":GD#"}));
}

// A client that falls silent with a motion open (its link gone without a close) gets its halts
// once and stays; one without a motion is left alone.
TEST_F(WeitergabeTest, ASilentClientsMotionsAreHaltedAndItStays) {
    verbinden();
    senden(1, ":Mn#");
    senden(2, ":GR#");
    alleAusfuehren();
    neueBefehle();
    warten(Drehkreuz::kStilleBisHalt - 100ms);
    EXPECT_TRUE(pruefen().empty());
    EXPECT_TRUE(neueBefehle().empty());
    warten(100ms);
    EXPECT_TRUE(pruefen().empty()); // nobody is cut off for it
    EXPECT_EQ(neueBefehle(), std::vector<std::string>{":Qn#"});
    EXPECT_EQ(meldungenMit("still"), 1);
    warten(Drehkreuz::kStilleBisHalt);
    pruefen();
    EXPECT_TRUE(neueBefehle().empty()); // halted once
    senden(1, ":GR#");
    EXPECT_EQ(alleAusfuehren(), 1); // still served
}

// The same motion sent again while it runs is no sign of life: the silence counts from its
// start (or the client's last bytes).
TEST_F(WeitergabeTest, AMotionSentAgainDoesNotRestartItsSilence) {
    verbinden();
    senden(1, ":Mn#");
    alleAusfuehren();
    warten(Drehkreuz::kStilleBisHalt - 100ms);
    kreuz.wuenschen(1, Kundenwunsch::bewegen(Bewegungsart::Nord)); // not bytes of the client
    alleAusfuehren();
    neueBefehle();
    warten(100ms);
    pruefen();
    EXPECT_EQ(neueBefehle(), std::vector<std::string>{":Qn#"});
}

TEST_F(WeitergabeTest, ClosingTheLinkHaltsTheClientsMotionsBeforeThePortCloses) {
    verbinden();
    senden(1, ":Me#");
    senden(2, ":F-#");
    alleAusfuehren();
    neueBefehle();
    p->trennen1.click();
    const auto befehle = neueBefehle();
    EXPECT_NE(std::find(befehle.begin(), befehle.end(), ":Qe#"), befehle.end());
    EXPECT_NE(std::find(befehle.begin(), befehle.end(), ":FQ#"), befehle.end());
    EXPECT_TRUE(kreuz.offeneHalte(1).empty());
}

// A well-formed command the table does not know goes nowhere and gets nothing, as on a classic
// LX200; the client stays, and the log names it once. Probes of other protocols pass.
TEST_F(WeitergabeTest, AnUnknownCommandGetsNoReplyAndTheClientStays) {
    const struct {
        const char* was;
        std::string bytes;
        std::vector<std::string> zumTeleskop;
        long unbekannt;
    } faelle[] = {
        {"identification, then the position", ":GVP#:GR#", {":GR#"}, 1},
        {"the firmware date", ":GVD#:GVN#", {}, 2},
        {"a NexStar probe, a lone hash, the acknowledge", "Ka#\x06", {"\x06"}, 0},
        {"a query with a value", ":GR 1#", {}, 1},
    };
    verbinden();
    for (const auto& f : faelle) {
        erhalten.clear();
        meldungen.clear();
        senden(1, f.bytes);
        alleAusfuehren();
        EXPECT_EQ(neueBefehle(), f.zumTeleskop) << f.was;
        EXPECT_EQ(meldungenMit("unbekannter Befehl"), f.unbekannt) << f.was;
        if (f.zumTeleskop.empty()) {
            EXPECT_EQ(erhalten[1], "") << f.was;
        }
    }
    senden(1, ":GVP#:GR#");
    erhalten.clear();
    alleAusfuehren();
    EXPECT_EQ(erhalten[1].size(), 9u) << erhalten[1]; // the position, and only it
}

// Nothing for a minute, or half a command for ten seconds, cuts a client off; what it sends, or
// a reply it is waiting for, keeps it.
TEST_F(WeitergabeTest, AnIdleClientIsCutOffWithAReason) {
    using std::chrono::seconds;
    const struct {
        const char* was;
        std::vector<std::pair<std::string, seconds>> schritte; // bytes, then the wait
        std::string grund;                                     // empty: stays
    } faelle[] = {
        {"silent for just under a minute", {{"", seconds(59)}}, ""},
        {"silent for a minute", {{"", seconds(60)}}, "seit 1 min nichts gesendet"},
        {"speaking keeps it", {{"", seconds(40)}, {":GR#", seconds(40)}}, ""},
        {"half a command for nine seconds", {{":G", seconds(9)}}, ""},
        {"half a command for ten seconds", {{":G", seconds(10)}}, "Befehl seit 10 s"},
        {"half a command that grows", {{":G", seconds(8)}, {"R", seconds(8)}}, "Befehl seit 10 s"},
        {"a command ended in time", {{":G", seconds(8)}, {"R#", seconds(8)}}, ""},
    };
    verbinden();
    for (const auto& f : faelle) {
        const int kunde = relay.kundeNeu("Kunde");
        std::vector<std::pair<int, std::string>> getrennt;
        for (const auto& [bytes, dauer] : f.schritte) {
            senden(kunde, bytes);
            alleAusfuehren();
            warten(dauer);
            for (auto& t : pruefen()) {
                getrennt.push_back(t);
            }
        }
        std::erase_if(getrennt, [&](const auto& t) { return t.first != kunde; });
        if (f.grund.empty()) {
            EXPECT_TRUE(getrennt.empty()) << f.was << ": " << getrennt.front().second;
        } else {
            ASSERT_EQ(getrennt.size(), 1u) << f.was;
            EXPECT_TRUE(getrennt.front().second.starts_with(f.grund))
                << f.was << ": " << getrennt.front().second;
        }
        relay.kundeWeg(kunde);
        // The others idled too: afresh for the next case.
        relay.kundeWeg(1);
        relay.kundeWeg(2);
        relay.kundeNeu();
        relay.kundeNeu();
    }
}

} // namespace
} // namespace vantiro
