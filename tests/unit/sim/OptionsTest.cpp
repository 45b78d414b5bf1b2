// vantiro-sim's command line, read in process.

#include "sim/app/Options.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace vantiro::sim {
namespace {

// Cuts toward zero, so a difference of less than a millisecond doesn't show in the summary.
long ms(Duration d) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

// The fields the options set, for comparing with a line of the table.
std::string summary(const Options& o) {
    // Indexed by the enumerator's numeric value, so the words must stand in the order of the enum.
    // The lookup has no bounds check: a new enumerator needs its word here too.
    const char* mode[] = {"none", "pty", "tcp"};
    const char* request[] = {"run", "help", "version"};
    std::ostringstream s;
    // The flags silent and split print as 0 or 1 with nothing between them, so "faults=10" is
    // silent alone and "faults=11" both. Durations appear in milliseconds. The start instant is
    // left out and has its own test below.
    s << mode[static_cast<int>(o.mode)] << " " << o.tcpPort << " " << o.listenAddress
      << " log=" << o.logFile << " faults=" << o.faults.silent << o.faults.split << ","
      << o.faults.garbageBytes << "," << o.faults.dropEvery << "," << ms(o.faults.splitGap) << ","
      << ms(o.faults.replyDelay) << "," << o.faults.baud << "," << ms(o.faults.latency)
      << " engine=" << o.engine.alignment << "," << o.engine.slewDegPerSec << ","
      << ms(o.engine.settle) << "," << ms(o.engine.planetUpdate) << "," << o.engine.utcOffsetHours
      << " " << request[static_cast<int>(o.request)];
    return s.str();
}

TEST(SimOptions, BothFormsAndEveryMistake) {
    struct Case {
        std::vector<std::string> args;
        std::string wanted; // the summary, or the message of the mistake
    };
    // What follows the listen address when only the mode and an offset of -2 are given. Its
    // numbers are the defaults, among them 5 ms of split gap and 3000 ms of settling, so changing
    // a default means changing this line and the rows that spell it out.
    const std::string plain = " log= faults=00,0,0,5,0,0,0 engine=P,8,3000,4500,-2 run";
    // Rows that run name a UTC offset, because the default comes from the host and would make the
    // result depend on the machine. "--version" ahead of "--bogus" shows that such a request ends
    // the parsing before the unknown option is seen. "--delay" with "-1" shows that a separate
    // argument starting with a dash is still taken as the value, then refused for its range.
    const Case cases[] = {
        {{"--pty", "--utc-offset", "-2"}, "pty 0 127.0.0.1" + plain},
        {{"--tcp", "4030", "--utc-offset=-2"}, "tcp 4030 127.0.0.1" + plain},
        {{"--tcp=0", "--listen=0.0.0.0", "--utc-offset", "-2"}, "tcp 0 0.0.0.0" + plain},
        {{"--pty", "--log",          "a.log",        "--silent", "--split",       "--garbage",
          "3",     "--drop-every=7", "--split-gap",  "40",       "--delay=300",   "--baud",
          "1200",  "--latency=20",   "--utc-offset", "1.5",      "--alignment=A", "--slew-rate",
          "2.5",   "--settle=0",     "--date-pause", "10"},
         "pty 0 127.0.0.1 log=a.log faults=11,3,7,40,300,1200,20 engine=A,2.5,0,10,1.5 run"},
        {{"--pty", "--pace", "--utc-offset", "-2"},
         "pty 0 127.0.0.1 log= faults=00,0,0,5,0,9600,0 engine=P,8,3000,4500,-2 run"},
        {{"--help"}, "none 0 127.0.0.1 log= faults=00,0,0,5,0,0,0 engine=P,8,3000,4500,-2 help"},
        {{"--version", "--bogus"},
         "none 0 127.0.0.1 log= faults=00,0,0,5,0,0,0 engine=P,8,3000,4500,-2 version"},
        {{}, "--pty oder --tcp PORT angeben"},
        {{"--tcp"}, "Option --tcp braucht einen Wert (--tcp PORT)"},
        {{"--tcp", "70000"}, "ungültiger Wert für --tcp: „70000“ (ganze Zahl von 0 bis 65535)"},
        {{"--tcp=x"}, "ungültiger Wert für --tcp: „x“ (ganze Zahl von 0 bis 65535)"},
        {{"--pty", "--tcp", "1"}, "nur eine von --pty und --tcp ist möglich"},
        {{"--pty", "--pty"}, "Option --pty doppelt angegeben"},
        {{"--pty=1"}, "Option --pty nimmt keinen Wert: --pty=1"},
        {{"--pty", "--bogus"}, "unbekannte Option: --bogus"},
        {{"--pty", "4030"}, "unerwartetes Argument: 4030"},
        {{"--pty", "--alignment", "X"}, "ungültiger Wert für --alignment: „X“ (A, L, P oder G)"},
        {{"--pty", "--slew-rate=0"}, "ungültiger Wert für --slew-rate: „0“ (Zahl von 0.1 bis 90)"},
        {{"--pty", "--utc-offset", "25"},
         "ungültiger Wert für --utc-offset: „25“ (Zahl von -24 bis 24)"},
        {{"--pty", "--delay", "-1"},
         "ungültiger Wert für --delay: „-1“ (ganze Zahl von 0 bis 3600000)"},
        {{"--pty", "--baud", "49"},
         "ungültiger Wert für --baud: „49“ (ganze Zahl von 50 bis 1000000)"},
    };
    for (const Case& c : cases) {
        std::string got, args;
        for (const std::string& a : c.args) {
            args += " " + a;
        }
        // Summary and error message land in the same string, so one comparison catches both a
        // mistake that is accepted and a valid line that is refused.
        try {
            Options o = parseOptions(c.args);
            // Help and version rows carry no offset of their own, so the field is set to the -2
            // their expected text contains.
            if (o.request != cli::Request::Run) {
                o.engine.utcOffsetHours = -2; // the host's zone, read before the request ends it
            }
            got = summary(o);
        } catch (const cli::UsageError& e) {
            got = e.what();
        }
        EXPECT_EQ(got, c.wanted) << "vantiro-sim" << args;
    }
}

// The telescope's clock set at the start: the forms of an instant in UTC, and every way to get
// one wrong.
TEST(SimOptions, StartInstantInUtc) {
    // The percent sign marks where the refused value goes. It must occur only once, since the
    // first one found is replaced.
    const std::string bad = "ungültiger Wert für --utc: „%“ (Zeitpunkt in UTC wie "
                            "2027-01-04T19:00:00Z, von 1992 bis 2091)";
    // The trailing Z and the seconds may each be left out, but not the time of day, and the fields
    // need their full number of digits. February 29 passes in 2024 and fails in 2027, which is no
    // leap year. The first and last second of the range 1992 to 2091 are accepted, the seconds
    // just outside it refused.
    const struct {
        const char* value;
        std::optional<SimTime> wanted; // nullopt: refused with `bad`
    } cases[] = {
        {"2027-01-04T19:00:00Z", utcTime(2027, 1, 4, 19, 0, 0)},
        {"2027-01-04T19:00:07", utcTime(2027, 1, 4, 19, 0, 7)},
        {"2027-01-04T19:00Z", utcTime(2027, 1, 4, 19, 0, 0)},
        {"2024-02-29T23:59:59Z", utcTime(2024, 2, 29, 23, 59, 59)},
        {"1992-01-01T00:00:00Z", utcTime(1992, 1, 1)},
        {"2091-12-31T23:59:59Z", utcTime(2091, 12, 31, 23, 59, 59)},
        {"", std::nullopt},
        {"morgen", std::nullopt},
        {"2027-01-04", std::nullopt},
        {"2027-01-04 19:00:00", std::nullopt},
        {"2027-1-4T19:00:00Z", std::nullopt},
        {"2027-01-04T19:00:00+01:00", std::nullopt},
        {"2027-01-04T19:00:00.5Z", std::nullopt},
        {"2027-01-04T19:00:00ZZ", std::nullopt},
        {"2027-01-04T19:00:", std::nullopt},
        {"2027-02-29T12:00:00Z", std::nullopt},
        {"2027-13-01T12:00:00Z", std::nullopt},
        {"2027-01-00T12:00:00Z", std::nullopt},
        {"2027-01-04T24:00:00Z", std::nullopt},
        {"2027-01-04T19:60:00Z", std::nullopt},
        {"2027-01-04T19:00:60Z", std::nullopt},
        {"1991-12-31T23:59:59Z", std::nullopt},
        {"2092-01-01T00:00:00Z", std::nullopt},
    };
    for (const auto& c : cases) {
        // Adds the value to every failure message in this pass, as the assertions below don't name
        // it.
        SCOPED_TRACE(c.value);
        try {
            const Options o = parseOptions({"--pty", "--utc", c.value});
            // Reached only if parsing succeeded, so a row that expects a refusal fails here and
            // ends the test.
            ASSERT_TRUE(c.wanted.has_value());
            EXPECT_EQ(o.engine.startUtc, c.wanted);
        } catch (const cli::UsageError& e) {
            std::string wanted = bad;
            wanted.replace(wanted.find('%'), 1, c.value);
            // Fails if a valid instant was refused; being an EXPECT, it still lets the message be
            // compared.
            EXPECT_FALSE(c.wanted.has_value());
            EXPECT_EQ(e.what(), wanted);
        }
    }
    // Without --utc the field stays empty instead of holding some default instant.
    EXPECT_FALSE(parseOptions({"--pty"}).engine.startUtc.has_value());
}

} // namespace
} // namespace vantiro::sim
