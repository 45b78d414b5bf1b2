// Figures of the telescope tick with nothing pending, the program against the in-process
// simulator: its processor time per tick with the simulator unpaced (model and link only), and
// its duration with the line paced at 9600 baud against the wire floor of its 111 bytes plus the
// telescope's think time per reply (in virtual time, which shows waits the program adds, and in
// real time, which adds the host's sleeping).
#include "app/VANTIRODEF.h"
#include "control/Programm.h"
#include "control/Teleskoptakt.h"
#include "panel/MainUnit.h"
#include "sim/port/SimulatorPort.h"
#include "tests/support/TempDir.h"
#include "toolkit/Headless.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace vantiro {
namespace {

using namespace std::chrono_literals;

constexpr int kPollBytes = 111; // eight queries and their long-format replies

// The program started headless on the simulator and connected to it.
struct Verbunden {
    tk::HeadlessPlatform platform;
    testing::TempDir dir;
    std::shared_ptr<sim::Clock> uhr;
    sim::SimulatorPort port;
    std::unique_ptr<Programm> programm;

    Verbunden(std::shared_ptr<sim::Clock> clock, sim::Faults faults)
        : uhr(std::move(clock)), port(uhr, sim::EngineConfig{}, faults) {
        tk::setPlatform(&platform);
        programm = std::make_unique<Programm>(port, dir.path().string());
        programm->panel().aufbauen1.click();
        if (!V().TeleskopVerbunden) {
            throw std::runtime_error("connect failed");
        }
    }
    ~Verbunden() {
        programm.reset();
        tk::setPlatform(nullptr);
    }
    TLX200Form& panel() { return programm->panel(); }
};

std::shared_ptr<sim::ManualClock> virtuelleUhr() {
    return std::make_shared<sim::ManualClock>(sim::utcTime(2024, 3, 10, 20));
}

void BM_TaktOhneAuftraege(benchmark::State& state) {
    const auto uhr = virtuelleUhr();
    Verbunden v(uhr, sim::Faults{});
    for (auto _ : state) {
        TeleskopTimerTimer(v.panel());
        uhr->advance(500ms);
    }
    benchmark::DoNotOptimize(V().Antwort);
}
BENCHMARK(BM_TaktOhneAuftraege)->Unit(benchmark::kMicrosecond);

sim::Faults bei9600(std::chrono::milliseconds latenz) {
    sim::Faults f;
    f.baud = 9600;
    f.latency = latenz;
    return f;
}

double bodenMs(std::chrono::milliseconds latenz) {
    return std::chrono::duration<double, std::milli>(sim::byteTime(9600) * kPollBytes + 8 * latenz)
        .count();
}

void BM_TaktBei9600Virtuell(benchmark::State& state) {
    const auto latenz = std::chrono::milliseconds(state.range(0));
    const auto uhr = virtuelleUhr();
    Verbunden v(uhr, bei9600(latenz));
    sim::Duration summe{};
    for (auto _ : state) {
        uhr->advance(500ms); // the line is idle between ticks
        const auto vorher = uhr->now();
        TeleskopTimerTimer(v.panel());
        summe += uhr->now() - vorher;
    }
    const double taktMs =
        std::chrono::duration<double, std::milli>(summe).count() / double(state.iterations());
    state.counters["tick_ms"] = taktMs;
    state.counters["floor_ms"] = bodenMs(latenz);
    state.counters["ratio"] = taktMs / bodenMs(latenz);
}
BENCHMARK(BM_TaktBei9600Virtuell)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_TaktBei9600Echt(benchmark::State& state) {
    const auto latenz = std::chrono::milliseconds(state.range(0));
    Verbunden v(std::make_shared<sim::SystemClock>(), bei9600(latenz));
    double summeMs = 0;
    for (auto _ : state) {
        const auto vorher = std::chrono::steady_clock::now();
        TeleskopTimerTimer(v.panel());
        summeMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - vorher)
                .count();
    }
    const double taktMs = summeMs / double(state.iterations());
    state.counters["tick_ms"] = taktMs;
    state.counters["floor_ms"] = bodenMs(latenz);
    state.counters["ratio"] = taktMs / bodenMs(latenz);
}
BENCHMARK(BM_TaktBei9600Echt)
    ->Arg(0)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15);

} // namespace
} // namespace vantiro
