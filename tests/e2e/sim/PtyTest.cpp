// vantiro-sim on a pseudo-terminal, opened the way any serial program opens its port.
#include "SimProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <sstream>
#include <termios.h>
#include <unistd.h>

namespace vantiro::sim::test {
namespace {

using namespace std::chrono_literals;

// Opens the device raw at 9600 baud, 8 data bits, no parity, one stop bit, no flow control.
int openSerial(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    ::tcsetattr(fd, TCSANOW, &tio);
    ::tcflush(fd, TCIOFLUSH);
    return fd;
}

class PtyTest : public ::testing::Test {
protected:
    std::string logPath = ::testing::TempDir() + "sim_pty_log_" + std::to_string(::getpid());
    SimProcess sim{{"--pty", "--date-pause", "200", "--log", logPath}};
    int fd = -1;

    void SetUp() override {
        ASSERT_EQ(sim.where().rfind("/dev/", 0), 0u) << "no device path: " << sim.where();
        fd = openSerial(sim.where());
        ASSERT_GE(fd, 0) << "cannot open " << sim.where();
    }
    void TearDown() override {
        if (fd >= 0) {
            ::close(fd);
        }
        std::remove(logPath.c_str());
    }
    std::string ask(const std::string& command, char until = '#') {
        writeAll(fd, command);
        return readFor(fd, 2000ms, until);
    }
};

TEST_F(PtyTest, AnswersASerialClientAt9600Baud8N1) {
    termios tio{};
    ASSERT_EQ(::tcgetattr(fd, &tio), 0);
    EXPECT_EQ(::cfgetospeed(&tio), speed_t(B9600));
    EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8));

    EXPECT_EQ(ask("\x06", 'P'), "P");
    EXPECT_TRUE(std::regex_match(ask("#:GR#"), std::regex(R"(\d\d:\d\d\.\d#)")));
    writeAll(fd, "#:U#");
    EXPECT_TRUE(std::regex_match(ask("#:GR#"), std::regex(R"(\d\d:\d\d:\d\d#)")));
    EXPECT_EQ(ask("#:Sr 12:00:00#", '1'), "1");
    EXPECT_EQ(ask("#:Gr#"), "12:00:00#");
    // The date change: one character and a text at once, the blank text after the pause.
    EXPECT_EQ(ask("#:SC 06/21/24#"), "1Updating        planetary data. #");
    EXPECT_EQ(readFor(fd, 2000ms, '#'), std::string(32, ' ') + "#");
    EXPECT_EQ(ask("#:GC#"), "06/21/24#");
}

// A client that sends and stops reading, then leaves: the next one gets its own replies only.
TEST_F(PtyTest, TheNextClientGetsNoneOfTheRepliesTheLastOneLeftUnread) {
    // 200 kB of queries ask for 320 kB of replies, far more than the line and the simulator's
    // queue hold.
    Flood f = floodWithoutReading(fd, "#:GR#", 200 * 1024, 5000ms);
    EXPECT_GE(f.written, 200u * 1024u) << "the simulator stopped reading its client";
    ::close(fd);
    // A person plugging in again takes longer than this; a loaded machine needs the time to let
    // the simulator see the first client go.
    ::usleep(1000 * 1000);
    fd = openSerial(sim.where());
    ASSERT_GE(fd, 0);
    writeAll(fd, "#:GT#");
    EXPECT_EQ(readFor(fd, 10000ms, '#'), "60.1#");
    EXPECT_EQ(readUntilQuiet(fd, 300ms), "");
}

TEST_F(PtyTest, StopsOnSigtermWhileItsClientReadsNothing) {
    floodWithoutReading(fd, "#:GR#", 200 * 1024, 5000ms);
    EXPECT_EQ(sim.stop(), 0) << "the simulator did not end by itself";
}

TEST_F(PtyTest, ANewClientStartsWithAFreshCommand) {
    writeAll(fd, "#:Sr 12:3"); // left half-sent
    ::close(fd);
    ::usleep(100 * 1000);
    fd = openSerial(sim.where());
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ask("\x06", 'P'), "P");
}

// With the bytes as they came, the leading "#" included, as the sender's log shows them.
TEST_F(PtyTest, LogsEveryCommandToTheFile) {
    ask("#:GT#");
    ask(":Gc#");
    ASSERT_EQ(sim.stop(), 0);
    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(std::regex_search(text.str(), std::regex(R"(\dZ > #:GT#\n.*Z > :Gc#\n)")))
        << text.str();
}

} // namespace
} // namespace vantiro::sim::test
