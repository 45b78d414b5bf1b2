#pragma once
// One port made of two: the names of the first (the simulator's "Simulator") come first in the
// list and open the first; every other name opens the second (the machine's serial ports).
// Both ports must outlive the choice.

#include "link/SerialPort.h"

namespace vantiro::qt {

class PortChoice : public SerialPort {
public:
    PortChoice(SerialPort& preferred, SerialPort& other) : preferred_(preferred), other_(other) {}

    void open(const std::string& name) override;
    void close() override;
    bool isOpen() const override { return active().isOpen(); }
    void purge() override { active().purge(); }
    std::size_t write(std::string_view bytes) override { return active().write(bytes); }
    std::optional<char> readByte(std::chrono::milliseconds timeout) override {
        return active().readByte(timeout);
    }
    std::vector<std::string> portNames() const override;

private:
    // The port last opened; before any open, the machine's ports (which report "not open").
    SerialPort& active() const { return *active_; }

    SerialPort& preferred_;
    SerialPort& other_;
    SerialPort* active_ = &other_;
};

} // namespace vantiro::qt
