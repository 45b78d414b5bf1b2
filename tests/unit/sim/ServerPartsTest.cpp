// The parts of vantiro-sim's serving loop that decide how long it waits and how many reply
// bytes wait for a client.
#include "sim/app/OutputQueue.h"
#include "sim/app/Server.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vantiro::sim {
namespace {

using namespace std::chrono_literals;

TEST(ServerWait, LastsExactlyUntilTheNextByteIsDue) {
    const SimTime now = utcTime(2024, 3, 10, 20);
    struct Case {
        const char* what;
        std::optional<SimTime> due;
        std::optional<Duration> longest;
        std::optional<timespec> want;
    } cases[] = {
        // A paced byte 1.5 ms ahead is waited for 1.5 ms, not the 2 ms of whole milliseconds.
        {"a fraction of a millisecond", now + 1500us, std::nullopt, timespec{0, 1500000}},
        {"a byte time at 9600 baud", now + Duration(1041666), std::nullopt, timespec{0, 1041666}},
        {"seconds and nanoseconds", now + 2s + 250ms + 7ns, std::nullopt, timespec{2, 250000007}},
        {"already due", now - 1ms, std::nullopt, timespec{0, 0}},
        {"nothing due", std::nullopt, std::nullopt, std::nullopt},
        {"nothing due, a look-out", std::nullopt, Duration(10ms), timespec{0, 10000000}},
        {"the look-out comes first", now + 1s, Duration(10ms), timespec{0, 10000000}},
        {"the byte comes first", now + 3ms, Duration(10ms), timespec{0, 3000000}},
    };
    for (const auto& c : cases) {
        auto got = waitTime(c.due, now, c.longest);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.what;
        if (got) {
            EXPECT_EQ(got->tv_sec, c.want->tv_sec) << c.what;
            EXPECT_EQ(got->tv_nsec, c.want->tv_nsec) << c.what;
        }
    }
}

// A connected pair of sockets whose reading end nobody reads.
struct SocketPair {
    int fds[2] = {-1, -1};
    SocketPair() {
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds);
        int small = 4096;
        ::setsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    }
    ~SocketPair() {
        for (int fd : fds) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    std::string readAll() {
        std::string got;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(fds[1], buf, sizeof buf)) > 0) {
            got.append(buf, std::size_t(n));
        }
        return got;
    }
};

TEST(ServerOutputQueue, IsBoundedAndNeverBlocksOnAClientThatDoesNotRead) {
    SocketPair pair;
    OutputQueue queue(1000);
    std::string sent;
    // Fill the socket until it takes no more: each write returns at once.
    for (int i = 0; i < 1000 && queue.empty(); ++i) {
        std::string reply = "12:34:56#" + std::to_string(i) + "#";
        ASSERT_TRUE(queue.add(reply));
        sent += reply;
        ASSERT_TRUE(queue.writeTo(pair.fds[0]));
    }
    ASSERT_FALSE(queue.empty()) << "the socket took everything";
    // Past the bound nothing more is taken, and what waits is untouched.
    const std::size_t waiting = queue.size();
    EXPECT_FALSE(queue.add(std::string(1001 - waiting, 'x')));
    EXPECT_EQ(queue.size(), waiting);
    EXPECT_TRUE(queue.add(std::string(1000 - waiting, 'y')));
    sent += std::string(1000 - waiting, 'y');
    // Once the client reads again, everything arrives in order.
    std::string got = pair.readAll();
    while (!queue.empty()) {
        ASSERT_TRUE(queue.writeTo(pair.fds[0]));
        got += pair.readAll();
    }
    EXPECT_EQ(got, sent);
}

TEST(ServerOutputQueue, ReportsAClientThatHasGone) {
    SocketPair pair;
    ::close(pair.fds[1]);
    pair.fds[1] = -1;
    OutputQueue queue;
    ASSERT_TRUE(queue.add("60.1#"));
    EXPECT_FALSE(queue.writeTo(pair.fds[0]));
}

} // namespace
} // namespace vantiro::sim
