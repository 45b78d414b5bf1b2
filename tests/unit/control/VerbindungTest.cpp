/*
 * Tests how the control panel opens and closes the telescope link, mostly through clicks on its
 * menu items against a scripted port that answers a written command with a prepared reply. The
 * fixture prepares one good reply per query; a test then replaces a reply, refuses a write or
 * unplugs the port, and checks the commands written, the labels, the timers and the error boxes.
 * The order of the commands is part of what is tested, since whole write lists are compared.
 * Several tests run a table of cases on one panel, so each case has to return the link, the boxes
 * and the recorded writes to a known state. The last test runs the same connect and disconnect
 * against a simulated telescope and also checks the precision it is left in.
 */
#include "tests/unit/control/LinkFixture.h"

#include "app/Start.h"
#include "app/Zahltexte.h"
#include "control/Verbindung.h"
#include "text/Cp1252.h"

#include <algorithm>

namespace vantiro {
namespace {

using namespace std::chrono_literals;
using text::cp;

// The queries that end a connect, in the order they are written. The expected lists of the manual
// and the automatic connect share them, so a changed order has to be changed here too.
const std::vector<std::string> kFindAbfragen = {"#:Gy#", "#:Gq#", "#:Gh#", "#:Gb#",
                                                "#:Gf#", "#:Gl#", "#:Gs#", "#:GF#"};

// Takes its first list by value and appends to that copy, so an operand such as vorne can be used
// again for the next case.
std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Scripted panel whose telescope answers the whole connect. The prepared replies describe a
// telescope that needs no precision switch, so a default connect contains no "#:U#".
struct VerbindungTest : SkriptFixture {
    VerbindungTest() {
        port.respond("\x06", "P");
        port.respond("#:GR#", "12:34:56#");
        port.respond("#:GG#", "-01#");
        port.respond("#:GM#", "HAM#");
        // The literal is split after \xDF because a hex escape takes in the hex digits that follow
        // it: "\xDF36" would be read as one oversized character. Where '#' follows, as in the
        // "#:Gh#" reply, no split is needed.
        port.respond("#:Gt#", "+53\xDF"
                              "36#");
        // The telescope counts longitude westwards up to 360°, so 350° 00' appears on the panel as
        // 360 - 350 = 010° 00' Ost.
        port.respond("#:Gg#", "350\xDF"
                              "00#");
        port.respond("#:Gy#", "GpdcO#");
        port.respond("#:Gq#", "VG#");
        port.respond("#:Gh#", "10\xDF#");
        port.respond("#:Gb#", "+12.5#");
        port.respond("#:Gf#", "-05.5#");
        port.respond("#:Gl#", "010'#");
        port.respond("#:Gs#", "200'#");
        port.respond("#:GF#", "015#");
    }
    // State after a connect that ran to its end. The telescope timer is the telling part: a
    // connect that breaks off after the acknowledge also sets TeleskopVerbunden, but leaves this
    // timer off.
    void expectOpen() {
        EXPECT_TRUE(V().TeleskopVerbunden);
        EXPECT_TRUE(p->TeleskopTimer.enabled());
        EXPECT_TRUE(p->SystemTimer.enabled());
        EXPECT_FALSE(p->aufbauen1.enabled());
        EXPECT_TRUE(p->trennen1.enabled());
        EXPECT_TRUE(p->Synchronisieren1.enabled());
        EXPECT_TRUE(p->SonderFunktionen1.enabled());
        EXPECT_TRUE(p->DatumUhrzeitTeleskop1.enabled());
        EXPECT_EQ(p->PortLabel.text(), "COM1");
        EXPECT_EQ(p->PortLabel.color(), tk::kBlue);
    }
};

// The length of the "#:GR#" reply decides: "12:34:56#" with seconds counts as high precision,
// while "12:34.9#" with tenths of a minute makes the connect insert "#:U#" directly after the
// query.
TEST_F(VerbindungTest, ConnectSendsItsSequenceAndSwitchesALowPrecisionTelescope) {
    const std::vector<std::string> vorne = {"\x06", "#:GR#"};
    const std::vector<std::string> hinten =
        plus({"#:W1#", "#:GG#", "#:GM#", "#:Gt#", "#:Gg#"}, kFindAbfragen);
    const struct {
        const char* antwort;
        std::vector<std::string> writes;
    } cases[] = {
        {"12:34:56#", plus(vorne, hinten)},
        {"12:34.9#", plus(plus(vorne, {"#:U#"}), hinten)},
    };
    for (const auto& c : cases) {
        port.respond("#:GR#", c.antwort);
        // Drops what was written before this connect. The disconnect that ends the previous case
        // writes "#:U#", which would otherwise head this case's list.
        neueWrites();
        p->aufbauen1.click();
        EXPECT_EQ(neueWrites(), c.writes) << c.antwort;
        expectOpen();
        EXPECT_EQ(port.opened.back(), "COM1");
        EXPECT_TRUE(errorBoxes().empty());
        // The connect menu item is disabled while the link is open, so each case has to close it
        // for the next click.
        VerbindungTrennen(*p);
    }
}

TEST_F(VerbindungTest, ConnectFillsModeZoneSiteAndFindLimits) {
    p->aufbauen1.click();
    EXPECT_EQ(p->AlignmentLabel.text(), "Polar");
    EXPECT_EQ(p->ZoneLabel.text(), "MEZ");
    EXPECT_EQ(p->OrtNummerLabel.text(), "1");
    EXPECT_EQ(p->OrtsnameLabel.text(), "HAM");
    EXPECT_EQ(p->PhiLabel.text(), cp("53° 36' Nord"));
    EXPECT_EQ(p->LambdaLabel.text(), cp("010° 00' Ost"));
    EXPECT_EQ(p->FTypLabel.text(), "GpdcO");
    EXPECT_EQ(p->FBetterLabel.text(), "VG");
    EXPECT_EQ(p->FHigherLabel.text(), cp("10°"));
    EXPECT_EQ(p->FBrighterLabel.text(), "+12.5");
    EXPECT_EQ(p->FFainterLabel.text(), "-05.5");
    EXPECT_EQ(p->FLargerLabel.text(), "010'");
    EXPECT_EQ(p->FSmallerLabel.text(), "200'");
    // The radius reply "015#" carries no minute mark and the panel adds it, whereas the replies
    // for larger and smaller already end in one.
    EXPECT_EQ(p->FRadiusLabel.text(), "015'");
}

// Characters left on the line (a stray byte before the acknowledge, the telescope's answer to a
// command that is not read, a byte trailing a reply) are discarded before each query whose reply
// they would spoil.
TEST_F(VerbindungTest, StaleCharactersAreDiscardedBeforeTheConnectsQueries) {
    // Lies on the line before the connect starts; taken as the acknowledge's answer it would give
    // the alignment "?" instead of "Polar".
    port.feed("X");
    port.respond("#:W1#", "1");
    // A reply ends at its '#', so the Z stays on the line. Unless discarded, it would come first
    // in the next reply and turn the site name into "ZHAM".
    port.respond("#:GG#", "-01#Z");
    port.respond("#:GM#", "HAM#Z");
    port.respond("#:Gt#", "+53\xDF"
                          "36#Z");
    p->aufbauen1.click();
    EXPECT_TRUE(errorBoxes().empty());
    EXPECT_EQ(p->AlignmentLabel.text(), "Polar");
    EXPECT_EQ(p->ZoneLabel.text(), "MEZ");
    EXPECT_EQ(p->OrtsnameLabel.text(), "HAM");
    EXPECT_EQ(p->PhiLabel.text(), cp("53° 36' Nord"));
    EXPECT_EQ(p->LambdaLabel.text(), cp("010° 00' Ost"));
}

// The acknowledge is answered by a single letter without a closing '#', unlike the other replies.
TEST_F(VerbindungTest, AlignmentAnswers) {
    const struct {
        const char* antwort;
        const char* label;
    } cases[] = {
        {"A", "Alt-Azimut"}, {"L", "Land"}, {"P", "Polar"}, {"G", "deu. Mont."}, {"X", "?"}};
    for (const auto& c : cases) {
        port.respond("\x06", c.antwort);
        p->aufbauen1.click();
        EXPECT_EQ(p->AlignmentLabel.text(), c.label) << c.antwort;
        EXPECT_TRUE(V().TeleskopVerbunden) << c.antwort; // an unknown letter still connects
        VerbindungTrennen(*p);
    }
}

// Zones -01 and -02 have names, both signs of 00 give "UT", and other values appear as "UT" with
// the sign as received. A negative latitude becomes Süd without its sign. A longitude up to and
// including 180° 00' stays West; beyond that it is subtracted from 360°, with a borrow from the
// degrees: 181° 02' gives 178° 58' Ost, and 359° 59' gives 000° 01' Ost.
TEST_F(VerbindungTest, ZoneAndSiteReplies) {
    const struct {
        const char* zone;
        const char* zoneLabel;
        std::string breite, phi;
        std::string laenge, lambda;
    } cases[] = {
        {"-00#", "UT",
         "+53\xDF"
         "36#",
         "53° 36' Nord",
         "350\xDF"
         "00#",
         "010° 00' Ost"},
        {"+00#", "UT",
         "-33\xDF"
         "52#",
         "33° 52' Süd",
         "010\xDF"
         "30#",
         "010° 30' West"},
        {"-02#", "MESZ",
         "+00\xDF"
         "00#",
         "00° 00' Nord",
         "180\xDF"
         "00#",
         "180° 00' West"},
        {"-05#", "UT -05",
         "+10\xDF"
         "00#",
         "10° 00' Nord",
         "181\xDF"
         "02#",
         "178° 58' Ost"},
        {"+03#", "UT +03",
         "+10\xDF"
         "00#",
         "10° 00' Nord",
         "359\xDF"
         "59#",
         "000° 01' Ost"},
    };
    for (const auto& c : cases) {
        port.respond("#:GG#", c.zone);
        port.respond("#:Gt#", c.breite);
        port.respond("#:Gg#", c.laenge);
        p->aufbauen1.click();
        EXPECT_EQ(p->ZoneLabel.text(), c.zoneLabel) << c.zone;
        EXPECT_EQ(p->PhiLabel.text(), cp(c.phi)) << c.zone;
        EXPECT_EQ(p->LambdaLabel.text(), cp(c.lambda)) << c.zone;
        VerbindungTrennen(*p);
    }
}

// Every western longitude in whole minutes beyond 180° shows the eastern longitude that adds up
// with it to exactly 360°, the label's layout unchanged (read back by position).
TEST_F(VerbindungTest, EastLongitudeKeepsEveryMinute) {
    // One open link serves the whole loop: StandortLesen repeats just the site queries, so no
    // reconnect is needed for each value.
    verbinden();
    // Wrong values are counted rather than reported one by one, so a systematic rounding error
    // gives a single failure instead of thousands.
    int falsch = 0;
    for (int d = 180; d < 360; ++d) {
        for (int m = 0; m < 60; ++m) {
            // Skips 180° 00' itself, which is still shown as West.
            if (d * 60 + m <= 180 * 60) {
                continue;
            }
            const std::string antwort = dreiStellig(d) + "\xDF" + zweiStellig(m) + "#";
            port.respond("#:Gg#", antwort);
            ASSERT_TRUE(StandortLesen(*p));
            const std::string l = p->LambdaLabel.text();
            // The layout is checked before the digits are cut out by position: three degree
            // digits, the degree sign as one byte, a space, two minute digits, the minute mark and
            // " Ost" make 12 characters. With another layout the positions below would pick the
            // wrong text.
            ASSERT_EQ(l.size(), 12U) << l;
            ASSERT_EQ(l.substr(8), " Ost") << l;
            const int ost = std::stoi(l.substr(0, 3)) * 60 + std::stoi(l.substr(5, 2));
            // For 181° 02' the label reads 178° 58': 10738 + 10862 minutes = 21600, which is 360 *
            // 60, so nothing is added.
            falsch += ost + d * 60 + m != 360 * 60 ? 1 : 0;
        }
    }
    EXPECT_EQ(falsch, 0);
}

// A connect that gets no acknowledge closes the port again and leaves the menu ready for another
// attempt. The system timer has to keep running, since it does not depend on the link.
TEST_F(VerbindungTest, NoAnswerToTheAcknowledgeFailsWithTheClockRunningUnderItsBox) {
    port.respond("\x06", "");
    // Lets the test clock run on while a box is open; 1000 ms is twice the step with which other
    // tests reach the next system tick.
    platform.timeInBox = 1000ms;
    p->aufbauen1.click();
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Verbindungsaufbau gescheitert"});
    // The system tick ran under the box: its count box came while the error box was open.
    EXPECT_EQ(infoBoxes().size(), 1U);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(V().TeleskopVerbunden);
    EXPECT_TRUE(p->SystemTimer.enabled());
    EXPECT_FALSE(p->TeleskopTimer.enabled());
    EXPECT_TRUE(p->aufbauen1.enabled());
    EXPECT_EQ(p->PortLabel.text(), "getrennt");
}

// Where the connect breaks off decides the link state. Failing at the port or the acknowledge
// leaves it unconnected; from the zone query on TeleskopVerbunden is already set and stays set,
// even though the rest of the sequence is missing. Each case shows exactly one box.
TEST_F(VerbindungTest, PortErrorsAndFailedWritesEndTheConnectWithTheClockRunning) {
    const struct {
        const char* what;
        std::string openError;
        std::string refused;
        std::string box;
        bool verbunden;
    } cases[] = {
        {"port cannot be opened", "Unable to open com port (win error code: 2)", "",
         "Unable to open com port (win error code: 2)", false},
        {"acknowledge not written", "", "\x06", "Kommunikationsfehler", false},
        {"zone query not written", "", "#:GG#", "Kommunikationsfehler", true},
        {"find limits not read", "", "#:Gs#", "Kommunikationsfehler", true},
    };
    for (const auto& c : cases) {
        platform.boxes.clear();
        port.openError = c.openError;
        port.refused = {c.refused};
        p->aufbauen1.click();
        EXPECT_EQ(errorBoxes(), std::vector<std::string>{c.box}) << c.what;
        EXPECT_EQ(V().TeleskopVerbunden, c.verbunden) << c.what;
        EXPECT_TRUE(p->SystemTimer.enabled()) << c.what;
        EXPECT_FALSE(p->TeleskopTimer.enabled()) << c.what; // the tick starts only at the end
        port.refused.clear();
        port.openError.clear();
        if (V().TeleskopVerbunden) {
            p->trennen1.click(); // a link left open without its tick closes as usual
            EXPECT_FALSE(V().TeleskopVerbunden) << c.what;
        }
        // Closes the port whatever the case left behind, so the next one starts from a closed
        // port.
        port.close();
    }
}

// The degrees are converted on their own, so the message names "3x0" and not the whole reply. The
// error ends the connect after the acknowledge: the link counts as open, but the telescope timer
// is not started.
TEST_F(VerbindungTest, ALongitudeThatIsNoNumberShowsTheConversionError) {
    port.respond("#:Gg#", "3x0\xDF"
                          "00#");
    p->aufbauen1.click();
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{cp("'3x0' ist kein gültiger Integerwert")});
    EXPECT_EQ(p->LambdaLabel.text(), cp("000° 00' Ost")); // unchanged
    EXPECT_TRUE(V().TeleskopVerbunden);
    EXPECT_TRUE(p->SystemTimer.enabled());
    EXPECT_FALSE(p->TeleskopTimer.enabled());
}

TEST_F(VerbindungTest, WithoutAChosenPortTheDialogOpensAndTheNextSystemTickConnects) {
    TComPortForm& dialog = *F().ComPortForm;
    p->COMPort1.click(); // a fresh list, nothing selected
    // Hidden again so that the visibility check below proves that the connect itself opened the
    // dialog.
    dialog.hide();
    ASSERT_EQ(dialog.PortComboBox.itemIndex(), -1);
    p->aufbauen1.click();
    EXPECT_TRUE(dialog.visible());
    EXPECT_EQ(dialog.PortComboBox.itemIndex(), 0);
    EXPECT_EQ(dialog.PortComboBox.text(), "COM1");
    // The click does not connect; it sets this flag and returns, with nothing written yet. The
    // system tick picks the flag up, and the port preselected by the dialog is enough, without a
    // confirmation.
    EXPECT_TRUE(V().VerbindenNachPortwahl);
    EXPECT_TRUE(port.writes.empty());

    platform.advance(500ms); // the deferred connect, the dialog still open
    EXPECT_FALSE(V().VerbindenNachPortwahl);
    EXPECT_TRUE(V().TeleskopVerbunden);
    EXPECT_EQ(port.opened, std::vector<std::string>{"COM1"});
}

// With an empty port list the dialog has nothing to preselect. The tick's connect attempt ends at
// the port choice again and leaves the flag set for the following tick, without opening a port or
// reporting an error.
TEST_F(VerbindungTest, WithNoPortAtAllEveryTickAsksAgain) {
    port.names.clear();
    p->COMPort1.click();
    p->aufbauen1.click();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(V().VerbindenNachPortwahl);
        platform.advance(500ms);
    }
    EXPECT_TRUE(V().VerbindenNachPortwahl);
    EXPECT_TRUE(port.opened.empty());
    EXPECT_FALSE(V().TeleskopVerbunden);
}

