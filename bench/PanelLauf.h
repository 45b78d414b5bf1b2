#pragma once
// What the benchmarks of the panel's doors have in common: the real panel as a child process
// (offscreen) connected to vantiro-sim on a pseudo-terminal without pacing, loopback sockets,
// and the panel's status polls as the simulator's log shows them.

#include "tests/e2e/sim/SimProcess.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace vantiro::bench {

inline std::uint16_t freePort() {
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

// A TCP connection to the loopback's `port` (replies awaited at most 2 s), or -1.
inline int connectTo(std::uint16_t port) {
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

// The panel with `options` after its --port and --connect, connected to a simulator on a
// pseudo-terminal that logs what it receives; in a folder of its own (working directory and HOME).
struct PanelLauf {
    std::string dir;
    std::unique_ptr<vantiro::sim::test::SimProcess> pty;
    pid_t panel = -1;

    explicit PanelLauf(const std::vector<std::string>& options) {
        char folder[] = "/tmp/panel_bench.XXXXXX";
        dir = ::mkdtemp(folder);
        pty = std::make_unique<vantiro::sim::test::SimProcess>(
            std::vector<std::string>{"--pty", "--log", dir + "/sim.log"});
        std::vector<std::string> args = {VANTIRO_PANEL_EXE, "--port", pty->where(), "--connect"};
        args.insert(args.end(), options.begin(), options.end());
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
    }
    ~PanelLauf() {
        if (panel > 0) {
            ::kill(panel, SIGTERM);
            ::waitpid(panel, nullptr, 0);
        }
        pty.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string simLog() const { return dir + "/sim.log"; }
};

// How many lines the file has now: where a stretch of the log begins.
inline std::size_t linesOf(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::size_t n = 0;
    while (std::getline(in, line)) {
        ++n;
    }
    return n;
}

// Milliseconds of the day of a log line ("2026-12-30T10:36:08.622Z > :GD#").
inline double msOfDay(const std::string& line) {
    return ((std::stoi(line.substr(11, 2)) * 60.0 + std::stoi(line.substr(14, 2))) * 60.0 +
            std::stod(line.substr(17, 6))) *
           1000.0;
}

// The panel's polls in the log from line `skip` on: ":GT#" ... ":GS#" with nothing between.
struct Polls {
    std::vector<double> starts, spans; // ms of the day; ms from the first query to the last
    double spanMean() const {
        double sum = 0;
        for (double s : spans) {
            sum += s;
        }
        return spans.empty() ? 0 : sum / double(spans.size());
    }
    double spanMax() const {
        double m = 0;
        for (double s : spans) {
            m = std::max(m, s);
        }
        return m;
    }
    double periodMean() const {
        return starts.size() < 2 ? 0 : (starts.back() - starts.front()) / double(starts.size() - 1);
    }
    double periodMax() const {
        double m = 0;
        for (std::size_t k = 1; k < starts.size(); ++k) {
            m = std::max(m, starts[k] - starts[k - 1]);
        }
        return m;
    }
};

inline Polls pollsOf(const std::string& path, std::size_t skip) {
    std::ifstream in(path);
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
    Polls p;
    for (std::size_t i = 0; i + 8 <= lines.size(); ++i) {
        bool whole = true;
        for (std::size_t k = 0; k < 8 && whole; ++k) {
            whole = lines[i + k].substr(27) == std::string("#") + kPoll[k]; // as the panel sends
        }
        if (whole) {
            p.starts.push_back(msOfDay(lines[i]));
            p.spans.push_back(msOfDay(lines[i + 7]) - p.starts.back());
            i += 7;
        }
    }
    return p;
}

} // namespace vantiro::bench
