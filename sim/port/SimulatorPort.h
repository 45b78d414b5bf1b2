#pragma once
// The simulated telescope as a serial port inside the program: the port list shows
// "Simulator", and opening it connects to an LX200 that lives in this process.

#include "link/SerialPort.h"
#include "sim/engine/SimSession.h"

#include <memory>

namespace vantiro::sim {

class SimulatorPort final : public SerialPort {
public:
    static constexpr const char* kPortName = "Simulator";

    // The panel's port: real time, the host's time zone, no faults.
    SimulatorPort();
    // Tests pass a ManualClock: reads then wait in virtual time.
    SimulatorPort(std::shared_ptr<Clock> clock, EngineConfig config, Faults faults = {});

    void open(const std::string& name) override;
    void close() override;
    bool isOpen() const override { return open_; }
    void purge() override;
    std::size_t write(std::string_view bytes) override;
    std::optional<char> readByte(std::chrono::milliseconds timeout) override;
    std::vector<std::string> portNames() const override { return {kPortName}; }
    // The simulator's own time, so reply deadlines pass in virtual time in tests.
    std::chrono::steady_clock::time_point now() const override {
        return std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                clock_->now().time_since_epoch()));
    }

    SimSession& session() { return session_; }
    Clock& clock() { return *clock_; }

private:
    std::shared_ptr<Clock> clock_;
    SimSession session_;
    bool open_ = false;
};

} // namespace vantiro::sim
