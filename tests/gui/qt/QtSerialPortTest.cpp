// The Qt serial port against a pseudo-terminal: open by path, write, read with a time-out,
// purge, the error texts, and the peer hanging up.

#include "qt/QtSerialPort.h"
#include "tests/support/Antworten.h"

#include <QElapsedTimer>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vantiro::qt {
namespace {

using namespace std::chrono_literals;

class PtyPort : public ::testing::Test {
protected:
    PtyPort() { reopenPty(); }
    // A fresh pseudo-terminal (the port closed first).
    void reopenPty() {
        port.close();
        closeMaster();
        if (slave_ >= 0) {
            ::close(slave_);
            slave_ = -1;
        }
        char name[256] = {};
        termios raw{};
        cfmakeraw(&raw);
        if (openpty(&master_, &slave_, name, &raw, nullptr) != 0) {
            ADD_FAILURE() << "openpty failed";
        }
        path_ = name;
    }
    ~PtyPort() override {
        port.close();
        closeMaster();
        if (slave_ >= 0) {
            ::close(slave_);
        }
    }

    // The telescope's side: what it sends, and what it received.
    void send(const std::string& bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    std::string received(std::size_t count) {
        std::string got;
        while (got.size() < count) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0) {
                break;
            }
            char buffer[256];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }
    // Waits until `count` bytes wait in the terminal's input queue (they travel asynchronously).
    void awaitQueued(int count) {
        for (int i = 0; i < 2000; ++i) {
            int queued = 0;
            ioctl(slave_, FIONREAD, &queued);
            if (queued >= count) {
                return;
            }
            std::this_thread::sleep_for(1ms);
        }
        ADD_FAILURE() << "bytes did not arrive";
    }
    void closeMaster() {
        if (master_ >= 0) {
            ::close(master_);
            master_ = -1;
        }
    }
    std::string readReply(std::chrono::milliseconds perByte) {
        return vantiro::testing::readReply(port, perByte);
    }

    QtSerialPort port;
    std::string path_;

private:
    int master_ = -1;
    int slave_ = -1;
};

TEST_F(PtyPort, OpensByPathThenWritesAndReads) {
    port.open(path_);
    ASSERT_TRUE(port.isOpen());
    port.open(path_); // opening an open port does nothing
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.write("#:GR#"), 5U);
    EXPECT_EQ(received(5), "#:GR#");
    send("12:34:56#");
    EXPECT_EQ(readReply(1000ms), "12:34:56#");
    // The degree mark and a NUL are bytes like any other.
    send(std::string("+53\xDF"
                     "35\0#",
                     8));
    EXPECT_EQ(readReply(1000ms), std::string("+53\xDF"
                                             "35\0#",
                                             8));
}