TEST_F(VerbindungTest, DeferredConnectWithTheLinkOpenOnlyClearsTheFlag) {
    verbinden();
    V().VerbindenNachPortwahl = true;
    platform.advance(500ms);
    EXPECT_FALSE(V().VerbindenNachPortwahl);
    // Looks for the acknowledge byte because it begins a connect. Other writes do not matter here,
    // as the telescope timer is running during these 500 ms.
    EXPECT_EQ(std::count(port.writes.begin(), port.writes.end(), "\x06"), 0);
}

TEST_F(VerbindungTest, DisconnectSendsItsLastCommandAndShowsTheClosedLink) {
    verbinden();
    p->trennen1.click();
    // The same command with which a connect switches the precision; the simulator test below shows
    // its effect on the telescope.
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

// The last command is written before the port is closed, so a failed write stops the disconnect
// with the link, the port and the timer as they were, and the user can try again.
TEST_F(VerbindungTest, DisconnectWhoseWriteFailsLeavesTheLinkOpen) {
    verbinden();
    port.writesFail = true;
    p->trennen1.click();
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Kommunikationsfehler"});
    EXPECT_TRUE(V().TeleskopVerbunden);
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(p->TeleskopTimer.enabled());
}

// A missing port is treated differently from a failing write: the last command is left out, no box
// appears and the link is closed, since otherwise the panel could not get back to the disconnected
// state.
TEST_F(VerbindungTest, DisconnectOfAVanishedPortClosesWithoutWriting) {
    verbinden();
    port.unplug();
    p->trennen1.click();
    EXPECT_TRUE(port.writes.empty());
    EXPECT_TRUE(errorBoxes().empty());
    EXPECT_FALSE(V().TeleskopVerbunden);
    EXPECT_EQ(p->PortLabel.text(), "getrennt");
}

// StartVerbinden selects the action and the link state decides whether it applies: connecting
// needs a closed link, the start command an open one. The other two combinations do nothing and
// show no box. An empty command is still attempted and ends in the communication error.
TEST_F(VerbindungTest, AutomaticStartConnectsOrSendsTheStartCommand) {
    const struct {
        const char* what;
        bool startVerbinden;
        bool verbunden;
        std::string startBefehl;
        std::vector<std::string> writes;
        std::vector<std::string> boxes;
    } cases[] = {
        {"connects",
         true,
         false,
         "#:Q#",
         plus({"\x06", "#:GR#", "#:W1#", "#:GG#", "#:GM#", "#:Gt#", "#:Gg#"}, kFindAbfragen),
         {}},
        {"link open, connect asked: nothing", true, true, "#:Q#", {}, {}},
        {"sends the start command", false, true, "#:Q#", {"#:Q#"}, {}},
        {"empty start command cannot be written", false, true, "", {}, {"Kommunikationsfehler"}},
        {"link closed, command asked: nothing", false, false, "#:Q#", {}, {}},
    };
    port.respond("#:Q#", "1#");
    for (const auto& c : cases) {
        platform.boxes.clear();
        if (c.verbunden) {
            verbinden();
        }
        // Called after verbinden so that the set-up's own connect sequence is not counted among
        // the case's writes.
        neueWrites();
        V().StartVerbinden = c.startVerbinden;
        V().StartBefehl = c.startBefehl;
        AutoVerbindungAufbauen(*p);
        EXPECT_EQ(neueWrites(), c.writes) << c.what;
        EXPECT_EQ(errorBoxes(), c.boxes) << c.what;
        if (c.writes == std::vector<std::string>{"#:Q#"}) {
            EXPECT_EQ(V().Antwort, "1#") << c.what; // its reply is read
        }
        // Brings the link back to closed whether or not the case opened it, as the next case sets
        // up its own state.
        VerbindungSchliessen(*p);
    }
}

// Both actions need an open link; with a closed one nothing is written, whatever StopTrennen says.
// Sending the stop command leaves the link open, and so does failing to write an empty one.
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
    port.respond("#:Q#", "1#");
    for (const auto& c : cases) {
        platform.boxes.clear();
        // Closes the link that the previous case may have left open on purpose; a case with
        // verbunden false relies on it.
        VerbindungSchliessen(*p);
        if (c.verbunden) {
            verbinden();
        }
        neueWrites();
        V().StopTrennen = c.stopTrennen;
        V().StopBefehl = c.stopBefehl;
        AutoVerbindungTrennen(*p);
        EXPECT_EQ(neueWrites(), c.writes) << c.what;
        EXPECT_EQ(V().TeleskopVerbunden, c.stillOpen) << c.what;
        EXPECT_EQ(errorBoxes(), c.boxes) << c.what;
        if (c.writes == std::vector<std::string>{"#:Q#"}) {
            EXPECT_EQ(V().Antwort, "1#") << c.what;
        }
    }
}

