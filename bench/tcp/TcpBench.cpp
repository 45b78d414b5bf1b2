// The panel's status poll (eight exchanges) over TCP to vantiro-sim without pacing, on the
// loopback: wall time per poll through the TCP port and the link operations, and the same poll
// over a plain blocking socket, the floor of loopback and simulator. The difference, and the
// program's own processor time, are the panel's overhead per exchange.
#include "link/Kommunikation.h"
#include "qt/QtTcpPort.h"
#include "tests/e2e/sim/SimProcess.h"

#include <QCoreApplication>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <ctime>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace vantiro {
namespace {

const char* const kPoll[] = {"#:GT#", "#:GR#", "#:GD#", "#:GZ#",
                             "#:GA#", "#:GC#", "#:GL#", "#:GS#"};
constexpr int kExchanges = int(std::size(kPoll));

double threadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// vantiro-sim on a free loopback port, started once for all runs.
sim::test::SimProcess& simulator() {
    static sim::test::SimProcess sim({"--tcp", "0"});
    if (sim.where().empty()) {
        throw std::runtime_error("vantiro-sim did not start");
    }
    return sim;
}

void BM_TcpStatusPoll(benchmark::State& state) {
    qt::QtTcpPort port;
    port.open(simulator().where());
    PufferLeeren(port);
    // Long formats, as the connect leaves them (the simulator keeps them between clients).
    BefehlSenden(port, "#:GR#");
    if (AntwortLesen(port).find('.') != std::string::npos) {
        BefehlSenden(port, "#:U#");
    }
    std::size_t replyBytes = 0;
    const double cpuStart = threadCpuSeconds();
    for (auto _ : state) {
        for (const char* command : kPoll) {
            BefehlSenden(port, command);
            replyBytes += AntwortLesen(port).size();
        }
    }
    const double cpu = threadCpuSeconds() - cpuStart;
    const double exchanges = double(state.iterations()) * kExchanges;
    state.counters["cpu_us_per_exchange"] = cpu / exchanges * 1e6;
    state.counters["reply_bytes_per_poll"] = double(replyBytes) / double(state.iterations());
    port.close();
}
BENCHMARK(BM_TcpStatusPoll)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same exchanges over a plain socket, each reply read in one go up to its "#".
void BM_PlainSocketStatusPoll(benchmark::State& state) {
    const std::string where = simulator().where();
    const auto colon = where.rfind(':');
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(std::uint16_t(std::stoi(where.substr(colon + 1))));
    ::inet_pton(AF_INET, where.substr(0, colon).c_str(), &to.sin_addr);
    // The simulator serves one client at a time: wait until the last one's leaving is seen.
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        timeval wait{0, 200000};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char c = 0;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 ||
            ::send(fd, "\x06", 1, MSG_NOSIGNAL) != 1 || ::recv(fd, &c, 1, 0) != 1) {
            ::close(fd);
            fd = -1;
            ::usleep(20000);
        }
    }
    if (fd < 0) {
        state.SkipWithError("no connection to vantiro-sim");
        return;
    }
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    char buffer[64];
    ::send(fd, "#:GR#", 5, MSG_NOSIGNAL);
    const ssize_t ra = ::recv(fd, buffer, sizeof buffer, 0);
    if (ra > 0 && std::string(buffer, std::size_t(ra)).find('.') != std::string::npos) {
        ::send(fd, "#:U#", 4, MSG_NOSIGNAL);
    }
    for (auto _ : state) {
        for (const char* command : kPoll) {
            ::send(fd, command, 5, MSG_NOSIGNAL);
            std::size_t got = 0;
            while (got == 0 || buffer[got - 1] != '#') {
                const ssize_t n = ::recv(fd, buffer + got, sizeof buffer - got, 0);
                if (n <= 0) {
                    state.SkipWithError("the simulator went silent");
                    ::close(fd);
                    return;
                }
                got += std::size_t(n);
            }
        }
    }
    ::close(fd);
}
BENCHMARK(BM_PlainSocketStatusPoll)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
} // namespace vantiro

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // the TCP port needs one
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
