// The shared link and the panel's own: the panel's goto goes to the panel's target, one client's
// target and goto go without another's target between them, the panel reads again what a client
// changed, and a due tick goes before further clients.
#include "tests/unit/control/WeitergabeFixture.h"

namespace vantiro {
namespace {

using namespace std::chrono_literals;

// Whoever sends the goto means their own target: the panel's goto sends its own target again
// when a client set one since, with the bytes of its selection.
TEST_F(WeitergabeTest, ThePanelsGotoGoesToThePanelsTarget) {
    const struct {
        const char* was;
        const char* kunde; // what the client sends after the panel's selection
        bool erneut;
    } faelle[] = {
        {"a client's coordinates", ":Sr 02:00:00#:Sd +10*00:00#", true},
        {"a client's catalogue object", ":LM 042#", true},
        {"a client that only reads", ":GR#:GD#", false},
        {"nothing from a client", "", false},
    };
    verbinden();
    for (const auto& f : faelle) {
        V().MessierNummer = 31;
        V().TeleskopAuftraege.setzen(Auftrag::MessierWaehlen);
        takt();
        senden(1, f.kunde);
        alleAusfuehren();
        neueBefehle();
        GotoButtonClick(*p);
        const std::vector<std::string> erwartet = f.erneut
                                                      ? std::vector<std::string>{":LM 031#", ":MS#"}
                                                      : std::vector<std::string>{":MS#"};
        EXPECT_EQ(neueBefehle(), erwartet) << f.was;
        GotoButtonClick(*p); // once re-sent, the target is the panel's again
        EXPECT_EQ(neueBefehle(), std::vector<std::string>{":MS#"}) << f.was;
    }
    // Coordinates of the panel's own go out again as it sent them, with the selection before
    // them.
    V().KoordRekt = 2.5L;
    V().KoordDekl = 41.25L;
    V().TeleskopAuftraege.setzen(Auftrag::KoordinatenAnfahren);
    takt();
    std::vector<std::string> eigene;
    for (const std::string& b : neueBefehle()) {
        if (b.starts_with(":L") || b.starts_with(":Sr") || b.starts_with(":Sd")) {
            eigene.push_back(b);
        }
    }
    ASSERT_GE(eigene.size(), 2u);
    senden(1, ":Sr 02:00:00#:Sd +10*00:00#");
    alleAusfuehren();
    neueBefehle();
    GotoButtonClick(*p);
    eigene.push_back(":MS#");
    EXPECT_EQ(neueBefehle(), eigene);
}

// "Synchron." syncs on the panel's target as GoTo goes to it: re-sent when a client set another.
TEST_F(WeitergabeTest, ThePanelsSyncIsOnThePanelsTarget) {
    verbinden();
    V().MessierNummer = 31;
    V().TeleskopAuftraege.setzen(Auftrag::MessierWaehlen);
    takt();
    for (const char* kunde : {":Sr 02:00:00#:Sd +10*00:00#", ":LS 0002#"}) {
        senden(1, kunde);
        alleAusfuehren();
        neueBefehle();
        SyncButtonClick(*p);
        EXPECT_EQ(neueBefehle(), (std::vector<std::string>{":LM 031#", ":CM#"})) << kunde;
        SyncButtonClick(*p);
        EXPECT_EQ(neueBefehle(), std::vector<std::string>{":CM#"}) << kunde;
    }
}

// A client's goto or sync is on its own target: when another's came between after the hold ran
// out (or the panel's own), its target goes again first.
TEST_F(WeitergabeTest, AClientsOwnTargetGoesAgainBeforeItsGotoWhenAnotherCameBetween) {
    verbinden();
    senden(1, ":Sr 03:00:00#");
    alleAusfuehren();
    senden(2, ":Sr 05:00:00#:Sd +30*00:00#:MS#");
    warten(Drehkreuz::kZielFrist);
    alleAusfuehren();
    senden(1, ":Sd +20*00:00#:MS#");
    alleAusfuehren();
    EXPECT_EQ(neueBefehle(), (std::vector<std::string>{":Sr 03:00:00#", ":Sr 05:00:00#",
                                                       ":Sd +30*00:00#", ":MS#", ":Sd +20*00:00#",
                                                       ":Sr 03:00:00#", ":Sd +20*00:00#", ":MS#"}));
    EXPECT_NEAR(double(port.session().engine().target().raHours), 3.0, 1e-9);
    EXPECT_NEAR(double(port.session().engine().target().decDeg), 20.0, 1e-9);
    EXPECT_EQ(meldungenMit("erneut"), 1);
    // Its own sync after the panel's selection: the same.
    V().MessierNummer = 31;
    V().TeleskopAuftraege.setzen(Auftrag::MessierWaehlen);
    takt();
    neueBefehle();
    senden(1, ":CM#");
    alleAusfuehren();
    EXPECT_EQ(neueBefehle(), (std::vector<std::string>{":Sr 03:00:00#", ":Sd +20*00:00#", ":CM#"}));
    // Nobody came between: the goto alone.
    senden(1, ":MS#");
    alleAusfuehren();
    EXPECT_EQ(neueBefehle(), std::vector<std::string>{":MS#"});
}

// Between clients a target and its goto stay together: another client's target commands wait
// (and what it sent after them), for a bounded time.
TEST_F(WeitergabeTest, AClientsTargetAndItsGotoGoWithoutAnotherTargetBetween) {
    verbinden();
    senden(1, ":Sr 01:00:00#");
    senden(2, ":Sr 05:00:00#:Sd +05*00:00#:MS#");
    senden(1, ":GR#");
    EXPECT_EQ(kreuz.ausfuehren(), 1);
    senden(1, ":Sd +01*00:00#:MS#");
    alleAusfuehren();
    EXPECT_EQ(neueBefehle(),
              (std::vector<std::string>{":Sr 01:00:00#", ":GR#", ":Sd +01*00:00#", ":MS#",
                                        ":Sr 05:00:00#", ":Sd +05*00:00#", ":MS#"}));
    // One that never sends its goto holds the others only so long.
    senden(1, ":Sr 03:00:00#");
    alleAusfuehren();
    senden(2, ":Sr 04:00:00#:GR#");
    senden(1, ":GD#");
    alleAusfuehren();
    EXPECT_EQ(neueBefehle(), (std::vector<std::string>{":Sr 03:00:00#", ":GD#"}));
    warten(Drehkreuz::kZielFrist - 1ms);
    senden(1, ":Sd +03*00:00#"); // more targets do not hold the others longer
    alleAusfuehren();
    EXPECT_EQ(neueBefehle(), std::vector<std::string>{":Sd +03*00:00#"});
    warten(1ms);
    alleAusfuehren();
    EXPECT_EQ(neueBefehle(), (std::vector<std::string>{":Sr 04:00:00#", ":GR#"}));
}

// After a client changes what the panel shows from its connect, the panel's next tick reads it
// again with the connect's queries, after the status poll.
TEST_F(WeitergabeTest, ThePanelReadsAgainWhatAClientChanged) {
    const struct {
        const char* was;
        const char* kunde;
        std::vector<std::string> danach; // the tick's commands after the status poll
    } faelle[] = {
        {"the zone", ":SG -03#", {":GG#"}},
        {"the zone without a blank", ":SG-05#", {":GG#"}},
        {"the site", ":W2#", {":GN#", ":Gt#", ":Gg#"}},
        {"the latitude (of the site the client chose)", ":St +48*08#", {":GN#", ":Gt#", ":Gg#"}},
        {"the mount mode", ":AL#", {"\x06"}},
        {"a position read", ":GR#", {}},
    };
    verbinden();
    for (const auto& f : faelle) {
        senden(1, f.kunde);
        alleAusfuehren();
        neueBefehle();
        takt();
        auto befehle = neueBefehle();
        ASSERT_GE(befehle.size(), 8u) << f.was;
        befehle.erase(befehle.begin(), befehle.begin() + 8);
        EXPECT_EQ(befehle, f.danach) << f.was;
        takt(); // once
        EXPECT_EQ(neueBefehle().size(), 8u) << f.was;
    }
    EXPECT_EQ(p->ZoneLabel.text(), "UT -05");
    EXPECT_EQ(p->OrtNummerLabel.text(), "2");
    EXPECT_EQ(p->AlignmentLabel.text(), "Land");
}

// Once the panel's tick is due, at most one client exchange runs before it.
TEST_F(WeitergabeTest, ADueTickGoesBeforeFurtherClients) {
    verbinden();
    kreuz.setPanel(p);
    takt();
    neueBefehle();
    senden(1, ":GR#:GD#:GR#");
    EXPECT_EQ(alleAusfuehren(), 3); // not due: all of them
    senden(1, ":GR#:GD#:GR#");
    warten(500ms);
    EXPECT_EQ(alleAusfuehren(), 0); // due, and an exchange ran since the tick
    takt();
    EXPECT_EQ(alleAusfuehren(), 3);
    senden(1, ":GR#:GD#");
    warten(500ms);
    EXPECT_EQ(alleAusfuehren(), 0);
    warten(Drehkreuz::kTaktGeduld);
    EXPECT_EQ(alleAusfuehren(), 2); // a tick that does not come holds nobody for long
    kreuz.setPanel(nullptr);
}

// The menus that copy the telescope's fields use what the telescope has now, not what the
// last tick showed before a client changed it.
TEST_F(WeitergabeTest, TheSynchronisingMenusUseTheTelescopesValuesOfNow) {
    verbinden();
    takt();
    senden(1, ":SG -03#:St +10*00#");
    alleAusfuehren();
    neueBefehle();
    p->StandortSystemmitTeleskop1.click();
    EXPECT_NEAR(double(V().Breite), 10.0, 1e-9);
    EXPECT_EQ(neueBefehle(), (std::vector<std::string>{":GG#", ":GM#", ":Gt#", ":Gg#"}));
    EXPECT_EQ(p->ZoneLabel.text(), "UT -03");
    senden(1, ":SG -04#");
    alleAusfuehren();
    neueBefehle();
    p->TeleskopzeitmitSystem.click();
    EXPECT_EQ(neueBefehle(), std::vector<std::string>{":GG#"});
    EXPECT_EQ(p->ZoneLabel.text(), "UT -04");
    p->StandortSystemmitTeleskop1.click(); // nothing marked: nothing read
    EXPECT_TRUE(neueBefehle().empty());
}

} // namespace
} // namespace vantiro
