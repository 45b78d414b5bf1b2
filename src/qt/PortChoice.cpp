#include "qt/PortChoice.h"

#include <algorithm>

namespace vantiro::qt {
namespace {

void addOnce(std::vector<std::string>& names, std::string name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(std::move(name));
    }
}

} // namespace

PortChoice::PortChoice(SerialPort& preferred, SerialPort& fallback) : PortChoice(fallback) {
    addPort(preferred);
}

void PortChoice::addPort(SerialPort& port, Claim claims) {
    if (!claims) {
        claims = [&port](const std::string& name) {
            const std::vector<std::string> own = port.portNames();
            return std::find(own.begin(), own.end(), name) != own.end();
        };
    }
    routes_.push_back({&port, std::move(claims)});
}

SerialPort& PortChoice::routeFor(const std::string& name) const {
    for (const Route& route : routes_) {
        if (route.claims(name)) {
            return *route.port;
        }
    }
    return fallback_;
}

void PortChoice::open(const std::string& name) {
    if (active().isOpen()) {
        return; // opening an open port does nothing, whichever name it gets
    }
    SerialPort& target = routeFor(name);
    active_ = &target;
    target.open(name);
}

void PortChoice::close() {
    for (const Route& route : routes_) {
        route.port->close();
    }
    fallback_.close();
}

std::vector<std::string> PortChoice::portNames() const {
    std::vector<std::string> names;
    for (const std::string& name : leading_) {
        addOnce(names, name);
    }
    for (const Route& route : routes_) {
        for (std::string& name : route.port->portNames()) {
            addOnce(names, std::move(name));
        }
    }
    for (std::string& name : fallback_.portNames()) {
        addOnce(names, std::move(name));
    }
    return names;
}

} // namespace vantiro::qt
