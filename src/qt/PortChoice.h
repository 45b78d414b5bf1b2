#pragma once
// The program's one serial port, made of several and routed by name: the one place that knows
// which name opens which port. The port list is the leading names (the program's --port
// options) first, then the names of each added port in the order added, then the fallback's
// (the machine's serial ports), each name once. A name opens the first added port that claims
// it (by default, a port claims the names it lists itself); any other name opens the fallback,
// which also opens device paths. Every port must outlive the choice.

#include "link/SerialPort.h"

#include <functional>
#include <vector>

namespace vantiro::qt {

class PortChoice : public SerialPort {
public:
    using Claim = std::function<bool(const std::string& name)>;

    explicit PortChoice(SerialPort& fallback) : fallback_(fallback), active_(&fallback) {}
    // The same with `preferred` added first.
    PortChoice(SerialPort& preferred, SerialPort& fallback);

    // A port for the names `claims` accepts (unset: the names it lists).
    void addPort(SerialPort& port, Claim claims = {});
    // Names that head the list, in order; each opens whatever port claims it.
    void setLeadingNames(std::vector<std::string> names) { leading_ = std::move(names); }

    void open(const std::string& name) override;
    void close() override;
    bool isOpen() const override { return active().isOpen(); }
    void purge() override { active().purge(); }
    std::string purgeAndReport() override { return active().purgeAndReport(); }
    std::size_t write(std::string_view bytes) override { return active().write(bytes); }
    std::optional<char> readByte(std::chrono::milliseconds timeout) override {
        return active().readByte(timeout);
    }
    void replyExpected(std::size_t bytes) override { active().replyExpected(bytes); }
    std::vector<std::string> portNames() const override;
    // The list of portNames() with what each port knows of its names.
    std::vector<PortInfo> portInfos() const override;
    bool gone() const override { return active().gone(); }
    bool isNetwork() const override { return active().isNetwork(); }

private:
    struct Route {
        SerialPort* port;
        Claim claims;
    };
    SerialPort& routeFor(const std::string& name) const;
    // The port last opened; before any open, the fallback (which reports "not open").
    SerialPort& active() const { return *active_; }

    SerialPort& fallback_;
    std::vector<Route> routes_;
    std::vector<std::string> leading_;
    SerialPort* active_;
};

} // namespace vantiro::qt