// The close of the panel runs the automatic stop; when that fails (its port gone) the failure is
// shown and the program ends all the same, the settings written.
TEST_F(VerbindungTest, ClosingEndsTheProgramAlsoWhenTheAutomaticStopFails) {
    const struct {
        const char* what;
        bool stopTrennen;
        std::vector<std::string> boxes;
    } cases[] = {
        {"stop command to a vanished port",
         false,
         {"WriteFile function failed (win error code: 5)"}},
        {"disconnect of a vanished port", true, {}},
    };
    for (const auto& c : cases) {
        platform.boxes.clear();
        // Reset for each case, or the request left by the first would satisfy the check in the
        // second.
        platform.quitRequested = false;
        // The previous case's close has hidden the panel, so it is shown again before the next
        // one.
        p->show();
        verbinden();
        V().AutoStartStopAktiv = true;
        V().StopTrennen = c.stopTrennen;
        V().StopBefehl = "#:Q#";
        // Unplugged after the link is open, so the failure falls into the automatic stop and not
        // into the connect.
        port.unplug();
        p->Benden.click();
        EXPECT_EQ(errorBoxes(), c.boxes) << c.what;
        EXPECT_TRUE(platform.quitRequested) << c.what;
        EXPECT_FALSE(p->visible()) << c.what;
        EXPECT_EQ(dir.read(kIniDateiName).size(), 168U) << c.what;
        EXPECT_TRUE(port.writes.empty()) << c.what;
        port.plugIn();
    }
}

