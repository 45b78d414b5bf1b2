/*
 * Clicks the synchronisation menu items and checks which bytes reach the port, which labels change
 * and what V() holds. Site upload formats the PC site labels into three commands, while site
 * download parses the telescope labels into V() without any traffic. Time goes another way: the
 * click fills the date and time dialog and leaves a request, and a later telescope tick sends it.
 * Labels are therefore the shared state, so a test sets them directly or lets a tick refresh them
 * before it clicks.
 */
#include "tests/unit/control/AutomatikFixture.h"

#include "control/Verbindung.h"
#include "text/Cp1252.h"

namespace vantiro {
namespace {

using text::cp;

struct Synchronisation : AutomatikFixture {
    void SetUp() override {
        AutomatikFixture::SetUp();
        verbunden();
    }
    // "Standort Teleskop mit System" with the PC site shown so; the commands written.
    std::vector<std::string> hochladen(const char* phi, const char* lambda,
                                       const char* ort = "Hamburg") {
        // The upload takes its values from these labels, so no system tick may run between setting
        // them and the click, or it would overwrite them from V(). cp() turns the UTF-8 literals
        // into the code page of the labels.
        p->SPhiLabel.setText(cp(phi));
        p->SLambdaLabel.setText(cp(lambda));
        p->SOrtLabel.setText(cp(ort));
        port.writes.clear();
        p->StandortTeleskopmitSystem1.click();
        return port.writes;
    }
};

// The degree byte on the wire. It stays a string of its own because a hex escape swallows every
// hex digit after it: "\xDF36#" in one literal would not be this byte followed by 36.
const std::string kGrad = "\xDF";

// Seconds up to 30 are dropped and from 31 on they raise the minute: 35' 30" gives 35, 35' 31"
// gives 36. The carry runs into the degrees, so 53° 59' 31" becomes 54 and 00, and 89° 59' 59"
// reaches 90. South puts the sign before the rounded amount.
TEST_F(Synchronisation, LatitudeGoesToTheNearestMinuteThirtySecondsDown) {
    const struct {
        const char* phi;
        std::string befehl;
    } faelle[] = {
        {"53° 35' 59\" Nord", "#:St+53" + kGrad + "36#"},
        {"53° 59' 31\" Nord", "#:St+54" + kGrad + "00#"},
        {"53° 35' 30\" Nord", "#:St+53" + kGrad + "35#"},
        {"53° 35' 31\" Nord", "#:St+53" + kGrad + "36#"},
        {"12° 30' 00\" Süd", "#:St-12" + kGrad + "30#"},
        {"00° 00' 00\" Nord", "#:St+00" + kGrad + "00#"},
        {"89° 59' 59\" Nord", "#:St+90" + kGrad + "00#"},
    };
    for (const auto& f : faelle) {
        const auto writes = hochladen(f.phi, "010° 00' 00\" West");
        // Latitude, longitude and name come in this fixed order. The assertion ends the test
        // before an index could run past a shorter list.
        ASSERT_EQ(writes.size(), 3U) << f.phi;
        EXPECT_EQ(writes[0], f.befehl) << f.phi;
    }
}

// West stays as it is and east becomes 360° minus the value, and the cut comes after that. 10° 30'
// 30" east is 349° 29.5' and gives 29, not 30. 10° 20' east is exactly 349° 40' and must not slip
// to 39 through binary rounding. 179° 59' 59" east lies one second past 180° and gives 180 and 00.
TEST_F(Synchronisation, LongitudeIsCountedWestwardWithTheMinuteFractionDropped) {
    const struct {
        const char* lambda;
        std::string befehl;
    } faelle[] = {
        {"010° 00' 00\" Ost", "#:Sg350" + kGrad + "00#"},
        {"010° 00' 00\" West", "#:Sg010" + kGrad + "00#"},
        {"000° 00' 00\" West", "#:Sg000" + kGrad + "00#"},
        {"010° 30' 30\" Ost", "#:Sg349" + kGrad + "29#"},
        {"010° 30' 59\" West", "#:Sg010" + kGrad + "30#"},
        {"010° 20' 00\" Ost", "#:Sg349" + kGrad + "40#"},
        {"179° 59' 59\" Ost", "#:Sg180" + kGrad + "00#"},
    };
    for (const auto& f : faelle) {
        const auto writes = hochladen("53° 36' 00\" Nord", f.lambda);
        ASSERT_EQ(writes.size(), 3U) << f.lambda;
        EXPECT_EQ(writes[1], f.befehl) << f.lambda;
    }
}

TEST_F(Synchronisation, NameGoesIntoTheCurrentSlotAndOnlyTheAnglesAnswer) {
    for (int slot = 1; slot <= 4; ++slot) {
        V().OrtNummer = static_cast<std::uint8_t>(slot);
        port.input.clear();
        // One character of reply for each of the two angle commands. The name command gets none,
        // so waiting for a third reply would find the input empty.
        port.feed("11");
        const auto writes = hochladen("53° 36' 00\" Nord", "010° 00' 00\" Ost");
        ASSERT_EQ(writes.size(), 3U);
        // Slots 1 to 4 select the letters M, N, O and P, and the name is cut to three characters:
        // Hamburg goes out as Ham.
        EXPECT_EQ(writes[2], std::string("#:S") + "MNOP"[slot - 1] + " Ham#") << slot;
        EXPECT_TRUE(port.input.empty()); // both single characters were read
    }
    EXPECT_TRUE(errorBoxes().empty());
}

// The hash ends a command, so one inside the name would let the rest run as a command of its own.
// The name is first cut to "A#:", then its hash becomes a question mark, which leaves "A?:" before
// the real end.
TEST_F(Synchronisation, AHashInTheNameCannotEndTheCommandEarly) {
    V().OrtNummer = 3;
    const auto writes = hochladen("53° 36' 00\" Nord", "010° 00' 00\" Ost", "A#:Q#");
    ASSERT_EQ(writes.size(), 3U);
    EXPECT_EQ(writes[2], "#:SO A?:#");
}

// A single error box stands for the whole upload: after the first failed write the two remaining
// commands are not tried, otherwise each could report its own failure.
TEST_F(Synchronisation, AFailedWriteStopsTheUpload) {
    port.writesFail = true;
    EXPECT_TRUE(hochladen("53° 36' 00\" Nord", "010° 00' 00\" Ost").empty());
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Kommunikationsfehler"});
}

// V() counts longitude westward from 0 to 360, so 10° 30' east is stored as 349.5 and the same
// angle west as 10.5. South makes the latitude negative. The name is cut to three characters, and
// a hash may stay in it here. Zone and summer time belong to the PC and must survive.
TEST_F(Synchronisation, PCSiteTakesTheTelescopeSite) {
    const struct {
        const char *name, *phi, *lambda;
        long double breite, laenge;
    } faelle[] = {
        {"HAM", "53° 36' Nord", "010° 30' Ost", 53 + 36 / 60.0L, 349.5L},
        {"HAM", "53° 36' Nord", "010° 30' West", 53 + 36 / 60.0L, 10.5L},
        {"XYZW", "12° 30' Süd", "000° 00' West", -12.5L, 0},
        {"AB#", "00° 00' Nord", "180° 00' West", 0, 180},
    };
    for (const auto& f : faelle) {
        p->OrtsnameLabel.setText(f.name);
        p->PhiLabel.setText(cp(f.phi));
        p->LambdaLabel.setText(cp(f.lambda));
        V().Zeitzone = 3;
        V().Sommerzeit = true;
        port.writes.clear();
        p->StandortSystemmitTeleskop1.click();
        EXPECT_EQ(V().OrtName, std::string(f.name).substr(0, 3));
        EXPECT_EQ(V().Breite, f.breite) << f.phi;
        EXPECT_EQ(V().Laenge, f.laenge) << f.lambda;
        EXPECT_EQ(V().Zeitzone, 3.0L);
        EXPECT_TRUE(V().Sommerzeit);
        EXPECT_TRUE(port.writes.empty());
    }
}

// The name and the latitude parse well and only the longitude degrees fail. That OrtName is still
// Hamburg shows that nothing is stored until every part has been read.
TEST_F(Synchronisation, ATelescopeSiteThatIsNoNumberLeavesThePCSiteWhole) {
    p->OrtsnameLabel.setText("XYZ");
    p->PhiLabel.setText(cp("53° 36' Nord"));
    p->LambdaLabel.setText(cp("0a0° 30' Ost"));
    p->StandortSystemmitTeleskop1.click();
    ASSERT_EQ(errorBoxes().size(), 1U);
    EXPECT_EQ(errorBoxes()[0], cp("'0a0' ist kein gültiger Integerwert"));
    EXPECT_EQ(V().OrtName, "Hamburg");
    EXPECT_EQ(V().Breite, 53.6L);
}

// The dialog serves as the store for the values to send, so it is filled from the telescope labels
// although it stays hidden. Its two boxes keep their state, and a ticked box does not change what
// the fields show.
TEST_F(Synchronisation, TelescopeTimeFromTheDialogFilledWithoutShowingIt) {
    p->DatumLabel.setText("21.06.2001");
    p->ZeitLabel.setText("14:05:09");
    p->ZoneLabel.setText("MEZ");
    TDatumUhrzeitForm& d = zeit();
    d.UhrzeitCheckBox.setChecked(true);
    p->TeleskopzeitmitSystem.click();
    EXPECT_FALSE(d.visible());
    EXPECT_EQ(zeitFelder(),
              (std::vector<std::string>{"2001", "06", "21", "14", "05", "09", "MEZ"}));
    EXPECT_TRUE(d.UhrzeitCheckBox.checked());
    EXPECT_FALSE(d.DatumCheckBox.checked());
    EXPECT_TRUE(V().TeleskopAuftraege.enthaelt(Auftrag::DatumZeitSetzen));
}

// The telescope's minute survives the road telescope -> PC site -> telescope.
TEST_F(Synchronisation, AnEasternTelescopeSiteComesBackToTheSameMinute) {
    const struct {
        const char* gg;
        const char* lambda;
        long double laenge;
        std::string sg;
    } faelle[] = {
        {"349\xDF"
         "29#",
         "010° 31' Ost", 360 - (10 + 31 / 60.0L), "#:Sg349" + kGrad + "29#"},
        {"350\xDF"
         "00#",
         "010° 00' Ost", 350, "#:Sg350" + kGrad + "00#"},
        {"180\xDF"
         "01#",
         "179° 59' Ost", 360 - (179 + 59 / 60.0L), "#:Sg180" + kGrad + "01#"},
        {"010\xDF"
         "30#",
         "010° 30' West", 10.5L, "#:Sg010" + kGrad + "30#"},
    };
    // Name and latitude are the same for every case; the longitude reply alone changes. 349° 29'
    // westward is 10° 31' east on the label, is stored as 360 minus that, and must go out as 349
    // and 29 again.
    port.respond("#:GM#", "HAM#");
    port.respond("#:Gt#", "+53\xDF"
                          "36#");
    for (const auto& f : faelle) {
        port.respond("#:Gg#", f.gg);
        ASSERT_TRUE(StandortLesen(*p));
        EXPECT_EQ(p->LambdaLabel.text(), cp(f.lambda)) << f.gg;
        p->StandortSystemmitTeleskop1.click();
        EXPECT_EQ(V().Laenge, f.laenge) << f.gg;
        // The upload reads the PC labels, not V(), so without this step it would send the site
        // shown before.
        platform.advance(std::chrono::milliseconds(500)); // the system tick shows it
        port.writes.clear();
        p->StandortTeleskopmitSystem1.click();
        ASSERT_EQ(port.writes.size(), 3U);
        EXPECT_EQ(port.writes[0], "#:St+53" + kGrad + "36#");
        EXPECT_EQ(port.writes[1], f.sg) << f.gg;
        EXPECT_EQ(port.writes[2], "#:SM HAM#");
    }
}

TEST_F(Synchronisation, TelescopeTimeSentBackAsTheTelescopeHasItOrFromThePC) {
    p->TeleskopTimer.setEnabled(true);
    port.respond("#:GC#", "06/21/01#");
    port.respond("#:GL#", "14:05:09#");
    port.respond("#:GG#", "-05#");
    // The zone has to be read here by its own query; the replies scripted for the tick cover the
    // date and the time.
    ZeitzoneLesen(*p);
    platform.advance(std::chrono::milliseconds(500)); // both ticks: PC side and telescope side
    ASSERT_EQ(p->ZoneLabel.text(), "UT -05");
    const auto gesendet = [&] {
        std::vector<std::string> out;
        for (const auto& w : port.writes) {
            if (w.starts_with("#:SL") || w.starts_with("#:SG") || w.starts_with("#:SC")) {
                out.push_back(w);
            }
        }
        port.writes.clear();
        return out;
    };
    // Throws away what was written so far, because the helper empties the port's list each time it
    // is called.
    gesendet();
    p->TeleskopzeitmitSystem.click();
    platform.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(gesendet(),
              (std::vector<std::string>{"#:SL 14:05:09#", "#:SG -05#", "#:SC 06/21/01#"}));

    // Both boxes ticked: the PC's date, time and zone (21.06.2001, MESZ in June).
    zeit().DatumCheckBox.setChecked(true);
    zeit().UhrzeitCheckBox.setChecked(true);
    // The PC time is taken when the tick sends, not at the click: 10:11:12 plus two half seconds
    // gives 10:11:13. The zone goes out with its sign turned, so MESZ, two hours ahead of UT,
    // becomes -02.
    platform.setClock(2002, 7, 22, 10, 11, 12);
    platform.advance(std::chrono::milliseconds(500));
    p->TeleskopzeitmitSystem.click();
    platform.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(gesendet(),
              (std::vector<std::string>{"#:SL 10:11:13#", "#:SG -02#", "#:SC 07/22/02#"}));
}

TEST_F(Synchronisation, MenuIsClosedWhileTheLinkIs) {
    // Disabling the parent menu alone must make the clicks on its three entries do nothing.
    p->Synchronisieren1.setEnabled(false);
    p->StandortTeleskopmitSystem1.click();
    p->StandortSystemmitTeleskop1.click();
    p->TeleskopzeitmitSystem.click();
    EXPECT_TRUE(port.writes.empty());
    EXPECT_FALSE(V().TeleskopAuftraege.enthaelt(Auftrag::DatumZeitSetzen));
    EXPECT_EQ(V().OrtName, "Hamburg");
}

} // namespace
} // namespace vantiro
