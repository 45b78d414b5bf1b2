// A client on the in-process port sees each configured fault: silence, garbage, dropped
// bytes, split and slow replies, and pacing at a baud rate. Virtual time throughout.
#include "SimTestSupport.h"
#include "sim/port/SimulatorPort.h"

#include <gtest/gtest.h>

namespace vantiro::sim {
namespace {

using namespace std::chrono_literals;
using test::shown;

struct Arrival {
    char byte;
    Duration after; // since the command was written
};

class FaultTest : public ::testing::Test {
protected:
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(test::testStart());

    std::unique_ptr<SimulatorPort> portWith(const Faults& faults) {
        auto port = std::make_unique<SimulatorPort>(clock, test::testConfig(), faults);
        port->open(SimulatorPort::kPortName);
        return port;
    }
    // Writes the command and reads until `gap` passes without a byte.
    std::vector<Arrival> exchange(SimulatorPort& port, std::string_view command,
                                  std::chrono::milliseconds gap = 100ms) {
        SimTime sent = clock->now();
        port.write(command);
        std::vector<Arrival> got;
        while (auto b = port.readByte(gap)) {
            got.push_back({*b, clock->now() - sent});
        }
        return got;
    }
    static std::string bytes(const std::vector<Arrival>& a) {
        std::string s;
        for (const auto& x : a) {
            s += x.byte;
        }
        return s;
    }
    std::string cleanReply(std::string_view command) {
        SimulatorPort clean(std::make_shared<ManualClock>(clock->now()), test::testConfig());
        clean.open(SimulatorPort::kPortName);
        return bytes(exchange(clean, command));
    }
};

TEST_F(FaultTest, SilenceAnswersNothingAndTheReadWaitsItsTimeOut) {
    auto port = portWith({.silent = true});
    SimTime before = clock->now();
    port->write("#:GR#");
    EXPECT_FALSE(port->readByte(1000ms).has_value());
    EXPECT_EQ(clock->now() - before, Duration(1000ms));
    port->write("\x06");
    EXPECT_FALSE(port->readByte(1000ms).has_value());
}

TEST_F(FaultTest, GarbageComesBeforeEveryReply) {
    std::string clean = cleanReply("#:GT#");
    auto port = portWith({.garbageBytes = 3});
    for (int i = 0; i < 2; ++i) {
        std::string got = bytes(exchange(*port, "#:GT#"));
        ASSERT_EQ(got.size(), clean.size() + 3) << shown(got);
        EXPECT_EQ(got.substr(3), clean);
        EXPECT_EQ(got.substr(0, 3).find('#'), std::string::npos) << shown(got);
    }
}

TEST_F(FaultTest, DroppedBytesAreMissingFromTheReply) {
    auto port = portWith({.dropEvery = 3});
    EXPECT_EQ(bytes(exchange(*port, "#:GT#")), "601#"); // "60.1#" loses its third byte
    EXPECT_EQ(bytes(exchange(*port, "#:GT#")), "0.#");  // the count runs on over replies
}

TEST_F(FaultTest, SplitRepliesComeByteByByteWithGaps) {
    auto port = portWith({.split = true, .splitGap = 20ms});
    auto got = exchange(*port, "#:GT#");
    ASSERT_EQ(bytes(got), "60.1#");
    for (std::size_t i = 1; i < got.size(); ++i) {
        EXPECT_EQ(got[i].after - got[i - 1].after, Duration(20ms)) << "byte " << i;
    }
    // A client that stops reading after 10 ms of silence sees only the first byte.
    port->write("#:GT#");
    std::string early;
    while (auto b = port->readByte(10ms)) {
        early += *b;
    }
    EXPECT_EQ(early, "6");
}

TEST_F(FaultTest, SlowRepliesArriveAfterTheirDelay) {
    auto port = portWith({.replyDelay = 300ms});
    port->write("#:GT#");
    EXPECT_FALSE(port->readByte(200ms).has_value());
    auto first = port->readByte(200ms);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, '6');
    EXPECT_EQ(clock->now() - test::testStart(), Duration(300ms));
}

TEST_F(FaultTest, OnlyTheFirstRepliesWaitWhenTheirNumberIsGiven) {
    auto port = portWith({.replyDelay = 300ms, .delayedReplies = 1});
    const auto erste = exchange(*port, "#:GT#", 400ms);
    ASSERT_FALSE(erste.empty());
    EXPECT_EQ(bytes(erste), "60.1#");
    EXPECT_GE(erste.front().after, Duration(300ms));
    const auto zweite = exchange(*port, "#:GT#");
    ASSERT_FALSE(zweite.empty());
    EXPECT_EQ(bytes(zweite), "60.1#");
    EXPECT_LT(zweite.front().after, Duration(20ms)) << "the second reply comes at once";
}

TEST_F(FaultTest, PacingTakesTheWireTimeOfBothDirectionsPlusTheLatency) {
    auto port = portWith({.baud = 9600, .latency = 20ms});
    const Duration bit = byteTime(9600);
    EXPECT_EQ(bit, Duration(1041666)); // 10 bits of 1/9600 s
    auto got = exchange(*port, "#:GT#");
    ASSERT_EQ(bytes(got), "60.1#");
    // 5 bytes out, the think time, then 5 bytes back, each one byte time after the last.
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].after, 5 * bit + Duration(20ms) + Duration((i + 1) * bit)) << i;
    }
}

TEST_F(FaultTest, PurgeDiscardsOnlyWhatHasArrived) {
    auto port = portWith({.baud = 9600});
    port->write("#:GT#");
    port->purge(); // nothing has arrived yet: the reply is still on the wire
    EXPECT_EQ(port->readByte(100ms), std::optional<char>('6'));
    clock->advance(100ms); // now the rest has arrived
    port->purge();
    EXPECT_FALSE(port->readByte(100ms).has_value());
}

TEST_F(FaultTest, FaultsCanChangeDuringTheSession) {
    auto port = portWith({});
    EXPECT_EQ(bytes(exchange(*port, "#:GT#")), "60.1#");
    port->session().faults().silent = true;
    EXPECT_EQ(bytes(exchange(*port, "#:GT#")), "");
    port->session().faults().silent = false;
    EXPECT_EQ(bytes(exchange(*port, "#:GT#")), "60.1#");
}

} // namespace
} // namespace vantiro::sim
