// Command -> reply, in order, for every command the panel sends and those other clients use,
// on one telescope whose state the earlier rows build up. The moment stays fixed.
#include "SimTestSupport.h"

#include <gtest/gtest.h>

namespace vantiro::sim {
namespace {

using test::ask;
using test::shown;

struct Step {
    const char* command;
    std::string want;
};

const std::string kBlank32(32, ' ');

void runSteps(const std::vector<Step>& steps) {
    SimSession session(test::testStart(), test::testConfig());
    for (const Step& s : steps) {
        std::string got = ask(session, s.command, test::testStart());
        EXPECT_EQ(got, s.want) << "command " << shown(s.command) << ": wanted " << shown(s.want)
                               << " got " << shown(got);
    }
}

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