// The connect against the simulated telescope: its log shows the sequence as the telescope framed
// it, and the precision it is left in.
using VerbindungSimTest = SimFixture;

// The simulator logs commands from the colon on, so "#:GR#" in the scripted tests is ":GR#" here.
// It starts in low precision, which is why ":U#" follows the first query. The site and find values
// are the simulator's own and differ from the scripted ones.
TEST_F(VerbindungSimTest, ConnectAndDisconnectAsTheTelescopeSeesThem) {
    p->aufbauen1.click();
    ASSERT_TRUE(errorBoxes().empty());
    EXPECT_EQ(neueBefehle(), (std::vector<std::string>{
                                 "\x06", ":GR#", ":U#", ":W1#", ":GG#", ":GM#", ":Gt#", ":Gg#",
                                 ":Gy#", ":Gq#", ":Gh#", ":Gb#", ":Gf#", ":Gl#", ":Gs#", ":GF#"}));
    EXPECT_EQ(port.session().engine().precision(), sim::Precision::High);
    EXPECT_EQ(p->PortLabel.text(), "Simulator");
    EXPECT_EQ(p->AlignmentLabel.text(), "Polar");
    EXPECT_EQ(p->ZoneLabel.text(), "MEZ");
    EXPECT_EQ(p->OrtsnameLabel.text(), "HAM");
    EXPECT_EQ(p->PhiLabel.text(), cp("53° 33' Nord"));
    EXPECT_EQ(p->LambdaLabel.text(), cp("010° 00' Ost"));
    EXPECT_EQ(p->FTypLabel.text(), "GPDCO");
    EXPECT_EQ(p->FBetterLabel.text(), "VP");
    EXPECT_EQ(p->FRadiusLabel.text(), "015'");

    p->trennen1.click();
    EXPECT_EQ(neueBefehle(), std::vector<std::string>{":U#"});
    // ":U#" toggles: the same command that led to high precision at the connect leads back to low
    // here. One sent too many or too few would leave the telescope in the wrong precision.
    EXPECT_EQ(port.session().engine().precision(), sim::Precision::Low);
    EXPECT_FALSE(port.isOpen());

    // The disconnect left the telescope in low precision: the next connect switches it again.
    p->aufbauen1.click();
    const auto wieder = neueBefehle();
    // Stops the test before the index below could reach past a list that is too short. Entry 2
    // follows the acknowledge and ":GR#".
    ASSERT_GE(wieder.size(), 3U);
    EXPECT_EQ(wieder[2], ":U#");
    EXPECT_EQ(port.session().engine().precision(), sim::Precision::High);
}

} // namespace
} // namespace vantiro
