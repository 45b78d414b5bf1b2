// Figures of the simulator: how many commands the engine answers per second, and how long
// the panel's 8-query status poll takes with pacing on, against its wire time (111 bytes at
// 9600 baud) plus the per-reply latency.
#include "sim/engine/SimSession.h"
#include "sim/port/SimulatorPort.h"

#include <benchmark/benchmark.h>

namespace vantiro::sim {
namespace {

using namespace std::chrono_literals;

const char* const kPoll[] = {"#:GT#", "#:GR#", "#:GD#", "#:GZ#",
                             "#:GA#", "#:GC#", "#:GL#", "#:GS#"};

void BM_EngineThroughput(benchmark::State& state) {
    SimTime t = utcTime(2024, 3, 10, 20);
    SimSession session(t, EngineConfig{});
    session.receive("#:U#", t);
    const char* const mix[] = {"#:GT#", "#:GR#", "#:GD#",          "#:GZ#",     "#:GA#", "#:GC#",
                               "#:GL#", "#:GS#", "#:Sr 12:34:56#", "#:LM 031#", "#:LI#", "#:Gr#"};
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const char* c : mix) {
            session.receive(c, t);
            bytes += session.takeDue(t).size();
        }
        t += 1ms;
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * std::size(mix));
    state.counters["commands/s"] = benchmark::Counter(double(state.iterations() * std::size(mix)),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineThroughput);

void BM_PacedStatusPoll(benchmark::State& state) {
    const auto latency = std::chrono::milliseconds(state.range(0));
    Faults faults;
    faults.baud = 9600;
    faults.latency = latency;
    SimulatorPort port(std::make_shared<SystemClock>(), EngineConfig{}, faults);
    port.open(SimulatorPort::kPortName);
    port.write("#:U#"); // long formats, as the panel switches them on at connect
    while (port.readByte(20ms)) {
    }
    std::size_t wireBytes = 0;
    for (auto _ : state) {
        wireBytes = 0;
        for (const char* c : kPoll) {
            wireBytes += port.write(c);
            while (auto b = port.readByte(1000ms)) {
                ++wireBytes;
                if (*b == '#') {
                    break;
                }
            }
        }
    }
    const double expectedMs =
        std::chrono::duration<double, std::milli>(byteTime(9600) * wireBytes + 8 * latency).count();
    state.counters["wire_bytes"] = double(wireBytes);
    state.counters["expected_ms"] = expectedMs;
}
BENCHMARK(BM_PacedStatusPoll)
    ->Arg(0)
    ->Arg(5)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(15);

} // namespace
} // namespace vantiro::sim