TEST_F(PtyPort, BufferedBytesAreTakenWithoutWaiting) {
    port.open(path_);
    send("1#2#");
    awaitQueued(0);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(readReply(20'000ms), "1#");
    EXPECT_EQ(readReply(20'000ms), "2#");
    // Waiting for the second reply although it was buffered would take 20 s.
    EXPECT_LT(clock.elapsed(), 10'000);
}

// The awaited length lets the read wait for the whole reply at once; a reply that does not fit it
// (shorter, late, in parts, followed by the next) is taken as it is, without waiting out the
// character time-out.
TEST_F(PtyPort, AReplyOfKnownLengthIsTakenWholeWhateverItsLengthAndPace) {
    const struct {
        const char* what;
        std::size_t awaited;
        std::vector<std::string> parts; // sent 30 ms apart
        std::vector<std::string> replies;
    } cases[] = {
        {"as awaited", 9, {"12:34:56#"}, {"12:34:56#"}},
        {"shorter than awaited", 9, {"12:34.5#"}, {"12:34.5#"}},
        {"longer than awaited", 5, {"12:34:56#"}, {"12:34:56#"}},
        {"in two parts",
         10,
         {"+53\xDF", "35:00#"},
         {"+53\xDF"
          "35:00#"}},
        {"the next reply behind it", 5, {"60.1#05:34:12#"}, {"60.1#", "05:34:12#"}},
    };
    port.open(path_);
    for (const auto& c : cases) {
        ASSERT_EQ(port.write("#:GR#"), 5U);
        EXPECT_EQ(received(5), "#:GR#");
        port.replyExpected(c.awaited);
        std::thread telescope([&] {
            for (const std::string& part : c.parts) {
                std::this_thread::sleep_for(30ms);
                send(part);
            }
        });
        QElapsedTimer clock;
        clock.start();
        for (const std::string& reply : c.replies) {
            EXPECT_EQ(readReply(1000ms), reply) << c.what;
        }
        // Waiting out the character time-out anywhere would take a second.
        EXPECT_LT(clock.elapsed(), 500) << c.what;
        telescope.join();
    }
}

TEST_F(PtyPort, SilenceEndsTheReadAfterItsTimeOutAndIsNoError) {
    port.open(path_);
    EXPECT_EQ(port.readByte(30ms), std::nullopt);
    EXPECT_EQ(port.readByte(0ms), std::nullopt);
    EXPECT_TRUE(port.isOpen());
    send("A");
    EXPECT_EQ(port.readByte(2000ms), 'A');
}

TEST_F(PtyPort, BytesFromBeforeTheOpenAreDropped) {
    send("alt#");
    awaitQueued(4);
    port.open(path_);
    EXPECT_EQ(port.readByte(30ms), std::nullopt);
}

TEST_F(PtyPort, PurgeDiscardsWhatWaitsInTheSystemAndInTheBuffer) {
    port.open(path_);
    send("xyz");
    awaitQueued(3);
    EXPECT_EQ(port.readByte(1000ms), 'x'); // the rest now waits in the port's buffer
    port.purge();
    EXPECT_EQ(port.readByte(30ms), std::nullopt);
    send("uvw");
    awaitQueued(3);
    port.purge(); // still in the terminal's queue
    EXPECT_EQ(port.readByte(30ms), std::nullopt);
    send("q");
    EXPECT_EQ(port.readByte(2000ms), 'q');
}

TEST_F(PtyPort, APurgeRightAfterAWriteKeepsTheCommandWritten) {
    port.open(path_);
    // A command without reply, then the next exchange's purge before the peer has read it.
    EXPECT_EQ(port.write("#:W1#"), 5U);
    port.purge();
    EXPECT_EQ(port.write("#:GG#"), 5U);
    EXPECT_EQ(received(10), "#:W1##:GG#");
}

TEST_F(PtyPort, OpenFailuresReportTheSystemsErrorNumber) {
    struct Case {
        std::string name;
        int code; // -1: any
    };
    const Case cases[] = {
        {"/dev/vantiro-gibt-es-nicht", ENOENT},
        {"COM1", ENOENT}, // not in the machine's list, and no path
        {"", ENOENT},
        {"/dev/null", -1}, // no terminal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            port.open(c.name);
            ADD_FAILURE() << "opened";
        } catch (const PortError& e) {
            const std::string text = e.what();
            const std::string prefix = "Unable to open com port (win error code: ";
            EXPECT_EQ(text.rfind(prefix, 0), 0U) << text;
            if (c.code >= 0) {
                EXPECT_EQ(text, prefix + std::to_string(c.code) + ")");
            } else {
                EXPECT_NE(text, prefix + "0)");
            }
        }
        EXPECT_FALSE(port.isOpen());
    }
}

// Qt refuses a port whose lock file another program holds as a "permission error", with the
// errno of its look at the lock file left over (2): the box must say "busy" (16).
TEST_F(PtyPort, APortHeldByAnotherProgramIsBusy) {
    port.open(path_);
    QtSerialPort second;
    try {
        second.open(path_);
        ADD_FAILURE() << "opened twice";
    } catch (const PortError& e) {
        EXPECT_STREQ(e.what(), "Unable to open com port (win error code: 16)");
    }
    EXPECT_FALSE(second.isOpen());
    EXPECT_TRUE(port.isOpen());
}

TEST_F(PtyPort, AClosedPortRefusesEveryExchange) {
    port.open(path_);
    port.close();
    port.close(); // closing a closed port does nothing
    EXPECT_FALSE(port.isOpen());
    const std::string code = " (win error code: " + std::to_string(EBADF) + ")";
    EXPECT_THROW(
        {
            try {
                port.write("#:GR#");
            } catch (const PortError& e) {
                EXPECT_EQ(std::string(e.what()), "WriteFile function failed" + code);
                throw;
            }
        },
        PortError);
    EXPECT_THROW(
        {
            try {
                port.readByte(10ms);
            } catch (const PortError& e) {
                EXPECT_EQ(std::string(e.what()), "ReadFile function failed" + code);
                throw;
            }
        },
        PortError);
    EXPECT_THROW(
        {
            try {
                port.purge();
            } catch (const PortError& e) {
                EXPECT_EQ(std::string(e.what()), "PurgeComm function failed" + code);
                throw;
            }
        },
        PortError);
}

// The other end going away, as a pulled USB adapter or a killed simulator does: the port says it
// is gone and closes, whichever exchange found out, until it is opened again.
TEST_F(PtyPort, AHangUpOfThePeerMeansThePortIsGone) {
    struct Case {
        const char* what;
        std::function<void(QtSerialPort&)> exchange;
        const char* text;
    };
    const Case cases[] = {
        {"read", [](QtSerialPort& p) { p.readByte(2000ms); }, "ReadFile function failed"},
        {"write", [](QtSerialPort& p) { p.write("#:GR#"); }, "WriteFile function failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopenPty();
        port.open(path_);
        EXPECT_FALSE(port.gone());
        closeMaster();
        try {
            c.exchange(port);
            ADD_FAILURE() << "the exchange went on after the hang-up";
        } catch (const PortError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(std::string(c.text) + " (win error code: ", 0),
                      0U)
                << e.what();
        }
        EXPECT_TRUE(port.gone());
        EXPECT_FALSE(port.isOpen());
        port.close();
        EXPECT_TRUE(port.gone()); // until the next open
    }
    reopenPty();
    port.open(path_);
    EXPECT_FALSE(port.gone());
}

TEST_F(PtyPort, SilenceOrAFailedOpenIsNoDeviceGone) {
    port.open(path_);
    EXPECT_EQ(port.readByte(20ms), std::nullopt);
    EXPECT_FALSE(port.gone());
    port.close();
    EXPECT_THROW(port.open("/dev/vantiro-gibt-es-nicht"), PortError);
    EXPECT_FALSE(port.gone());
}

TEST(QtSerialPortFacts, PortListIsSortedAndWriteTimeOutGrowsWithLength) {
    QtSerialPort port;
    const auto names = port.portNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(QtSerialPort::writeTimeout(0), 1000ms);
    EXPECT_EQ(QtSerialPort::writeTimeout(5), 1500ms);
}

} // namespace
} // namespace vantiro::qt
