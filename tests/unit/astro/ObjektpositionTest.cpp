// ObjektpositionBerechnen over the shared state: it reads only records of the table and leaves
// the comet values alone when there is no position.

#include "app/Objektposition.h"
#include "app/VANTIRODEF.h"
#include "tests/support/Kometen.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

using testing::encke;

// Runs ObjektpositionBerechnen on a shared state rebuilt for each case, with two encoded orbit
// records, a date, a site and three marker values in the comet fields. One test picks the good
// record and wants the stored result to equal astro::KometPosition on the same inputs. The other
// varies index and record count until no position is possible, and wants false with the markers
// untouched.
class ObjektpositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        V() = VantiroDef{};
        BahnelementFelder kaputt = encke();
        kaputt.MittlereAnomalie = 10; // mean-anomaly form with e >= 1: no ellipse
        kaputt.HalbeAchse = 2;
        kaputt.Exzentrizitaet = 1.5L;
        // KometIndex counts from 1: index 1 means the Encke record, 2 the one without an ellipse,
        // 0 none.
        V().Bahnelemente = {encodeBahnelement(encke()), encodeBahnelement(kaputt)};
        V().BahnelementAnzahl = 2;
        V().SystemJahr = 2023;
        V().SystemMonat = 9;
        V().SystemTag = 1;
        V().SystemStunden = 4.0L;
        V().Zeitzone = 1.0L;
        V().Sommerzeit = true;
        V().Laenge = -10.0L;
        V().Breite = 53.6L;
        V().KometRekt = 1.5L;
        V().KometDekl = 2.5L;
        V().KometHelligkeit = 3.5L;
    }
    // V() outlives the fixture, so it is emptied for whatever test runs next in the process.
    void TearDown() override { V() = VantiroDef{}; }

    void erwarteUnveraendert(const char* fall) {
        EXPECT_EQ(V().KometRekt, 1.5L) << fall;
        EXPECT_EQ(V().KometDekl, 2.5L) << fall;
        EXPECT_EQ(V().KometHelligkeit, 3.5L) << fall;
    }
};

TEST_F(ObjektpositionTest, GueltigerSatzGibtDiePositionDerReinenRechnung) {
    V().KometIndex = 1;
    ASSERT_TRUE(ObjektpositionBerechnen());
    const auto ort =
        astro::KometPosition(kometElemente(encke()), {2023, 9, 1, 4.0L, 1.0L, true, -10.0L, 53.6L});
    ASSERT_TRUE(ort);
    EXPECT_EQ(V().KometRekt, ort->Rekt);
    EXPECT_EQ(V().KometDekl, ort->Dekl);
    EXPECT_EQ(V().KometHelligkeit, ort->Helligkeit);
    // Independent reference (PyEphem, see KometPositionTest): 6.2138884 h, +34.117552 degrees.
    EXPECT_NEAR(static_cast<double>(V().KometRekt), 6.2138884, 0.0002);
    // Both tolerances are the same angle: 0.0002 h times 15 is 0.003 degrees.
    EXPECT_NEAR(static_cast<double>(V().KometDekl), 34.117552, 0.003);
}

TEST_F(ObjektpositionTest, KeinePositionOhneGueltigenSatz) {
    struct Fall {
        const char* name;
        std::int16_t index;
        std::int16_t anzahl;
    } const faelle[] = {
        {"no record chosen", 0, 2},        {"negative index", -1, 2},
        {"past the loaded records", 3, 2}, {"nothing loaded", 1, 0},
        {"record without an orbit", 2, 2},
    };
    for (const auto& f : faelle) {
        // Both fields are set on each pass, so no row inherits from the one before. Index 1 with
        // count 0 fails although the table still holds two records: the count decides.
        V().KometIndex = f.index;
        V().BahnelementAnzahl = f.anzahl;
        EXPECT_FALSE(ObjektpositionBerechnen()) << f.name;
        erwarteUnveraendert(f.name);
    }
}

} // namespace
} // namespace vantiro
