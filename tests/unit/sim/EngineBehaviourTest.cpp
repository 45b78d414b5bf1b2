// The engine over time: the date change's second reply, goto refusals and slews, hand motion,
// a find run over the catalogue, sidereal time and the horizontal position, the log.
#include "SimTestSupport.h"
#include "sim/engine/Lx200Text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantiro::sim {
namespace {

using namespace std::chrono_literals;
using test::ask;
using test::shown;

class EngineTest : public ::testing::Test {
protected:
    SimTime t = test::testStart();
    SimSession session{t, test::testConfig()};
    std::string at(std::string_view command) { return ask(session, command, t); }
    // Degrees from a high-precision "sDD\xDFMM:SS" or "DDD\xDFMM'SS" reply.
    static double degrees(const std::string& reply) {
        return *parseDec(reply.substr(0, reply.size() - 1));
    }
};

TEST_F(EngineTest, DateChangeSendsItsSecondTextAfterThePause) {
    EXPECT_EQ(at("#:SL 22:00:00#"), "1");
    EXPECT_EQ(at("#:SG -02#"), "1");
    EXPECT_EQ(at("#:SC 06/21/24#"), "1Updating        planetary data. #");
    ASSERT_TRUE(session.nextDue().has_value());
    EXPECT_EQ(*session.nextDue(), t + 4500ms);
    EXPECT_EQ(session.takeDue(t + 4499ms), "");
    EXPECT_EQ(session.takeDue(t + 4500ms), std::string(32, ' ') + "#");
    // A command sent during the pause is answered after the second text, not before it.
    session.receive("#:SC 06/22/24#", t + 5s);
    session.receive("#:GC#", t + 5s);
    EXPECT_EQ(session.takeDue(t + 5s), "1Updating        planetary data. #");
    EXPECT_EQ(session.takeDue(t + 9500ms), std::string(32, ' ') + "#06/22/24#");
    // Two-digit years: 92..99 are the 1990s, the rest this century.
    struct Case {
        const char* set;
        const char* want;
    } years[] = {{"#:SC 12/31/99#", "12/31/99#"},
                 {"#:SC 02/29/00#", "02/29/00#"},
                 {"#:SC 01/01/91#", "01/01/91#"}};
    for (const auto& y : years) {
        t += 10s;
        EXPECT_EQ(at(y.set), "1Updating        planetary data. #");
        t += 5s;
        EXPECT_EQ(at("#:GC#"), std::string(32, ' ') + "#" + y.want) << y.set;
    }
    EXPECT_EQ(session.engine().clock().localDate(t).year, 2091);
}

TEST_F(EngineTest, GotoIsRefusedBelowTheHorizonAndBelowTheAltitudeLimit) {
    at("#:U#");
    // Target on the meridian, 45 degrees above the southern horizon of Hamburg (53d33').
    std::string lst = at("#:GS#");
    EXPECT_EQ(at("#:Sr " + lst), "1");
    EXPECT_EQ(at("#:Sd +08*33:00#"), "1");
    EXPECT_EQ(at("#:Sh 60#"), "1");
    EXPECT_EQ(at("#:MS#"), "2Object below    higher limit.   #");
    EXPECT_EQ(at("#:Sd -80*00:00#"), "1");
    EXPECT_EQ(at("#:MS#"), "1Object below    horizon.        #");
    EXPECT_EQ(at("#:Sd +08*33:00#"), "1");
    EXPECT_EQ(at("#:Sh 30#"), "1");
    EXPECT_EQ(at("#:So 50#"), "1");
    EXPECT_EQ(at("#:MS#"), "4Object below    lower limit.    #");
    EXPECT_EQ(at("#:So 44#"), "1");
    EXPECT_EQ(at("#:MS#"), "0");
}

TEST_F(EngineTest, MaximumSlewRateSetsTheGotoAndTheHandSlewSpeed) {
    at("#:U#");
    const Equatorial start = session.engine().position(t);
    EXPECT_EQ(at("#:Sw 2#"), "1");
    // 24 degrees at 2 degrees per second: 12 s, then 3 s settling.
    EXPECT_EQ(at("#:Sr " + formatRa(start.raHours, Precision::High) + "#"), "1");
    EXPECT_EQ(at("#:Sd " + formatDec(start.decDeg + 24.0, Precision::High) + "#"), "1");
    EXPECT_EQ(at("#:MS#"), "0");
    EXPECT_NEAR(session.engine().position(t + 6s).decDeg, start.decDeg + 12.0, 1e-6);
    EXPECT_NE(ask(session, "#:D#", t + 14s), std::string(32, ' ') + "#");
    EXPECT_EQ(ask(session, "#:D#", t + 15s), std::string(32, ' ') + "#");
    t += 20s;
    // The hand slew rate runs at the same speed.
    at("#:RS#");
    at("#:Ms#");
    ask(session, "#:Qs#", t + 5s);
    EXPECT_NEAR(session.engine().position(t + 10s).decDeg, start.decDeg + 24.0 - 10.0, 1e-6);
}

TEST_F(EngineTest, AltAzimuthGotoOnlyInAnAltAzimuthOrLandMount) {
    EXPECT_EQ(at("#:Sa +30*00#"), "1");
    EXPECT_EQ(at("#:Sz 100*00#"), "1");
    const Equatorial before = session.engine().position(t);
    EXPECT_EQ(at("#:MA#"), "0"); // polar: nothing moves
    t += 1s;
    EXPECT_EQ(at("#:D#"), std::string(32, ' ') + "#");
    EXPECT_NEAR(session.engine().position(t).decDeg, before.decDeg, 1e-9);
    at("#:AA#");
    EXPECT_EQ(at("#:MA#"), "0");
    const SimTime sent = t;
    t += 1s;
    EXPECT_NE(at("#:D#"), std::string(32, ' ') + "#");
    // Once there, the telescope stands where the alt-azimuth target was at the command.
    const Equatorial there = session.engine().position(t + 60s);
    const Horizontal h = toHorizontal(there, session.engine().siderealHours(sent),
                                      session.engine().clock().site().latitudeDeg);
    EXPECT_NEAR(h.altitudeDeg, 30.0, 1e-6);
    EXPECT_NEAR(h.azimuthDeg, 100.0, 1e-6);
}

TEST_F(EngineTest, SetSiderealTimeRunsOnAtTheSiderealRate) {
    EXPECT_EQ(at("#:SS 12:34:56#"), "1");
    t += 1h; // 3609.86 s of sidereal time
    EXPECT_EQ(at("#:GS#"), "13:35:05#");
    EXPECT_EQ(at("#:GL#"), "22:00:00#");
    // Setting the time computes the sidereal time from clock and longitude again.
    EXPECT_EQ(at("#:SL 22:00:00#"), "1");
    EXPECT_EQ(at("#:GS#"), formatClock(localSiderealHours(t, 350.0)) + "#");
}

TEST_F(EngineTest, GotoSlewsToTheTargetAndReportsProgress) {
    at("#:U#");
    const Equatorial start = session.engine().position(t);
    // 24 degrees north of where it stands: 3 s at 8 degrees per second, then 3 s settling.
    std::string dec = formatDec(start.decDeg + 24.0, Precision::High);
    EXPECT_EQ(at("#:Sr " + formatRa(start.raHours, Precision::High) + "#"), "1");
    EXPECT_EQ(at("#:Sd " + dec + "#"), "1");
    EXPECT_EQ(at("#:MS#"), "0");
    std::string bar = ask(session, "#:D#", t + 1500ms);
    EXPECT_EQ(bar, std::string(16, '\xFF') + std::string(16, ' ') + "#") << shown(bar);
    EXPECT_NEAR(session.engine().position(t + 1500ms).decDeg, start.decDeg + 12.0, 1e-6);
    EXPECT_EQ(ask(session, "#:D#", t + 4s), "\xFF" + std::string(31, ' ') + "#");
    EXPECT_EQ(ask(session, "#:D#", t + 6s), std::string(32, ' ') + "#");
    EXPECT_EQ(ask(session, "#:GD#", t + 6s), dec + "#");
}

TEST_F(EngineTest, HaltStopsAGotoWhereItIs) {
    const Equatorial start = session.engine().position(t);
    at("#:Sd " + formatDec(start.decDeg + 24.0, Precision::High) + "#");
    EXPECT_EQ(at("#:MS#"), "0");
    ask(session, "#:Q#", t + 1s);
    EXPECT_NEAR(session.engine().position(t + 10s).decDeg, start.decDeg + 8.0, 1e-6);
    EXPECT_EQ(ask(session, "#:D#", t + 2s), std::string(32, ' ') + "#");
}

TEST_F(EngineTest, HandMotionRunsAtTheChosenRateUntilItsStop) {
    const Equatorial start = session.engine().position(t);
    const double sidereal = 15.041 / 3600.0;
    struct Case {
        const char* rate;
        const char* move;
        const char* stop;
        double wantDecDeg;
        double wantRaDeg;
    } cases[] = {
        {"#:RC#", "#:Mn#", "#:Qn#", 32 * sidereal * 10, 0},
        {"#:RG#", "#:Ms#", "#:Qs#", -2 * sidereal * 10, 0},
        {"#:RM#", "#:Me#", "#:Qe#", 0, 2.0 * 10},
        {"#:RS#", "#:Mw#", "#:Q#", 0, -8.0 * 10},
    };
    Equatorial before = start;
    for (const auto& c : cases) {
        ask(session, c.rate, t);
        ask(session, c.move, t);
        ask(session, c.stop, t + 10s);
        t += 20s; // standing still after the stop
        Equatorial after = session.engine().position(t);
        EXPECT_NEAR(after.decDeg - before.decDeg, c.wantDecDeg, 1e-9) << c.move;
        double dra = std::remainder((after.raHours - before.raHours) * 15.0, 360.0);
        EXPECT_NEAR(dra, c.wantRaDeg, 1e-9) << c.move;
        before = after;
    }
}

TEST_F(EngineTest, FindStepsThroughTheMatchingObjects) {
    // From the north pole the altitude equals the declination.
    EXPECT_EQ(at("#:St +90*00#"), "1");
    EXPECT_EQ(at("#:Sy gPdco#"), "1");
    EXPECT_EQ(at("#:Sb +10.0#"), "1");
    EXPECT_EQ(at("#:Sf +09.0#"), "1");
    EXPECT_EQ(at("#:Sh 10#"), "1");
    // Planetary nebulae of magnitude 9.0 to 10.0 north of +10 degrees, by NGC number; M97
    // (NGC 3587) counts with its Messier data, M57 (NGC 6720, 8.8) is too bright.
    const std::vector<std::string> want = {"CNGC1514", "CNGC3587", "CNGC6543",
                                           "CNGC6826", "CNGC7662", "CNGC1514"};
    std::vector<std::string> got;
    at("#:LF#");
    got.push_back(at("#:LI#").substr(0, 8));
    for (std::size_t i = 1; i < want.size(); ++i) {
        at("#:LN#");
        got.push_back(at("#:LI#").substr(0, 8));
    }
    EXPECT_EQ(got, want);
    at("#:LB#");
    EXPECT_EQ(at("#:LI#").substr(0, 8), "CNGC7662");
    // The selection is the goto target.
    at("#:U#");
    EXPECT_EQ(at("#:Gr#").substr(0, 5), "23:27"); // NGC 7662 carried from J2000 to 2024
    // Nothing brighter than magnitude 5 among them.
    EXPECT_EQ(at("#:Sb +05.0#"), "1");
    at("#:LF#");
    EXPECT_EQ(at("#:LI#"), "No matching     object.         #");
    at("#:LN#");
    EXPECT_NE(at("#:LI#").find("matching"), std::string::npos);
}

TEST_F(EngineTest, FindHonoursTheRatingLimit) {
    EXPECT_EQ(at("#:St -90*00#"), "1"); // from the south pole the altitude is -declination
    EXPECT_EQ(at("#:Sy gpdCo#"), "1");
    at("#:Sq#"); // VP -> SU: only the best rated, and no southern globular is that bright
    at("#:LF#");
    EXPECT_EQ(at("#:LI#"), "No matching     object.         #");
    at("#:Sq#"); // SU -> EX
    at("#:LF#");
    std::string first = at("#:LI#");
    EXPECT_EQ(first.substr(0, 16), "CNGC104  EX GLOB") << shown(first);
}

TEST(EngineSky, SiderealTimeAndHorizontalPositionFollowTheSite) {
    EngineConfig config;
    config.utcOffsetHours = 0;
    config.sites[3] = {"WAS", 38 + 55.0 / 60 + 17.0 / 3600, 77 + 3.0 / 60 + 56.0 / 3600};
    SimTime t = utcTime(1987, 4, 10, 19, 21, 0);
    SimSession session(t, config);
    ask(session, "#:W4#", t);
    ask(session, "#:U#", t);
    EXPECT_EQ(ask(session, "#:GS#", t), "03:26:41#"); // 8h34m57s less 5h08m16s of longitude
    // Venus of Meeus' example 13.b, synced to the nearest second.
    EXPECT_EQ(ask(session, "#:Sr 23:09:17#", t), "1");
    EXPECT_EQ(ask(session, "#:Sd -06*43:12#", t), "1");
    ask(session, "#:CM#", t);
    std::string az = ask(session, "#:GZ#", t);
    std::string alt = ask(session, "#:GA#", t);
    auto az2 = parseLongitude(az.substr(0, az.size() - 1));
    auto alt2 = parseDec(alt.substr(0, alt.size() - 1));
    ASSERT_TRUE(az2 && alt2) << shown(az) << " " << shown(alt);
    EXPECT_NEAR(*az2, 248.0337, 10.0 / 3600) << shown(az);
    EXPECT_NEAR(*alt2, 15.1249, 10.0 / 3600) << shown(alt);
}

// A clock set at the start (--utc) runs on with the driving clock; the log keeps the driving
// clock's time, so that it lines up with the sender's own log.
TEST(EngineSky, AClockSetAtTheStartRunsOnFromThere) {
    EngineConfig config;
    config.utcOffsetHours = 0;
    config.sites[0] = {"WAS", 38 + 55.0 / 60 + 17.0 / 3600, 77 + 3.0 / 60 + 56.0 / 3600};
    config.startUtc = utcTime(1987, 4, 10, 19, 21, 0);
    const SimTime t = test::testStart();
    SimSession session(t, config);
    ask(session, "#:U#", t);
    EXPECT_EQ(ask(session, "#:GC#", t), "04/10/87#");
    EXPECT_EQ(ask(session, "#:GL#", t), "19:21:00#");
    EXPECT_EQ(ask(session, "#:GS#", t), "03:26:41#");
    // Power-on on the meridian of that sidereal time.
    EXPECT_EQ(ask(session, "#:GR#", t), "03:26:41#");
    EXPECT_EQ(ask(session, "#:GL#", t + 90s), "19:22:30#");
    EXPECT_EQ(session.log().entries().front().time, t);
}

TEST(EngineLog, RecordsEveryCommandWithItsTime) {
    SimTime t = test::testStart();
    SimSession session(t, test::testConfig());
    ask(session, "\x06", t);
    ask(session, "#:GR#", t + 1s);
    ask(session, "##:Sr 12:00:00#", t + 2s);
    const auto& log = session.log().entries();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].command, "\x06");
    EXPECT_EQ(log[1].command, ":GR#");
    EXPECT_EQ(log[1].time, t + 1s);
    EXPECT_EQ(log[2].command, ":Sr 12:00:00#");
    // The log file shows the bytes as received, as the sender's own log does.
    EXPECT_EQ(formatLogLine(log[0]), "2024-03-10T20:00:00.000Z > \\x06");
    EXPECT_EQ(formatLogLine(log[1]), "2024-03-10T20:00:01.000Z > #:GR#");
    EXPECT_EQ(formatLogLine(log[2]), "2024-03-10T20:00:02.000Z > ##:Sr 12:00:00#");
}

TEST(EngineFraming, AnOverlongCommandIsDroppedAndTheNextOneServed) {
    SimTime t = test::testStart();
    SimSession session(t, test::testConfig());
    EXPECT_EQ(ask(session, ":Sr" + std::string(200, '1') + "#", t), "");
    EXPECT_EQ(ask(session, "#:GT#", t), "60.1#");
}

} // namespace
} // namespace vantiro::sim
