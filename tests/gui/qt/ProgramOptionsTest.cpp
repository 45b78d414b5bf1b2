// The panel program's command line.

#include "qt/ProgramOptions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantiro::qt {
namespace {

TEST(ProgramOptionsTest, PortsInOrderConnectAndSimulator) {
    std::string error;
    const auto o = parseProgramOptions(
        {"--port", "/dev/pts/5", "--simulator", "--port=COM3", "--connect", "--port", "Simulator"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->simulator);
    EXPECT_TRUE(o->connect);
    EXPECT_FALSE(o->help);
    EXPECT_EQ(o->ports, (std::vector<std::string>{"/dev/pts/5", "COM3", "Simulator"}));
    const auto none = parseProgramOptions({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->connect);
    EXPECT_TRUE(none->ports.empty());
}

TEST(ProgramOptionsTest, MistakesAreNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--port"}, "--port braucht einen Portnamen, z. B. --port /dev/ttyUSB0"},
        {{"--port", ""}, "--port braucht einen Portnamen, z. B. --port /dev/ttyUSB0"},
        {{"--verbinden"}, "unbekannte Option --verbinden"},
        {{"/dev/ttyUSB0"}, "unbekannte Option /dev/ttyUSB0"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseProgramOptions(c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ProgramOptionsTest, TheUsageNamesEveryOption) {
    const std::string usage = programUsage();
    for (const char* option : {"--simulator", "--port NAME", "--connect", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

} // namespace
} // namespace vantiro::qt
