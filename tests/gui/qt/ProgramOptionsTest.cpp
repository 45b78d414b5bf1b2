// The panel program's command line.

#include "qt/ProgramOptions.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantiro::qt {
namespace {

// What the options say, one field after the other, for comparing with a line of the table.
std::string summary(const ProgramOptions& o) {
    std::string ports;
    for (const std::string& p : o.ports) {
        // The comma goes in front of a name only when something has already been collected, so two
        // names give "/dev/pts/5,COM3" with no separator at either end.
        ports += (ports.empty() ? "" : ",") + p;
    }
    // The numeric value of the request is the index here, so this order must follow the
    // enumerators: 0 run, 1 help, 2 version. A further enumerator needs its entry too, or the
    // lookup would read past the array.
    const char* request[] = {"run", "help", "version"};
    // Ports, log, share and dir are written even when empty, which makes an empty command line
    // read "ports= log= share= dir= run". The flags, stellarium and alpaca show up only when set,
    // so a row that doesn't name them also demands that they stayed unset. The leading std::string
    // makes the first + a concatenation instead of arithmetic on two literals.
    return std::string(o.simulator ? "sim " : "") + "ports=" + ports +
           (o.connect ? " connect" : "") + " log=" + o.logFile + (o.night ? " night" : "") +
           " share=" + o.share + (o.stellarium.empty() ? "" : " stellarium=" + o.stellarium) +
           (o.alpaca.empty() ? "" : " alpaca=" + o.alpaca) +
           " dir=" + o.folder.dir + (o.folder.user ? " user" : "") + " " +
           request[static_cast<int>(o.request)];
}

// Success and failure are reduced to one string per row, so a single comparison covers the parsed
// fields as well as the exact wording of a mistake.
TEST(ProgramOptionsTest, BothFormsAndEveryMistake) {
    vantiro::testing::TempDir temp;
    // An existing path that is no folder: --dir must refuse it with the same message as the
    // missing "fehlt".
    temp.write("datei", "");
    const std::string dir = temp.path().string();
    const std::string file = dir + "/datei";
    struct Case {
        std::vector<std::string> args;
        std::string wanted; // the summary, or the message of the mistake
    };
    // Some rows fix rules that are easy to break. Only the first "=" separates name and value, so
    // "--port=a=b" names the port "a=b". An option that wants a value takes the next argument even
    // if it looks like an option ("--port --help"). "--version" ends the parsing, so the "--bogus"
    // behind it raises no complaint. "--port" may be repeated and keeps its order, whereas a
    // second "--log" is a mistake.
    const Case cases[] = {
        {{}, "ports= log= share= dir= run"},
        {{"--port", "/dev/pts/5", "--simulator", "--port=COM3", "--connect", "--port", "Simulator"},
         "sim ports=/dev/pts/5,COM3,Simulator connect log= share= dir= run"},
        {{"--port=a=b"}, "ports=a=b log= share= dir= run"},
        {{"--log", "p.log", "--night", "--share", "4030"},
         "ports= log=p.log night share=4030 dir= run"},
        {{"--log=p.log", "--share=127.0.0.1:4030"},
         "ports= log=p.log share=127.0.0.1:4030 dir= run"},
        {{"--stellarium", "10001", "--share", "4030"},
         "ports= log= share=4030 stellarium=10001 dir= run"},
        {{"--stellarium=0.0.0.0:10001"}, "ports= log= share= stellarium=0.0.0.0:10001 dir= run"},
        {{"--stellarium", "nirgends"},
         "ungültiger Wert für --stellarium: „nirgends“ ([ADRESSE:]PORT mit einer IP-Adresse "
         "dieses Rechners und einem Port 1-65535, z. B. 4030 oder 0.0.0.0:4030)"},
        {{"--alpaca", "11111"}, "ports= log= share= alpaca=11111 dir= run"},
        {{"--alpaca=0.0.0.0:11111", "--share", "4030"},
         "ports= log= share=4030 alpaca=0.0.0.0:11111 dir= run"},
        {{"--alpaca", "[::1]:11111"}, "ports= log= share= alpaca=[::1]:11111 dir= run"},
        {{"--alpaca", "teleskop:11111"},
         "ungültiger Wert für --alpaca: „teleskop:11111“ ([ADRESSE:]PORT mit einer IP-Adresse "
         "dieses Rechners und einem Port 1-65535, z. B. 4030 oder 0.0.0.0:4030)"},
        {{"--alpaca", "70000"},
         "ungültiger Wert für --alpaca: „70000“ ([ADRESSE:]PORT mit einer IP-Adresse "
         "dieses Rechners und einem Port 1-65535, z. B. 4030 oder 0.0.0.0:4030)"},
        {{"--dir", dir}, "ports= log= share= dir=" + dir + " run"},
        {{"--dir=" + dir}, "ports= log= share= dir=" + dir + " run"},
        {{"--user-dir"}, "ports= log= share= dir= user run"},
        {{"--help"}, "ports= log= share= dir= help"},
        {{"-h"}, "ports= log= share= dir= help"},
        {{"--port", "x", "--version", "--bogus"}, "ports=x log= share= dir= version"},
        {{"--port", "--help"}, "ports=--help log= share= dir= run"},
        {{"--port"}, "Option --port braucht einen Wert (--port NAME)"},
        {{"--port", ""}, "ungültiger Wert für --port: „“ (ein Portname, z. B. /dev/ttyUSB0)"},
        {{"--port="}, "ungültiger Wert für --port: „“ (ein Portname, z. B. /dev/ttyUSB0)"},
        {{"--connect=ja"}, "Option --connect nimmt keinen Wert: --connect=ja"},
        {{"--help=1"}, "Option --help nimmt keinen Wert: --help=1"},
        {{"--verbinden"}, "unbekannte Option: --verbinden"},
        {{"--verbinden=1"}, "unbekannte Option: --verbinden"},
        {{"-port", "x"}, "unbekannte Option: -port"},
        {{"/dev/ttyUSB0"}, "unerwartetes Argument: /dev/ttyUSB0"},
        {{"--log", "a", "--log", "b"}, "Option --log doppelt angegeben"},
        {{"--dir", dir + "/fehlt"},
         "ungültiger Wert für --dir: „" + dir + "/fehlt“ (kein vorhandener Ordner)"},
        {{"--dir", file}, "ungültiger Wert für --dir: „" + file + "“ (kein vorhandener Ordner)"},
        {{"--dir", dir, "--user-dir"}, "--dir und --user-dir schließen sich aus"},
    };
    for (const Case& c : cases) {
        std::string got;
        try {
            // A row that expects a message fails here if the parser accepts its arguments, because
            // the summary then stands in place of the message.
            got = summary(parseProgramOptions(c.args));
        } catch (const cli::UsageError& e) {
            // Only a usage error counts as an answer; an exception of another type leaves the loop
            // and fails the whole test.
            got = e.what();
        }
        // The command line is put together again just for the failure text. Nothing is quoted, so
        // an empty argument shows up as no more than a trailing blank.
        std::string args;
        for (const std::string& a : c.args) {
            args += " " + a;
        }
        EXPECT_EQ(got, c.wanted) << "vantiro" << args;
    }
}

TEST(ProgramOptionsTest, TheUsageNamesEveryOption) {
    const std::string usage = programUsage();
    // Nothing is parsed into this object; the table merely needs one to be built over.
    ProgramOptions o;
    for (const cli::Option& option : programOptionTable(o)) {
        // The expected entry is two blanks, the name and, if the option takes a value, a blank and
        // its placeholder. An option added to the table but not to the usage text is caught this
        // way.
        const std::string line =
            "  " + option.name + (option.value.empty() ? "" : " " + option.value);
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    }
    // Checked apart from the loop, so it holds whether or not the table lists the option.
    EXPECT_NE(usage.find("  --version"), std::string::npos);
}

} // namespace
} // namespace vantiro::qt
