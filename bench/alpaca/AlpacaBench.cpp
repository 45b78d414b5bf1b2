// The Alpaca door on the loopback, with the real panel (a child process, offscreen) connected to
// vantiro-sim on a pseudo-terminal without pacing and serving --alpaca:
//   - BM_AlpacaReads: a client that reads 20 members a second (a GET every 50 ms, in turn the
//     position, the times, the states) over one kept-alive connection: each request's latency
//     (median, p99, max) and the panel's status poll meanwhile, its period and span as the
//     simulator's log shows them (/1), against the poll without a client (/0). Reads come from
//     the panel's last tick: the tick keeps its period. A request that comes while a tick holds
//     the event loop (its exchanges, about 105 ms at 9600 baud) waits for the tick's end: the
//     share answered within 5 ms says how many did not.
#include "bench/PanelLauf.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace vantiro::bench;
using Clock = std::chrono::steady_clock;

// One request and its whole reply (by its Content-Length). False when the line failed.
bool request(int fd, const std::string& text) {
    if (::send(fd, text.data(), text.size(), MSG_NOSIGNAL) != ssize_t(text.size())) {
        return false;
    }
    std::string got;
    char buffer[4096];
    for (;;) {
        const std::size_t end = got.find("\r\n\r\n");
        if (end != std::string::npos) {
            const std::size_t at = got.find("Content-Length: ");
            const std::size_t length =
                at == std::string::npos ? 0 : std::stoul(got.substr(at + 16));
            if (got.size() >= end + 4 + length) {
                return got.compare(0, 12, "HTTP/1.1 200") == 0;
            }
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return false;
        }
        got.append(buffer, std::size_t(n));
    }
}

std::string get(const std::string& member, int transaction) {
    return "GET /api/v1/telescope/0/" + member +
           "?ClientID=3&ClientTransactionID=" + std::to_string(transaction) +
           " HTTP/1.1\r\nHost: localhost\r\n\r\n";
}

struct Setup {
    std::uint16_t port = freePort();
    PanelLauf run{{"--alpaca", "127.0.0.1:" + std::to_string(port)}};
    int fd = -1;

    Setup() {
        const std::string connect = "ClientID=3&Connected=true";
        const std::string put = "PUT /api/v1/telescope/0/connected HTTP/1.1\r\nHost: localhost\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\n"
                                "Content-Length: " +
                                std::to_string(connect.size()) + "\r\n\r\n" + connect;
        for (int i = 0; i < 150 && fd < 0; ++i) {
            fd = connectTo(port);
            if (fd >= 0 && !request(fd, put)) {
                ::close(fd);
                fd = -1;
            }
            if (fd < 0) {
                std::this_thread::sleep_for(100ms);
            }
        }
        if (fd < 0) {
            throw std::runtime_error("the panel does not serve Alpaca");
        }
        std::this_thread::sleep_for(1500ms); // polling after its connect
    }
    ~Setup() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

const char* const kMembers[] = {
    "rightascension",    "declination",    "altitude",         "azimuth",      "siderealtime",
    "utcdate",           "slewing",        "tracking",         "atpark",       "athome",
    "sitelatitude",      "sitelongitude",  "connected",        "trackingrate", "canslewasync",
    "targetdeclination", "ispulseguiding", "equatorialsystem", "sideofpier",   "interfaceversion"};

void BM_AlpacaReads(benchmark::State& state) {
    const bool reading = state.range(0) == 1;
    const std::size_t skip = linesOf(setup().run.simLog());
    std::vector<double> latencies; // µs
    int transaction = 0;
    for (auto _ : state) {
        // Two seconds: 40 reads, one every 50 ms, or none.
        const auto start = Clock::now();
        for (int i = 0; i < 40; ++i) {
            if (reading) {
                const std::string text = get(kMembers[transaction % 20], transaction + 1);
                const auto sent = Clock::now();
                if (!request(setup().fd, text)) {
                    state.SkipWithError("the request failed");
                    return;
                }
                latencies.push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
                ++transaction;
            }
            std::this_thread::sleep_until(start + (i + 1) * 50ms);
        }
    }
    const Polls polls = pollsOf(setup().run.simLog(), skip);
    state.counters["polls"] = double(polls.starts.size());
    state.counters["poll_period_ms_mean"] = polls.periodMean();
    state.counters["poll_period_ms_max"] = polls.periodMax();
    state.counters["poll_span_ms_max"] = polls.spanMax();
    if (!latencies.empty()) {
        std::sort(latencies.begin(), latencies.end());
        const auto at = [&](double q) {
            return latencies[std::min(latencies.size() - 1,
                                      std::size_t(q * double(latencies.size())))];
        };
        state.counters["requests"] = double(latencies.size());
        state.counters["latency_us_median"] = at(0.5);
        state.counters["latency_us_p75"] = at(0.75);
        // A request that comes while a tick holds the event loop waits for its end.
        state.counters["within_5ms"] =
            double(std::upper_bound(latencies.begin(), latencies.end(), 5000.0) -
                   latencies.begin()) /
            double(latencies.size());
        state.counters["latency_us_p99"] = at(0.99);
        state.counters["latency_us_max"] = latencies.back();
    }
    state.SetLabel(reading ? "a client reading 20 members a second" : "no client");
}
BENCHMARK(BM_AlpacaReads)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
