// A peer that never stops sending: the real panel program, connected over TCP and over a
// pseudo-terminal to a telescope that floods the line with "A"s (no "#"), holds its memory flat
// and still ends on SIGTERM. Once the flood starts right after the acknowledge, so the connect
// stops in the box "'AAA' ist kein gültiger Integerwert" and no tick purges; once after a finished
// connect, while the ticks run. The panel's resident memory is sampled from /proc.

#include "PanelSupport.h"

#include <QThread>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace vantiro::e2e {
namespace {

// When the flood begins: at the acknowledge, or at the first status query of the first tick.
enum class FloodFrom { Acknowledge, FirstTick };

// The telescope on one end of a line (a pty master, or a listening socket it accepts on):
// answers the connect's queries plausibly, then sends "A"s for as long as the line takes them.
class FloodingPeer {
public:
    FloodingPeer(int fd, bool listening, FloodFrom from)
        : fd_(fd), listening_(listening), from_(from), thread_([this] { run(); }) {}
    ~FloodingPeer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    std::size_t flooded() const { return flooded_; }

private:
    static std::string replyTo(const std::string& command) {
        if (command == ":GG#") {
            return "-01#";
        }
        if (command == ":Gt#") {
            return "+53\xDF"
                   "36#";
        }
        if (command == ":Gg#") {
            return "350\xDF"
                   "00#";
        }
        if (command == ":GR#") {
            return "05:34:12#";
        }
        return command.rfind(":G", 0) == 0 ? "0#" : "";
    }

    // A write that never raises SIGPIPE when the panel has gone.
    ssize_t send(int line, const char* bytes, std::size_t n) const {
        return listening_ ? ::send(line, bytes, n, MSG_NOSIGNAL) : ::write(line, bytes, n);
    }

    void answer(int line, const char* bytes, ssize_t n) {
        for (ssize_t i = 0; i < n; ++i) {
            const char c = bytes[i];
            if (c == '\x06') {
                flooding_ = flooding_ || from_ == FloodFrom::Acknowledge;
                if (!flooding_) {
                    (void)send(line, "P", 1);
                }
                continue;
            }
            if (c == ':') {
                command_.clear();
            }
            command_ += c;
            if (c == '#' && command_.front() == ':') {
                flooding_ = flooding_ || command_ == ":GT#";
                const std::string reply = replyTo(command_);
                if (!flooding_ && !reply.empty()) {
                    (void)send(line, reply.data(), reply.size());
                }
                command_.clear();
            }
        }
    }

    void run() {
        int line = fd_;
        if (listening_) {
            line = -1;
            while (!stop_ && line < 0) {
                pollfd p{fd_, POLLIN, 0};
                if (::poll(&p, 1, 20) > 0) {
                    line = ::accept(fd_, nullptr, nullptr);
                }
            }
            if (line < 0) {
                return;
            }
        }
        ::fcntl(line, F_SETFL, ::fcntl(line, F_GETFL) | O_NONBLOCK);
        const std::string flood(65536, 'A');
        char in[4096];
        while (!stop_) {
            pollfd p{line, short(POLLIN | (flooding_ ? POLLOUT : 0)), 0};
            if (::poll(&p, 1, 20) <= 0) {
                continue;
            }
            if (p.revents & POLLIN) {
                const ssize_t n = ::read(line, in, sizeof in);
                answer(line, in, n);
            }
            if (flooding_ && (p.revents & POLLOUT)) {
                const ssize_t n = send(line, flood.data(), flood.size());
                if (n > 0) {
                    flooded_ += std::size_t(n);
                }
            }
            if ((p.revents & (POLLHUP | POLLERR)) && !(p.revents & POLLIN)) {
                QThread::msleep(20); // the panel's end of the pty is not open (yet)
            }
        }
        if (line != fd_) {
            ::close(line);
        }
    }

    int fd_;
    bool listening_;
    FloodFrom from_;
    std::string command_;
    std::atomic<bool> flooding_{false};
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> flooded_{0};
    std::thread thread_;
};

// The resident memory of a process in MB; 0 when it has gone.
double residentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

// A line the test holds one end of, and the port name the panel opens for the other.
struct Line {
    int fd = -1;
    bool listening = false;
    std::string name;
};

Line tcpLine() {
    Line l;
    l.fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (::bind(l.fd, reinterpret_cast<sockaddr*>(&a), size) != 0 || ::listen(l.fd, 1) != 0 ||
        ::getsockname(l.fd, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
        throw std::runtime_error("no listening socket");
    }
    l.listening = true;
    l.name = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    return l;
}

Line ptyLine() {
    Line l;
    l.fd = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (l.fd < 0 || ::grantpt(l.fd) != 0 || ::unlockpt(l.fd) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    l.name = ::ptsname(l.fd);
    return l;
}

struct Case {
    const char* name;
    Line (*line)();
    FloodFrom from;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class PanelUnderFlood : public ::testing::TestWithParam<Case> {};

TEST_P(PanelUnderFlood, HoldsItsMemoryFlatAndStillEnds) {
    const Case& c = GetParam();
    PanelSession session; // its folder; the simulator stays unused
    const Line line = c.line();
    FloodingPeer peer(line.fd, line.listening, c.from);
    PanelProcess panel(session, {"--port", line.name, "--connect"});

    // A few MB into the flood, the panel has taken what it will take.
    ASSERT_TRUE(runEventsUntil([&] { return peer.flooded() > 0; }, 20s)) << panel.output();
    QThread::msleep(500);
    const double start = residentMb(panel.pid());
    double most = start;
    for (int k = 0; k < 50 && most < 1000.0; ++k) { // a panel that grows is stopped early
        QThread::msleep(100);
        most = std::max(most, residentMb(panel.pid()));
    }
    ASSERT_TRUE(panel.running()) << panel.output();
    std::printf("resident: %.1f MB at the flood's start, at most %.1f MB; %zu bytes flooded\n",
                start, most, peer.flooded());
    EXPECT_LT(most, 150.0) << "from " << start << " MB; flooded " << peer.flooded() << " bytes";
    EXPECT_LT(most - start, 30.0) << "from " << start << " MB";
    EXPECT_NE(panel.terminate(), -1) << panel.output();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PanelUnderFlood,
    ::testing::Values(Case{"TcpFromTheAcknowledge", tcpLine, FloodFrom::Acknowledge},
                      Case{"TcpAfterTheConnect", tcpLine, FloodFrom::FirstTick},
                      Case{"PtyFromTheAcknowledge", ptyLine, FloodFrom::Acknowledge},
                      Case{"PtyAfterTheConnect", ptyLine, FloodFrom::FirstTick}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vantiro::e2e
