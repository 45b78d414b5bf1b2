// Command -> reply, in order, for every command the panel sends and those other clients use,
// on one telescope whose state the earlier rows build up. The moment stays fixed.
#include "SimTestSupport.h"

#include <gtest/gtest.h>

namespace vantiro::sim {
namespace {

using test::ask;
using test::shown;

// One exchange: the raw bytes sent and the exact reply. An empty want is a check too, that nothing
// comes back.
struct Step {
    const char* command;
    std::string want;
};

// Followed by "#", this is the answer to :D# while no slew is running.
const std::string kBlank32(32, ' ');

// Each call gets its own session, so tests share no state, but the rows within a call do: a row's
// answer can depend on any row before it. Mismatches don't stop the run, so one wrong setting may
// show up as several failures; look at the first.
void runSteps(const std::vector<Step>& steps) {
    SimSession session(test::testStart(), test::testConfig());
    for (const Step& s : steps) {
        // Passing the same moment each time keeps clocks from ticking, so a time just set reads
        // back to the second, and replies that fall due later never arrive.
        std::string got = ask(session, s.command, test::testStart());
        EXPECT_EQ(got, s.want) << "command " << shown(s.command) << ": wanted " << shown(s.want)
                               << " got " << shown(got);
    }
}

// Literals are split after \xDF because a hex escape swallows every hex digit that follows, so
// "\xDF33" would be one oversized character. Longitudes read back as 0 to 360 degrees: -13*24
// becomes 360 - 13*24 = 346*36. The UTC offset is what local time needs to reach UTC, so 20:00 UTC
// with -01 reads 21:00. Site names keep three characters, and a rename outlasts a change of site.
TEST(EngineConformance, ConnectStatusAndSites) {
    runSteps({
        {"\x06", "P"},
        {"#", ""},
        {"#:GT#", "60.1#"},
        {"#:Gc#", "24#"},
        {"#:GG#", "-01#"},
        {"#:GC#", "03/10/24#"},
        {"#:GL#", "21:00:00#"},
        {"#:Gt#", "+53\xDF"
                  "33#"},
        {"#:Gg#", "350\xDF"
                  "00#"},
        {"#:GM#", "HAM#"},
        {"#:GN#", "BER#"},
        {"#:GO#", "MUC#"},
        {"#:GP#", "GRW#"},
        {"#:W2#", ""},
        {"#:Gt#", "+52\xDF"
                  "31#"},
        {"#:Gg#", "346\xDF"
                  "36#"},
        {"#:St +48*08#", "1"},
        {"#:Gt#", "+48\xDF"
                  "08#"},
        {"#:St-33\xDF"
         "52#",
         "1"},
        {"#:Gt#", "-33\xDF"
                  "52#"},
        {"#:St +91*00#", "0"},
        {"#:Sg-13*24#", "1"},
        {"#:Gg#", "346\xDF"
                  "36#"},
        {"#:Sg010\xDF"
         "30#",
         "1"},
        {"#:Gg#", "010\xDF"
                  "30#"},
        {"#:Sg 400*00#", "0"},
        {"#:SN Hamburg#", "1"},
        {"#:GN#", "Ham#"},
        {"#:W1#", ""},
        {"#:GM#", "HAM#"},
        {"#:GN#", "Ham#"},
    });
}

// Low precision rounds on output only: 05:34:32 reads 05:34.5 and +22 00'52 reads +22 01, yet
// after :U# the seconds are back. Input is accepted in the short form too, 12:34.5 being 12:34:30.
// The -00*30 rows guard the sign, which is lost if degrees are parsed as a plain integer. :CM#
// copies the target to the position that :GR# and :GD# report.
TEST(EngineConformance, TargetSyncAndBothPrecisions) {
    runSteps({
        {"#:Sr 05:34:32#", "1"},
        {"#:Sd +22\xDF"
         "00'52#",
         "1"},
        {"#:Gr#", "05:34.5#"},
        {"#:Gd#", "+22\xDF"
                  "01#"},
        {"#:U#", ""},
        {"#:Gr#", "05:34:32#"},
        {"#:Gd#", "+22\xDF"
                  "00:52#"},
        {"#:Sr12:34.5#", "1"},
        {"#:Gr#", "12:34:30#"},
        {"#:Sr 24:00:00#", "0"},
        {"#:Sr 12:60:00#", "0"},
        {"#:Sd +90*00:01#", "0"},
        {"#:Sd -90*00:00#", "1"},
        {"#:Gd#", "-90\xDF"
                  "00:00#"},
        {"#:Sd -00*30:00#", "1"},
        {"#:Gd#", "-00\xDF"
                  "30:00#"},
        {"#:CM#", "Coordinates     matched.        #"},
        {"#:GR#", "12:34:30#"},
        {"#:GD#", "-00\xDF"
                  "30:00#"},
        {"#:U#", ""},
        {"#:GR#", "12:34.5#"},
        {"#:GD#", "-00\xDF"
                  "30#"},
        {"#:D#", kBlank32 + "#"},
    });
}

// Changing the offset keeps the local time and shifts UTC instead, hence 23:59:59 before and after
// +05. Dates need two-digit fields and must exist: 02/29/24 passes, 02/29/23 does not. The date
// change has to come last, since it holds back later replies and time stands still here.
TEST(EngineConformance, TimeZoneAndDate) {
    runSteps({
        {"#:SL 23:59:59#", "1"},
        {"#:GL#", "23:59:59#"},
        {"#:GC#", "03/10/24#"},
        {"#:SL 24:00:00#", "0"},
        {"#:SG +05#", "1"},
        {"#:GG#", "+05#"},
        {"#:GL#", "23:59:59#"},
        {"#:SG-1.0#", "1"},
        {"#:GG#", "-01#"},
        {"#:SG -5.5#", "1"},
        {"#:GG#", "-05.5#"},
        {"#:SG +25#", "0"},
        {"#:SC 13/01/24#", "0"},
        {"#:SC 02/30/24#", "0"},
        {"#:SC 02/29/23#", "0"},
        {"#:SC 2/29/24#", "0"},
        // Replies to later commands wait behind the date change's second text.
        {"#:SC 02/29/24#", "1Updating        planetary data. #"},
        {"#:GC#", ""},
    });
}

// Rows read left to right. :Sy takes exactly the letters GPDCO in order, with case carrying the
// choice for each type, so a missing or foreign letter is refused. The magnitude limits start at
// the ends of their range, which is why +20.1 and -05.6 fail.
TEST(EngineConformance, FindLimits) {
    runSteps({
        {"#:Gy#", "GPDCO#"},  {"#:Sy GpDcO#", "1"}, {"#:Gy#", "GpDcO#"},  {"#:Sy GPDC#", "0"},
        {"#:Sy XPDCO#", "0"}, {"#:Gq#", "VP#"},     {"#:Sq#", ""},        {"#:Gq#", "SU#"},
        {"#:Sq#", ""},        {"#:Gq#", "EX#"},     {"#:Gh#", "00\xDF#"}, {"#:Sh 15#", "1"},
        {"#:Gh#", "15\xDF#"}, {"#:Sh 91#", "0"},    {"#:Gb#", "+20.0#"},  {"#:Gf#", "-05.5#"},
        {"#:Sb +12.0#", "1"}, {"#:Gb#", "+12.0#"},  {"#:Sb +20.1#", "0"}, {"#:Sf -05.6#", "0"},
        {"#:Sf +05.0#", "1"}, {"#:Gf#", "+05.0#"},  {"#:Gl#", "000'#"},   {"#:Sl 045#", "1"},
        {"#:Gl#", "045'#"},   {"#:Gs#", "200'#"},   {"#:Ss 999#", "1"},   {"#:Gs#", "999'#"},
        {"#:Ss 1000#", "0"},  {"#:GF#", "015#"},    {"#:SF 007#", "1"},   {"#:GF#", "007#"},
    });
}

// An :LI# reply is two 16-character halves plus "#", with fixed columns: a four-letter type
// touches MAG, and unknown values stay blank. A failed selection replaces the earlier one, as star
// 352 does after the moon. Entering coordinates also drops the object, while :CM# with an object
// selected answers with that object's text.
TEST(EngineConformance, ObjectInformation) {
    runSteps({
        {"#:LI#", "No matching     object.         #"},
        {"#:LM 031#", ""},
        {"#:LI#", "   M31   SU GAL MAG 3.4 SZ178.0'#"},
        {"#:LM 001#", ""},
        {"#:LI#", "   M1    GD DNEBMAG 8.4 SZ  6.0'#"},
        {"#:LC 1976#", ""},
        {"#:LI#", "CNGC1976 SU DNEBMAG 3.9 SZ 66.0'#"},
        // The whole CNGC: first and last number, a star, an entry that names no object.
        {"#:LC 0001#", ""},
        {"#:LI#", "CNGC1    VP GAL MAG13.4 SZ  1.6'#"},
        {"#:LC7840#", ""},
        {"#:LI#", "CNGC7840 VP GAL MAG16.5 SZ  0.7'#"},
        {"#:LC 0008#", ""},
        {"#:LI#", "CNGC8    VP STARMAG16.6 SZ      #"},
        {"#:LC 0056#", ""},
        {"#:LI#", "CNGC56   VP     MAG     SZ      #"},
        {"#:LC 7841#", ""},
        {"#:LI#", "No matching     object.         #"},
        {"#:LS 067#", ""},
        {"#:LI#", "STAR67   SU STARMAG-1.5 SZ  0.0'#"},
        {"#:LS0905#", ""},
        {"#:LI#", " JUPITER SU PLANMAG-2.2 SZ  0.6'#"},
        {"#:LS0903#", ""},
        {"#:LI#", "THE MOON SU PLANMAG -12 SZ 31.0'#"},
        {"#:LS 352#", ""},
        {"#:LI#", "No matching     object.         #"},
        {"#:LM 111#", ""},
        {"#:LI#", "No matching     object.         #"},
        {"#:LC 0000#", ""},
        {"#:LI#", "CNGC0000        User definded.  #"},
        {"#:Sr 12:00:00#", "1"},
        {"#:Sd +10*00:00#", "1"},
        {"#:LI#", "Coordinates     entered.        #"},
        {"#:LM 057#", ""},
        {"#:CM#", "   M57   GD PNEBMAG 8.8 SZ  1.4'#"},
    });
}

// :So and :Sh are separate limits, so setting one must leave the other alone. A trailing degree
// sign or * is optional, and refused input keeps the old value, here 20.
TEST(EngineConformance, AltitudeLimits) {
    runSteps({
        {"#:Go#", "00\xDF#"},
        {"#:So 10#", "1"},
        {"#:Go#", "10\xDF#"},
        {"#:So15*#", "1"},
        {"#:Go#", "15\xDF#"},
        {"#:So 20\xDF#", "1"},
        {"#:Go#", "20\xDF#"},
        {"#:So 91#", "0"},
        {"#:So -5#", "0"},
        {"#:So 1x#", "0"},
        {"#:So#", "0"},
        {"#:Go#", "20\xDF#"},
        {"#:Gh#", "00\xDF#"},
        {"#:Sh 05*#", "1"},
        {"#:Gh#", "05\xDF#"},
        {"#:Go#", "20\xDF#"},
    });
}

// :Lf# searches around the telescope's position, which :CM# moves, within the :SF radius in arc
// minutes. Finding nothing leaves the selection as it was.
TEST(EngineConformance, LibrariesAndTheFieldOperation) {
    runSteps({
        // Object library: 0 NGC is there, IC and UGC are not; star library: 0 STAR only.
        {"#:Lo 0#", "1"},
        {"#:Lo0#", "1"},
        {"#:LoD0#", "1"},
        {"#:LoD1#", "0"},
        {"#:Lo 2#", "0"},
        {"#:Lo 9#", "0"},
        {"#:Ls 0#", "1"},
        {"#:LsD0#", "1"},
        {"#:LsD1#", "0"},
        {"#:Ls2#", "0"},
        {"#:LsX#", "0"},
        // The field around M42 once the telescope is synced on it: 15' hold M42 and star 286
        // (theta-1 Orionis), 60' also M43, NGC 1980 and star 49 (iota Orionis).
        {"#:LC 1976#", ""},
        {"#:CM#", "CNGC1976 SU DNEBMAG 3.9 SZ 66.0'#"},
        {"#:Lf#", "Objects: 2      CNGC1976 SU DNEB#"},
        {"#:SF 060#", "1"},
        {"#:Lf#", "Objects: 5      CNGC1976 SU DNEB#"},
        {"#:Sr 02:00:00#", "1"},
        {"#:Sd -30*00#", "1"},
        {"#:CM#", "Coordinates     matched.        #"},
        {"#:SF 001#", "1"},
        {"#:Lf#", "Objects: 0                      #"},
        {"#:LI#", "Coordinates     entered.        #"},
    });
}

// Accepted values run from 56.4 to 60.1, and :T+ and :T- move by 0.1 and stop at those ends. :TQ
// shows 60.1 but keeps the manual value, which :T+ still changes: 59.1 is left behind, raised
// unseen to 59.2, and :TM brings that back.
TEST(EngineConformance, TrackingFrequency) {
    runSteps({
        {"#:GT#", "60.1#"},  {"#:ST 59.5#", "1"}, {"#:GT#", "59.5#"},  {"#:ST059.2#", "1"},
        {"#:GT#", "59.2#"},  {"#:ST 56.3#", "0"}, {"#:ST 60.2#", "0"}, {"#:ST 5x.0#", "0"},
        {"#:ST#", "0"},      {"#:GT#", "59.2#"},  {"#:T+#", ""},       {"#:GT#", "59.3#"},
        {"#:T-#", ""},       {"#:T-#", ""},       {"#:GT#", "59.1#"},  {"#:TQ#", ""},
        {"#:GT#", "60.1#"},  {"#:T+#", ""},       {"#:GT#", "60.1#"},  {"#:TM#", ""},
        {"#:GT#", "59.2#"},  {"#:ST 60.1#", "1"}, {"#:T+#", ""},       {"#:GT#", "60.1#"},
        {"#:ST 56.4#", "1"}, {"#:T-#", ""},       {"#:GT#", "56.4#"},
    });
}

// :H# changes only what :Gc# reports; :GL# stays on 24 hours and :Ga# on 12. Midnight and noon are
// the edge cases: 00:30 reads 12:30 and 12:05 stays 12:05. Setting the sidereal time leaves the
// local time alone.
TEST(EngineConformance, ClockFormatAndSiderealTime) {
    runSteps({
        {"#:Gc#", "24#"},
        {"#:Ga#", "09:00:00#"},
        {"#:H#", ""},
        {"#:Gc#", "12#"},
        {"#:GL#", "21:00:00#"},
        {"#:Ga#", "09:00:00#"},
        {"#:H#", ""},
        {"#:Gc#", "24#"},
        {"#:SL 00:30:00#", "1"},
        {"#:Ga#", "12:30:00#"},
        {"#:SL 12:05:00#", "1"},
        {"#:Ga#", "12:05:00#"},
        {"#:SL 23:59:59#", "1"},
        {"#:Ga#", "11:59:59#"},
        {"#:SS 12:34:56#", "1"},
        {"#:GS#", "12:34:56#"},
        {"#:GL#", "23:59:59#"},
        {"#:SS 24:00:00#", "0"},
        {"#:SS 12:34#", "0"},
        {"#:GS#", "12:34:56#"},
        {"#:SS00:00:00#", "1"},
        {"#:GS#", "00:00:00#"},
    });
}

// The slew rates aren't a plain range, as 5 is refused although 4 and 8 pass. Azimuth runs from 0
// to below 360 without a negative form. :MA# answers 0 even in polar mode, so that reply doesn't
// prove a slew began. The \x06 answers have no closing "#".
TEST(EngineConformance, SlewRateAltAzimuthTargetAndAlignment) {
    runSteps({
        {"#:Sw 2#", "1"},
        {"#:Sw3#", "1"},
        {"#:Sw 4#", "1"},
        {"#:Sw8#", "1"},
        {"#:Sw 5#", "0"},
        {"#:Sw 1#", "0"},
        {"#:Sw 9#", "0"},
        {"#:Sw#", "0"},
        {"#:Sa +45*30#", "1"},
        {"#:Sa-05\xDF"
         "10#",
         "1"},
        {"#:Sa +91*00#", "0"},
        {"#:Sz 123*45#", "1"},
        {"#:Sz 359*59#", "1"},
        {"#:Sz 360*00#", "0"},
        {"#:Sz -10*00#", "0"},
        {"\x06", "P"},
        {"#:MA#", "0"},
        {"#:AA#", ""},
        {"\x06", "A"},
        {"#:MA#", "0"},
        {"#:AL#", ""},
        {"\x06", "L"},
        {"#:AP#", ""},
        {"\x06", "P"},
    });
}

// An unknown command is as silent as a valid one without a reply, so a sender can't tell them
// apart. Unfinished input stays in the session: the "#" opening the last row ends :Gc, and both
// answers arrive together.
TEST(EngineConformance, CommandsWithoutReplyAndUnknownOnes) {
    runSteps({
        {"#:RS#", ""},         {"#:RM#", ""}, {"#:RC#", ""}, {"#:RG#", ""}, {"#:Mn#", ""},
        {"#:Qn#", ""},         {"#:Ms#", ""}, {"#:Qs#", ""}, {"#:Me#", ""}, {"#:Qe#", ""},
        {"#:Mw#", ""},         {"#:Qw#", ""}, {"#:Q#", ""},  {"#:F+#", ""}, {"#:F-#", ""},
        {"#:FQ#", ""},         {"#:FF#", ""}, {"#:FS#", ""}, {"#:FL#", ""}, {"#:B0#", ""},
        {"#:B3#", ""},         {"#:B+#", ""}, {"#:B-#", ""}, {"#:W5#", ""}, {"#:GVP#", ""},
        {"#:XY#", ""},         {"#:Gc", ""}, // unfinished: the next "#" completes it
        {"#:GT#", "24#60.1#"},
    });
}

} // namespace
} // namespace vantiro::sim
