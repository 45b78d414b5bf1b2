// The shared link on the loopback, with the real panel (a child process, offscreen) connected to
// vantiro-sim on a pseudo-terminal without pacing and sharing on a TCP port:
//   - BM_ClientExchange: one ":GR#" exchange of a client through the panel (/0) against the same
//     exchange straight to a vantiro-sim on TCP (/1);
//   - BM_PanelTick: the panel's status poll as the simulator's log shows it, without a client
//     (/0) and with one that asks ":GR#" back to back (/1): the poll's span from its first query
//     to its last, and the period between polls. The relay may delay a due poll by at most the
//     exchange in progress, never stretch one.
#include "bench/PanelLauf.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace vantiro::bench;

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
    std::uint16_t sharePort = freePort();
    PanelLauf run{{"--share", "127.0.0.1:" + std::to_string(sharePort)}};
    std::unique_ptr<vantiro::sim::test::SimProcess> tcp;
    std::uint16_t simPort = 0;
    std::string dir = run.dir;

    Setup() {
        tcp = std::make_unique<vantiro::sim::test::SimProcess>(
            std::vector<std::string>{"--tcp", "0"});
        simPort = std::uint16_t(std::stoi(tcp->where().substr(tcp->where().rfind(':') + 1)));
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

void BM_PanelTick(benchmark::State& state) {
    const bool loaded = state.range(0) == 1;
    const std::string log = setup().dir + "/sim.log";
    const std::size_t skip = linesOf(log);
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
    const Polls polls = pollsOf(log, skip);
    state.counters["polls"] = double(polls.starts.size());
    state.counters["poll_span_ms_mean"] = polls.spanMean();
    state.counters["poll_span_ms_max"] = polls.spanMax();
    state.counters["poll_period_ms_mean"] = polls.periodMean();
    state.counters["poll_period_ms_max"] = polls.periodMax();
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
