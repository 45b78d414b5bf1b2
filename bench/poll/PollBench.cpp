// The status poll of a tick over the Qt serial port, against a telescope of this benchmark's own
// on a pseudo-terminal that paces its line exactly: each reply byte is written when a 9600-baud
// line would have carried it, counted from the moment the command was written (which the fake
// learns from the port, so its own wake-up adds nothing). The tick's duration against the wire's
// floor then shows what the read adds, and the reader thread's read calls per query how often it
// wakes for a reply. Figures, not a test.
#include "link/Austausch.h"
#include "link/Kommunikation.h"
#include "qt/QtSerialPort.h"

#include <QCoreApplication>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace vantiro {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::nanoseconds kZeichen{1041667}; // 10 bits at 9600 baud

const char* const kPoll[] = {"#:GT#", "#:GR#", "#:GD#", "#:GZ#",
                             "#:GA#", "#:GC#", "#:GL#", "#:GS#"};

// The replies of a telescope in high precision.
const std::map<std::string, std::string> kAntworten = {
    {"#:GT#", "60.1#"},
    {"#:GR#", "05:34:12#"},
    {"#:GD#", "+22\xDF"
              "00:52#"},
    {"#:GZ#", "105\xDF"
              "21:00#"},
    {"#:GA#", "+45\xDF"
              "10:05#"},
    {"#:GC#", "06/21/01#"},
    {"#:GL#", "14:05:09#"},
    {"#:GS#", "08:12:33#"},
};

// The serial port, noting when each command began to go out.
class ZeitPort : public qt::QtSerialPort {
public:
    std::size_t write(std::string_view bytes) override {
        geschrieben.store(Clock::now().time_since_epoch().count());
        return QtSerialPort::write(bytes);
    }
    std::atomic<Clock::rep> geschrieben{0};
};

// The telescope: frames commands from ":" to "#" and writes each reply byte at its moment.
class Teleskop {
public:
    explicit Teleskop(ZeitPort& port) : port_(port) {
        int slave = -1;
        char name[256] = {};
        if (::openpty(&master_, &slave, name, nullptr, nullptr) != 0) {
            throw std::runtime_error("openpty");
        }
        termios tio{};
        ::tcgetattr(slave, &tio);
        ::cfmakeraw(&tio);
        ::cfsetispeed(&tio, B9600);
        ::cfsetospeed(&tio, B9600);
        ::tcsetattr(slave, TCSANOW, &tio);
        slave_ = slave;
        pfad = name;
        thread_ = std::thread([this] { laufen(); });
    }
    ~Teleskop() {
        ende_ = true;
        thread_.join();
        ::close(master_);
        ::close(slave_);
    }
    std::string pfad;

private:
    void laufen() {
        ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        std::string befehl;
        while (!ende_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) {
                continue;
            }
            char puffer[256];
            const ssize_t n = ::read(master_, puffer, sizeof puffer);
            for (ssize_t i = 0; i < n; ++i) {
                const char c = puffer[i];
                if (c == ':') {
                    befehl.assign(1, c);
                } else if (!befehl.empty()) {
                    befehl += c;
                    if (c == '#') {
                        antworten(befehl);
                        befehl.clear();
                    }
                }
            }
        }
    }
    void antworten(const std::string& befehl) {
        std::string geschrieben(1, '#'); // as the panel writes it
        geschrieben += befehl;
        const auto it = kAntworten.find(geschrieben);
        if (it == kAntworten.end()) {
            return;
        }
        // The command as written ("#" + befehl), then the reply, one byte after the other.
        Clock::time_point faellig{Clock::duration(port_.geschrieben.load())};
        faellig += kZeichen * static_cast<long long>(geschrieben.size());
        for (char c : it->second) {
            faellig += kZeichen;
            const auto s = std::chrono::floor<std::chrono::seconds>(faellig.time_since_epoch());
            const timespec t{static_cast<std::time_t>(s.count()),
                             static_cast<long>((faellig.time_since_epoch() - s).count())};
            ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr);
            if (::write(master_, &c, 1) != 1) {
                return;
            }
        }
    }

    ZeitPort& port_;
    int master_ = -1;
    int slave_ = -1;
    std::atomic<bool> ende_{false};
    std::thread thread_;
};

// Read calls of the calling thread so far.
long lesungen() {
    std::ifstream io("/proc/thread-self/io");
    std::string schluessel;
    long wert = 0;
    while (io >> schluessel >> wert) {
        if (schluessel == "syscr:") {
            return wert;
        }
    }
    return 0;
}

void BM_StatusabfrageBei9600(benchmark::State& state) {
    ZeitPort port;
    Teleskop teleskop(port);
    port.open(teleskop.pfad);
    PufferLeeren(port);
    LaufBeginnen(port, true);
    Austausch(port, "#:GR#"); // the precision, as the connect learns it
    std::size_t bytes = 0;
    for (const char* b : kPoll) {
        bytes += std::string_view(b).size() + kAntworten.at(b).size();
    }
    const double boden =
        std::chrono::duration<double, std::milli>(kZeichen * static_cast<long long>(bytes)).count();
    double summe = 0;
    long gelesen = 0;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the line idle between ticks
        const long vorher = lesungen();
        const auto beginn = Clock::now();
        for (const char* b : kPoll) {
            benchmark::DoNotOptimize(Austausch(port, b));
        }
        summe += std::chrono::duration<double, std::milli>(Clock::now() - beginn).count();
        gelesen += lesungen() - vorher;
    }
    const double n = double(state.iterations());
    state.counters["tick_ms"] = summe / n;
    state.counters["floor_ms"] = boden;
    state.counters["ratio"] = summe / n / boden;
    state.counters["reads_per_query"] = double(gelesen) / n / double(std::size(kPoll));
    port.close();
}
BENCHMARK(BM_StatusabfrageBei9600)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

} // namespace
} // namespace vantiro

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // the Qt serial port needs one
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
