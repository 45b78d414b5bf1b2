/*
 * Covers choosing a comet in the dialog and following it with repeated gotos. OK stores the chosen
 * record and places a request among the telescope orders; the telescope timer's tick carries it
 * out, sending position and goto, and with tracking ticked it starts the comet timer, which places
 * the same request again after each period. The tests share this state through V() and move time
 * on with the platform's clock. Choosing, requesting and going are thus separate steps, and
 * several tests stop between them to see what is still pending.
 */
#include "tests/unit/control/AutomatikFixture.h"

#include "control/Kometennachfuehrung.h"
#include "tests/support/Kometen.h"
#include "text/Cp1252.h"

namespace vantiro {
namespace {

using text::cp;

// The records stand one after another without header or separator, so their order here is the
// order of the list in the dialog.
std::string datei(const std::vector<BahnelementFelder>& felder) {
    std::string bytes;
    for (const auto& f : felder) {
        const TBahnelement r = encodeBahnelement(f);
        // The length is passed along, so zero bytes inside a record do not end the text early.
        bytes.append(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size());
    }
    return bytes;
}

// Two comets in the elements file.
struct Komet : AutomatikFixture {
    void SetUp() override {
        // The file must exist before the base SetUp runs; without it the list stays empty, as the
        // OhneKometen test shows.
        dir.write(kBahnelementDateiName, datei({testing::encke(), testing::ceres()}));
        AutomatikFixture::SetUp();
    }
    // Looks at the pending orders without removing any, so it can be asked repeatedly.
    bool kometAngefordert() const { return V().TeleskopAuftraege.enthaelt(Auftrag::KometAnfahren); }
    // The link open with its tick running; the telescope accepts every goto.
    void mitTakt() {
        verbunden();
        p->TeleskopTimer.setEnabled(true);
        port.respond("#:MS#", "0");
    }
    // How many writes since the last call begin with `anfang`.
    int neu(const std::string& anfang) {
        // Counts from the mark set by gelesen() and leaves the mark where it is, so several
        // commands can be counted over the same stretch. Without a mark the count covers the whole
        // test. Clearing port.writes would leave the mark beyond the new entries and hide them.
        int n = 0;
        for (std::size_t i = gelesen_; i < port.writes.size(); ++i) {
            n += port.writes[i].starts_with(anfang) ? 1 : 0;
        }
        return n;
    }
    void gelesen() { gelesen_ = port.writes.size(); }
    void warten(std::chrono::milliseconds t) { platform.advance(t); }
    // "OK" in the dialog with this comet and, when given, tracking at this period.
    void ok(int eintrag, const char* periode = nullptr) {
        TKometForm& d = komet();
        p->aufKomet1.click();
        d.KometComboBox.select(eintrag);
        // Without a period the tick is taken away, so a call also ends the choice of tracking left
        // by an earlier one.
        d.GuideCheckBox.setChecked(periode != nullptr);
        if (periode != nullptr) {
            d.RefreshEdit.setText(periode);
        }
        // With a refused period the dialog is still open after this click.
        d.OKButton.click();
    }

private:
    std::size_t gelesen_ = 0;
};

using std::chrono::milliseconds;
using std::chrono::minutes;

TEST_F(Komet, DialogListsTheLoadedCometsAndTheDefaultPeriod) {
    TKometForm& d = komet();
    EXPECT_EQ(d.caption(), cp("Komet auswählen"));
    EXPECT_EQ(d.KometComboBox.items(), (std::vector<std::string>{"2P/Encke", "(1) Ceres"}));
    EXPECT_EQ(d.KometComboBox.itemIndex(), 0);
    EXPECT_EQ(d.KometComboBox.text(), "2P/Encke");
    // The record number is the list position plus one, set before any OK; 0 means that no record
    // is chosen.
    EXPECT_EQ(V().KometIndex, 1);
    EXPECT_EQ(d.RefreshEdit.text(), "10");
    EXPECT_FALSE(d.GuideCheckBox.checked());
    EXPECT_FALSE(d.Label1.enabled());
    EXPECT_FALSE(d.RefreshEdit.enabled());
    EXPECT_FALSE(d.Label2.enabled());
    EXPECT_EQ(d.GuideCheckBox.text(), cp("Auf Kometen nachführen"));
    EXPECT_EQ(d.Label1.text(), "Positionsabgleich alle");
    EXPECT_EQ(d.Label2.text(), "Minuten");
}

TEST_F(Komet, MenuShowsTheDialogEvenWithTheLinkClosed) {
    p->SonderFunktionen1.setEnabled(true); // as a first connect leaves it
    p->aufKomet1.click();
    EXPECT_TRUE(komet().visible());
    komet().CancelButton.click();
    EXPECT_FALSE(komet().visible());
    EXPECT_FALSE(kometAngefordert());
}

TEST_F(Komet, TickingTrackingOpensThePeriodRow) {
    TKometForm& d = komet();
    d.GuideCheckBox.click();
    EXPECT_TRUE(d.Label1.enabled());
    EXPECT_TRUE(d.RefreshEdit.enabled());
    EXPECT_TRUE(d.Label2.enabled());
    d.GuideCheckBox.click();
    EXPECT_FALSE(d.RefreshEdit.enabled());
}

// The period text would be refused if tracking were ticked. Without the tick it is not read, and
// the stored period keeps its default of 10.
TEST_F(Komet, OKWithoutTrackingAsksForTheCometAndLooksAtNoPeriod) {
    TKometForm& d = komet();
    d.show();
    d.KometComboBox.select(1);
    d.RefreshEdit.setText("Unsinn");
    d.OKButton.click();
    EXPECT_TRUE(errorBoxes().empty());
    EXPECT_FALSE(d.visible());
    EXPECT_EQ(V().KometIndex, 2);
    EXPECT_TRUE(kometAngefordert());
    EXPECT_EQ(V().KometPeriodeMinuten, 10U);
}

// The timer takes milliseconds in 32 bits, at most 4294967295. 71582 minutes are 4294920000 ms and
// fit; 71583 are 4294980000 and do not. 4294967301 is 2^32 + 5 and must not wrap round to a valid
// 5. Leading blanks, a plus sign and hexadecimal are accepted, a trailing blank is not.
TEST_F(Komet, PeriodsTheTimerCannotHoldAreRefused) {
    const struct {
        const char* text;
        bool gut;
        std::uint32_t minuten;
    } faelle[] = {
        {"5", true, 5},           {"1", true, 1},  {"71582", true, 71582}, {"  +7", true, 7},
        {"$A", true, 10},         {"0", false, 0}, {"-5", false, 0},       {"71583", false, 0},
        {"4294967301", false, 0}, {"", false, 0},  {"abc", false, 0},      {"5 ", false, 0},
        {"1.5", false, 0},
    };
    TKometForm& d = komet();
    d.GuideCheckBox.setChecked(true);
    for (const auto& f : faelle) {
        platform.boxes.clear();
        // No tick runs here to take the order away, so the request of an accepted row would still
        // be pending in the refused ones.
        V().TeleskopAuftraege.alleLoeschen();
        // 99 is the result of no row, so finding it again proves that a refused text left the
        // stored period alone.
        V().KometPeriodeMinuten = 99;
        V().KometIndex = 0;
        d.show();
        d.RefreshEdit.setText(f.text);
        d.OKButton.click();
        EXPECT_EQ(V().KometIndex, 1) << f.text; // stored before the period is checked
        if (f.gut) {
            EXPECT_TRUE(errorBoxes().empty()) << f.text;
            EXPECT_FALSE(d.visible()) << f.text;
            EXPECT_TRUE(kometAngefordert()) << f.text;
            EXPECT_EQ(V().KometPeriodeMinuten, f.minuten) << f.text;
        } else {
            EXPECT_EQ(errorBoxes(),
                      std::vector<std::string>{cp("Fehlerhafter Wert für Positionsabgleich")})
                << f.text;
            EXPECT_TRUE(d.visible()) << f.text;
            EXPECT_FALSE(kometAngefordert()) << f.text;
            EXPECT_EQ(V().KometPeriodeMinuten, 99U) << f.text;
        }
    }
}

TEST_F(Komet, APeriodLeftUncheckedByCancelIsNotTheTrackingPeriod) {
    TKometForm& d = komet();
    d.GuideCheckBox.setChecked(true);
    d.RefreshEdit.setText("5");
    d.OKButton.click();
    EXPECT_EQ(V().KometPeriodeMinuten, 5U);
    d.show();
    // A 0 would be refused by OK; Cancel neither checks nor stores it.
    d.RefreshEdit.setText("0");
    d.CancelButton.click();
    EXPECT_EQ(V().KometPeriodeMinuten, 5U);
}

TEST_F(Komet, TextTypedIntoTheListNamesNoRecord) {
    TKometForm& d = komet();
    d.show();
    d.KometComboBox.type("Halley");
    d.OKButton.click();
    // OK accepts the missing choice and still places the request; the refusal comes later, when a
    // tick handles it.
    EXPECT_EQ(V().KometIndex, 0);
    EXPECT_TRUE(kometAngefordert()); // the comet request refuses it
    // Typed text chooses nothing, even a record's name typed in full; the list chooses.
    d.show();
    d.KometComboBox.type("(1) Ceres");
    d.OKButton.click();
    EXPECT_EQ(V().KometIndex, 0);
    d.show();
    d.KometComboBox.select(1);
    d.OKButton.click();
    EXPECT_EQ(V().KometIndex, 2);
}

// The timer itself just places the request. The link is closed and no telescope tick runs, so the
// order stays pending and can be checked on both sides of the last millisecond.
TEST_F(Komet, EachPeriodOfTheTimerAsksForTheCometAgain) {
    p->KometTimer.setInterval(60000);
    p->KometTimer.setEnabled(true);
    platform.advance(std::chrono::milliseconds(59999));
    EXPECT_FALSE(kometAngefordert());
    platform.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(kometAngefordert());
}

TEST_F(Komet, StoppingUnticksStopsEmptiesTheRemarkAndDisablesItself) {
    TKometForm& d = komet();
    // Tracking as the comet request leaves it.
    d.GuideCheckBox.setChecked(true);
    p->SonderFunktionen1.setEnabled(true);
    p->Kometennachfuehrungstoppen1.setEnabled(true);
    p->KometTimer.setInterval(300000);
    p->KometTimer.setEnabled(true);
    p->BemerkungLabel.setText(cp("Kometennachführung"));
    p->BemerkungLabel.setColor(tk::kRed);
    V().TeleskopAuftraege.setzen(Auftrag::KometAnfahren);

    // Stopping ends future periods, but a request already placed stays and would still be carried
    // out by the next tick.
    p->Kometennachfuehrungstoppen1.click();
    EXPECT_FALSE(d.GuideCheckBox.checked());
    EXPECT_FALSE(d.RefreshEdit.enabled());
    EXPECT_FALSE(d.Label1.enabled());
    EXPECT_FALSE(p->KometTimer.enabled());
    EXPECT_EQ(p->BemerkungLabel.text(), "");
    EXPECT_EQ(p->BemerkungLabel.color(), tk::kBlue);
    EXPECT_FALSE(p->Kometennachfuehrungstoppen1.enabled());
    EXPECT_TRUE(kometAngefordert()); // not withdrawn
}

TEST_F(Komet, TrackingFromTheDialogEveryFiveMinutes) {
    mitTakt();
    p->SonderFunktionen1.setEnabled(true);
    ok(0, "5");
    // Long enough for one tick of the telescope timer, which handles the request.
    warten(milliseconds(500));
    EXPECT_EQ(neu("#:Sr "), 1);
    EXPECT_EQ(neu("#:Sd "), 1);
    EXPECT_EQ(neu("#:MS#"), 1);
    EXPECT_EQ(p->ObjektNameLabel.text(), "2P/Encke");
    EXPECT_TRUE(p->KometTimer.enabled());
    // 5 minutes * 60000 ms.
    EXPECT_EQ(p->KometTimer.interval(), 300000U);
    EXPECT_TRUE(p->Kometennachfuehrungstoppen1.enabled());
    EXPECT_EQ(p->BemerkungLabel.text(), cp("Kometennachführung"));
    EXPECT_EQ(p->BemerkungLabel.color(), tk::kRed);
    // Each period asks again; the tick after it re-positions and re-arms.
    gelesen();
    // The period places the request, and the extra half second leaves room for the tick that
    // carries it out. Exactly one goto in each of the two stretches shows that the timer is armed
    // again, and not twice.
    warten(minutes(5) + milliseconds(500));
    EXPECT_EQ(neu("#:MS#"), 1);
    gelesen();
    warten(minutes(5) + milliseconds(500));
    EXPECT_EQ(neu("#:MS#"), 1);
    EXPECT_TRUE(errorBoxes().empty());
}

TEST_F(Komet, WithoutTrackingOneGoto) {
    mitTakt();
    ok(1);
    // Long enough for three default periods of 10 minutes, so a timer started by mistake would
    // show up as further gotos.
    warten(minutes(30));
    EXPECT_EQ(neu("#:MS#"), 1);
    EXPECT_EQ(p->ObjektNameLabel.text(), "(1) Ceres");
    EXPECT_FALSE(p->KometTimer.enabled());
    EXPECT_FALSE(p->Kometennachfuehrungstoppen1.enabled());
}

// "trennen" leaves "Sonderfunktionen" open: a comet chosen with the link closed waits, and the
// first tick after the next connect goes to it.
TEST_F(Komet, ACometChosenAfterTheDisconnectWaitsForTheNextConnect) {
    mitTakt();
    p->trennen1.click();
    ASSERT_FALSE(V().TeleskopVerbunden);
    EXPECT_TRUE(p->aufKomet1.effectiveEnabled());
    ok(1);
    EXPECT_FALSE(komet().visible());
    EXPECT_TRUE(kometAngefordert());
    // Marks the end of the writes from connecting and disconnecting, so the next count shows
    // whether anything goes out while the link is closed.
    gelesen();
    warten(minutes(1));
    EXPECT_EQ(neu("#:"), 0);
    EXPECT_TRUE(kometAngefordert());

    mitTakt();
    warten(milliseconds(500));
    EXPECT_EQ(neu("#:Sr "), 1);
    EXPECT_EQ(neu("#:MS#"), 1);
    EXPECT_FALSE(kometAngefordert());
    EXPECT_EQ(p->ObjektNameLabel.text(), "(1) Ceres");
}

// A goto to another target stops the comet timer but leaves the tick, the remark and the stop
// entry as they were. Pressing OK again with the unchanged dialog is enough to resume.
TEST_F(Komet, AGotoElsewhereInterruptsUntilTheNextCometRequest) {
    mitTakt();
    ok(0, "5");
    warten(milliseconds(600));
    ASSERT_TRUE(p->KometTimer.enabled());
    p->GotoButton.click(); // another target, accepted
    EXPECT_FALSE(p->KometTimer.enabled());
    EXPECT_TRUE(p->Kometennachfuehrungstoppen1.enabled());
    EXPECT_TRUE(komet().GuideCheckBox.checked());
    EXPECT_EQ(p->BemerkungLabel.text(), cp("Kometennachführung"));
    // Set after the click, so the goto to the other target is not counted. The 20 minutes that
    // follow would hold four periods.
    gelesen();
    warten(minutes(20));
    EXPECT_EQ(neu("#:MS#"), 0);
    komet().OKButton.click();
    warten(milliseconds(600));
    EXPECT_EQ(neu("#:MS#"), 1);
    EXPECT_TRUE(p->KometTimer.enabled());
}

TEST_F(Komet, AnotherCometWithAnInvalidPeriodIsTheNextTargetOfTheRunningTimer) {
    mitTakt();
    ok(0, "5");
    warten(milliseconds(600));
    // The record is stored before the period is checked. The refused OK therefore places no
    // request, yet the timer still running from the first comet picks up record 2 at its next
    // period.
    ok(1, "0");
    EXPECT_EQ(errorBoxes(),
              std::vector<std::string>{cp("Fehlerhafter Wert für Positionsabgleich")});
    EXPECT_TRUE(komet().visible());
    EXPECT_EQ(V().KometIndex, 2);
    warten(minutes(5) + milliseconds(500));
    EXPECT_EQ(p->ObjektNameLabel.text(), "(1) Ceres");
    // The re-arming kept the period last accepted.
    EXPECT_EQ(p->KometTimer.interval(), 300000U);
}

// After each goto the timer is armed from the stored period, not from the edit field, so the text
// left there causes neither an error box nor a changed interval: 2 minutes stay 120000 ms.
TEST_F(Komet, ReArmingKeepsTheLastAcceptedPeriodNotTextLeftByCancel) {
    mitTakt();
    ok(0, "2");
    warten(milliseconds(600));
    p->aufKomet1.click();
    komet().RefreshEdit.setText("Unsinn");
    komet().CancelButton.click();
    gelesen();
    warten(minutes(2) + milliseconds(500));
    EXPECT_EQ(neu("#:MS#"), 1);
    EXPECT_TRUE(p->KometTimer.enabled());
    EXPECT_EQ(p->KometTimer.interval(), 120000U);
    EXPECT_TRUE(errorBoxes().empty());
}

TEST_F(Komet, StoppedTrackingRepositionsNoMore) {
    mitTakt();
    ok(0, "1");
    // Lets the first request be carried out before stopping; one still pending would lead to a
    // goto afterwards.
    warten(milliseconds(600));
    p->Kometennachfuehrungstoppen1.click();
    gelesen();
    warten(minutes(10));
    EXPECT_EQ(neu("#:MS#"), 0);
    EXPECT_FALSE(p->KometTimer.enabled());
}

// Record 0 is turned down when the tick handles the request, before a position or a goto is sent.
TEST_F(Komet, TextTypedIntoTheListIsRefusedByTheRequest) {
    mitTakt();
    p->aufKomet1.click();
    komet().KometComboBox.type("Halley");
    komet().OKButton.click();
    warten(milliseconds(600));
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{cp("Keine gültige Kometenposition")});
    EXPECT_EQ(neu("#:Sr "), 0);
    EXPECT_EQ(neu("#:MS#"), 0);
}

using OhneKometen = AutomatikFixture;

// The base fixture is used directly, so no elements file is written. OK still closes into a
// request although there is nothing to choose, and it waits until the link is open.
TEST_F(OhneKometen, TheListIsEmptyAndNoRecordIsChosen) {
    TKometForm& d = komet();
    EXPECT_TRUE(d.KometComboBox.items().empty());
    EXPECT_EQ(V().KometIndex, 0);
    EXPECT_EQ(d.RefreshEdit.text(), "10");
    d.show();
    d.OKButton.click();
    EXPECT_EQ(V().KometIndex, 0);
    EXPECT_TRUE(V().TeleskopAuftraege.enthaelt(Auftrag::KometAnfahren));

    // The request refuses it: nothing is sent.
    verbunden();
    p->TeleskopTimer.setEnabled(true);
    platform.advance(std::chrono::milliseconds(600));
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{cp("Keine gültige Kometenposition")});
    // The tick may write other commands; just those that set a target or start a goto must be
    // absent.
    for (const auto& w : port.writes) {
        EXPECT_FALSE(w.starts_with("#:Sr") || w.starts_with("#:Sd") || w == "#:MS#") << w;
    }
}

} // namespace
} // namespace vantiro
