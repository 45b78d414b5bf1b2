/*
 * These tests drive the simulated telescope through its serial port: open, write a command, read
 * the answer. The fixture gives the port a manual clock, so waiting for a reply costs virtual
 * time, and the clock can show how long a read took. Nothing is exchanged before a successful
 * open, and bytes left unread must not outlive a close. The last test leaves the fixture aside and
 * uses the default constructor.
 */
#include "sim/port/SimulatorPort.h"
#include "SimTestSupport.h"
#include "tests/support/Antworten.h"

#include <gtest/gtest.h>

namespace vantiro::sim {
namespace {

using namespace std::chrono_literals;

std::string readReply(SerialPort& port) {
    return vantiro::testing::readReply(port, 200ms);
}

// The clock is declared before the port because members are built in that order and the port
// receives the clock.
class PortTest : public ::testing::Test {
protected:
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(test::testStart());
    SimulatorPort port{clock, test::testConfig()};
};

TEST_F(PortTest, ListsAndOpensOnlyTheSimulator) {
    EXPECT_EQ(port.portNames(), std::vector<std::string>{"Simulator"});
    EXPECT_FALSE(port.isOpen());
    EXPECT_THROW(port.open("COM1"), PortError);
    EXPECT_FALSE(port.isOpen());
    port.open("Simulator");
    EXPECT_TRUE(port.isOpen());
    port.open("Simulator"); // opening an open port does nothing
    EXPECT_TRUE(port.isOpen());
    port.close();
    port.close();
    EXPECT_FALSE(port.isOpen());
}

TEST_F(PortTest, AClosedPortWritesAndReadsNothing) {
    EXPECT_EQ(port.write("#:GT#"), 0u);
    EXPECT_FALSE(port.readByte(100ms).has_value());
}

TEST_F(PortTest, ExchangesAndWaitsInVirtualTime) {
    port.open("Simulator");
    EXPECT_EQ(port.write("\x06"), 1u);
    // This answer is a single byte without a closing '#', so it is read directly and not with
    // readReply.
    EXPECT_EQ(port.readByte(100ms), std::optional<char>('P'));
    EXPECT_EQ(port.write("#:GT#"), 5u);
    EXPECT_EQ(readReply(port), "60.1#");
    SimTime before = clock->now();
    EXPECT_FALSE(port.readByte(750ms).has_value());
    EXPECT_EQ(clock->now() - before, Duration(750ms));
}

TEST_F(PortTest, TheTelescopeKeepsItsStateAcrossReconnectsButNotItsOldReplies) {
    port.open("Simulator");
    port.write("#:U#");
    port.write("#:GT#"); // never read
    port.close();
    port.open("Simulator");
    // Had the unread "60.1#" survived the reconnect, readReply would stop at its '#' and return 5
    // characters instead of 9.
    port.write("#:GR#");
    std::string ra = readReply(port);
    EXPECT_EQ(ra.size(), 9u) << ra; // HH:MM:SS#: still in high precision
}

TEST_F(PortTest, DateChangeRepliesComeTheWayThePanelReadsThem) {
    port.open("Simulator");
    port.write("#:SL 21:00:00#");
    port.write("#:SG -01#");
    port.write("#:SC 03/10/24#");
    // The first two 1s answer the commands for time and zone, which were left unread; the third
    // opens the reply to the date.
    EXPECT_EQ(readReply(port), "111Updating        planetary data. #");
    std::string second;
    while (auto b = port.readByte(5000ms)) {
        second += *b;
        if (*b == '#') {
            break;
        }
    }
    EXPECT_EQ(second, std::string(32, ' ') + "#");
}

TEST(SimulatorPortDefault, ServesInRealTime) {
    SimulatorPort port; // what the panel constructs
    port.open(SimulatorPort::kPortName);
    port.write("#:GT#");
    EXPECT_EQ(readReply(port), "60.1#");
}

} // namespace
} // namespace vantiro::sim
