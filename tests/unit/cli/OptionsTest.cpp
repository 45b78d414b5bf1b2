// The option kit: the help it prints from a table, and the early look for --help/--version.

#include "cli/Options.h"
#include "cli/Version.h"

#include <gtest/gtest.h>

namespace vantiro::cli {
namespace {

// Pins the three texts and decisions the command line tools share: the help laid out from an
// option table, the early choice between running, help and version, and the version line. The help
// is compared as a whole string, so any change of spacing or wrapping shows here.
TEST(CliHelp, ColumnsWrappingAndHeadingsComeFromTheTable) {
    const Table table = {
        heading("Gruppe:"),
        {"--kurz", "", false, nullptr, "ein Schalter"},
        {"--wert", "ZAHL", false, nullptr,
         "ein Text, der länger ist als eine Zeile und darum umbrochen wird, an Wortgrenzen, mit "
         "Umlauten äöü, die je ein Zeichen zählen\nneue Zeile"},
        {"--eine-sehr-lange-option", "WERT", false, nullptr, "steht darunter"},
    };
    // The text column is 15: two spaces, the 11 characters of "--wert ZAHL", two more spaces. The
    // very long option does not widen it; its text goes below instead. The first wrapped line ends
    // at 74 characters because "wird," would bring it to 80.
    const std::string help = helpText({"prog [OPTIONEN]\nprog --x", "Über.", "Ende."}, table);
    EXPECT_EQ(help, "Aufruf: prog [OPTIONEN]\n"
                    "        prog --x\n"
                    "\n"
                    "Über.\n"
                    "\n"
                    "Gruppe:\n"
                    "  --kurz       ein Schalter\n"
                    "  --wert ZAHL  ein Text, der länger ist als eine Zeile und darum umbrochen\n"
                    "               wird, an Wortgrenzen, mit Umlauten äöü, die je ein Zeichen\n"
                    "               zählen\n"
                    "               neue Zeile\n"
                    "  --eine-sehr-lange-option WERT\n"
                    "               steht darunter\n"
                    "\n"
                    "  --help       zeigt diese Hilfe\n"
                    "  --version    zeigt Namen und Version\n"
                    "\n"
                    "Ende.\n");
}

TEST(CliRequest, OnlyHelpAndVersionCountBeforeTheRealReading) {
    const Table table = {{"--port", "NAME", true, nullptr, ""}, {"--flag", "", false, nullptr, ""}};
    struct Case {
        std::vector<std::string> args;
        Request wanted;
    };
    // The table decides what follows an option: "--port" takes the next word as its value, so
    // "--help" there is not a request, while "--port=x" already has its value and the next word
    // counts. Unknown options and stray words do not stop the search, but "--" does.
    const Case cases[] = {
        {{}, Request::Run},
        {{"-platform", "offscreen", "--help"}, Request::Help},
        {{"--bogus", "-h"}, Request::Help},
        {{"--port", "--help"}, Request::Run}, // the port's name
        {{"--port=x", "--version"}, Request::Version},
        {{"--flag=1", "x", "--version"}, Request::Version},
        {{"--", "--help"}, Request::Run}, // an operand
        {{"--help=1"}, Request::Run},     // a mistake, for the real reading to say
    };
    for (const Case& c : cases) {
        EXPECT_EQ(requested(table, c.args), c.wanted) << c.args.size();
    }
}

TEST(CliVersion, NameAndTheProjectsVersion) {
    // The wanted text is built from version() itself, so a new version number needs no change
    // here; the dot check catches an empty one.
    EXPECT_EQ(versionText("vantiro"), std::string("vantiro ") + version() + "\n");
    EXPECT_NE(std::string(version()).find('.'), std::string::npos);
}

} // namespace
} // namespace vantiro::cli
