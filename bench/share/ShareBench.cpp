// The shared link on the loopback, with the real panel (a child process, offscreen) connected to
// vantiro-sim on a pseudo-terminal without pacing and sharing on a TCP port:
//   - BM_ClientExchange: one ":GR#" exchange of a client through the panel (/0) against the same
//     exchange straight to a vantiro-sim on TCP (/1);
//   - BM_PanelTick: the panel's status poll as the simulator's log shows it, without a client
//     (/0) and with one that asks ":GR#" back to back (/1): the poll's span from its first query
//     to its last, and the period between polls. The relay may delay a due poll by at most the
//     exchange in progress, never stretch one.
#include "tests/e2e/sim/SimProcess.h"

#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

std::uint16_t freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    return ntohs(a.sin_port);
}

int connectTo(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval wait{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One exchange: the command, its reply up to "#". False when the line failed.
bool exchange(int fd, const char* command, std::size_t length) {
    if (::send(fd, command, length, MSG_NOSIGNAL) != ssize_t(length)) {
        return false;
    }
    char buffer[64];
    std::size_t got = 0;
    while (got == 0 || buffer[got - 1] != '#') {
        const ssize_t n = ::recv(fd, buffer + got, sizeof buffer - got, 0);
        if (n <= 0) {
            return false;
        }
        got += std::size_t(n);
    }
    return true;
}

// The panel sharing on a free port, connected to a simulator on a pseudo-terminal; and a second
// simulator on TCP for the straight exchange. Started once for all runs.
struct Setup {
    std::string dir;
    std::unique_ptr<vantiro::sim::test::SimProcess> pty, tcp;
    std::uint16_t sharePort = 0, simPort = 0;
    pid_t panel = -1;

    Setup() {
        char folder[] = "/tmp/share_bench.XXXXXX";
        dir = ::mkdtemp(folder);
        pty = std::make_unique<vantiro::sim::test::SimProcess>(
            std::vector<std::string>{"--pty", "--log", dir + "/sim.log"});
        tcp = std::make_unique<vantiro::sim::test::SimProcess>(
            std::vector<std::string>{"--tcp", "0"});
        simPort = std::uint16_t(std::stoi(tcp->where().substr(tcp->where().rfind(':') + 1)));
        sharePort = freePort();
        const std::string share = "127.0.0.1:" + std::to_string(sharePort);
        std::vector<std::string> args = {VANTIRO_PANEL_EXE, "--port",  pty->where(),
                                         "--connect",       "--share", share};
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("HOME", dir.c_str(), 1);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, (dir + "/panel.log").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (::posix_spawn(&panel, VANTIRO_PANEL_EXE, &actions, nullptr, argv.data(), environ) !=
            0) {
            panel = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // Listening once the link is open.
        for (int i = 0; i < 150; ++i) {
            const int fd = connectTo(sharePort);
            const bool ok = fd >= 0 && exchange(fd, ":GR#", 4);
            if (fd >= 0) {
                ::close(fd);
            }
            if (ok) {
                return;
            }
            std::this_thread::sleep_for(100ms);
        }
        throw std::runtime_error("the panel does not share its link");
    }
    ~Setup() {
        if (panel > 0) {
            ::kill(panel, SIGTERM);
            ::waitpid(panel, nullptr, 0);
        }
        tcp.reset();
        pty.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_ClientExchange(benchmark::State& state) {
    const bool straight = state.range(0) == 1;
    const int fd = connectTo(straight ? setup().simPort : setup().sharePort);
    if (fd < 0 || !exchange(fd, ":GR#", 4)) {
        state.SkipWithError("no connection");
        return;
    }
    for (auto _ : state) {
        if (!exchange(fd, ":GR#", 4)) {
            state.SkipWithError("the line failed");
            break;
        }
    }
    ::close(fd);
    state.SetLabel(straight ? "straight to vantiro-sim" : "through the panel");
}
BENCHMARK(BM_ClientExchange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Milliseconds of the day of a log line ("2026-12-30T10:36:08.622Z > :GD#").
double msOfDay(const std::string& line) {
    return ((std::stoi(line.substr(11, 2)) * 60.0 + std::stoi(line.substr(14, 2))) * 60.0 +
            std::stod(line.substr(17, 6))) *
           1000.0;
}

void BM_PanelTick(benchmark::State& state) {
    const bool loaded = state.range(0) == 1;
    const std::string log = setup().dir + "/sim.log";
    std::size_t skip = 0;
    {
        std::ifstream in(log);
        std::string line;
        while (std::getline(in, line)) {
            ++skip;
        }
    }
    std::atomic<bool> stop{false};
    std::atomic<long> clientExchanges{0};
    std::thread client;
    if (loaded) {
        client = std::thread([&] {
            const int fd = connectTo(setup().sharePort);
            while (fd >= 0 && !stop && exchange(fd, ":GR#", 4)) {
                ++clientExchanges;
            }
            if (fd >= 0) {
                ::close(fd);
            }
        });
    }
    for (auto _ : state) {
        std::this_thread::sleep_for(1s); // two ticks
    }
    stop = true;
    if (client.joinable()) {
        client.join();
    }
    // The polls of the stretch: ":GT#" ... ":GS#" with nothing between.
    std::ifstream in(log);
    std::string line;
    std::vector<std::string> lines;
    for (std::size_t i = 0; std::getline(in, line); ++i) {
        // The commands the simulator received: "TIME > COMMAND".
        if (i >= skip && line.size() > 27 && line.compare(24, 3, " > ") == 0) {
            lines.push_back(line);
        }
    }
    static const char* const kPoll[] = {":GT#", ":GR#", ":GD#", ":GZ#",
                                        ":GA#", ":GC#", ":GL#", ":GS#"};
    std::vector<double> starts, spans;
    for (std::size_t i = 0; i + 8 <= lines.size(); ++i) {
        bool whole = true;
        for (std::size_t k = 0; k < 8 && whole; ++k) {
            whole = lines[i + k].substr(27) == std::string("#") + kPoll[k]; // as the panel sends
        }
        if (whole) {
            starts.push_back(msOfDay(lines[i]));
            spans.push_back(msOfDay(lines[i + 7]) - starts.back());
            i += 7;
        }
    }
    double spanSum = 0, spanMax = 0, periodMax = 0;
    for (double s : spans) {
        spanSum += s;
        spanMax = std::max(spanMax, s);
    }
    for (std::size_t k = 1; k < starts.size(); ++k) {
        periodMax = std::max(periodMax, starts[k] - starts[k - 1]);
    }
    state.counters["polls"] = double(starts.size());
    state.counters["poll_span_ms_mean"] = spans.empty() ? 0 : spanSum / double(spans.size());
    state.counters["poll_span_ms_max"] = spanMax;
    state.counters["poll_period_ms_mean"] =
        starts.size() < 2 ? 0 : (starts.back() - starts.front()) / double(starts.size() - 1);
    state.counters["poll_period_ms_max"] = periodMax;
    state.counters["client_exchanges_per_s"] = double(clientExchanges) / double(state.iterations());
    state.SetLabel(loaded ? "a client asking back to back" : "no client");
}
BENCHMARK(BM_PanelTick)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
