/*
 * Joins the simulated session to the serial port interface through one clock. Writes reach the
 * session stamped with the current time, and reads wait until its next byte is due or the timeout
 * ends. While closed, the port accepts and returns nothing.
 */
#include "sim/port/SimulatorPort.h"

namespace vantiro::sim {
namespace {
EngineConfig hostConfig() {
    EngineConfig c;
    c.utcOffsetHours = hostUtcOffsetHours();
    return c;
}
} // namespace

SimulatorPort::SimulatorPort() : SimulatorPort(std::make_shared<SystemClock>(), hostConfig()) {}

// clock_ is declared before session_, so it is already set when the session takes its start time
// from it.
SimulatorPort::SimulatorPort(std::shared_ptr<Clock> clock, EngineConfig config, Faults faults)
    : clock_(std::move(clock)), session_(clock_->now(), std::move(config), faults) {}

void SimulatorPort::open(const std::string& name) {
    if (name != kPortName) {
        throw PortError("Unable to open com port " + name);
    }
    if (!open_) {
        // Whatever the telescope sent while nobody listened is gone.
        session_.discardDue(clock_->now());
        open_ = true;
    }
}

void SimulatorPort::close() {
    open_ = false;
}

void SimulatorPort::purge() {
    if (open_) {
        session_.discardDue(clock_->now());
    }
}

std::size_t SimulatorPort::write(std::string_view bytes) {
    if (!open_) {
        return 0;
    }
    session_.receive(bytes, clock_->now());
    return bytes.size();
}

std::optional<char> SimulatorPort::readByte(std::chrono::milliseconds timeout) {
    if (!open_) {
        return std::nullopt;
    }
    const SimTime deadline = clock_->now() + timeout;
    auto due = session_.nextDue();
    // A byte due exactly at the deadline still counts: with a 100 ms timeout, 100 is delivered,
    // 101 is not.
    if (!due || *due > deadline) {
        clock_->waitUntil(deadline);
        return std::nullopt;
    }
    clock_->waitUntil(*due);
    std::string byte = session_.takeDue(*due, 1);
    return byte[0];
}

} // namespace vantiro::sim
