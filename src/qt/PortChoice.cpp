/*
 * Presents several serial ports as one. Opening a name goes to the first route that claims it, or
 * to the fallback when none does, and the chosen port becomes the active one. The port lists of
 * all routes and the fallback are merged into one without repeated names.
 */
#include "qt/PortChoice.h"

#include <algorithm>

namespace vantiro::qt {
namespace {

void addOnce(std::vector<PortInfo>& ports, PortInfo port) {
    if (std::none_of(ports.begin(), ports.end(),
                     [&port](const PortInfo& p) { return p.name == port.name; })) {
        ports.push_back(std::move(port));
    }
}

} // namespace

PortChoice::PortChoice(SerialPort& preferred, SerialPort& fallback) : PortChoice(fallback) {
    addPort(preferred);
}

void PortChoice::addPort(SerialPort& port, Claim claims) {
    if (!claims) {
        // The default claim asks the port for its names at each lookup, so it follows ports that
        // come and go. It holds a reference, so the port must outlive this object.
        claims = [&port](const std::string& name) {
            const std::vector<std::string> own = port.portNames();
            return std::find(own.begin(), own.end(), name) != own.end();
        };
    }
    routes_.push_back({&port, std::move(claims)});
}

SerialPort& PortChoice::routeFor(const std::string& name) const {
    // Routes are tried in the order they were added, so the earlier one wins a name that two
    // claim.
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
    // Set before the open, so active_ points to the chosen port even if opening it fails.
    active_ = &target;
    target.open(name);
}

void PortChoice::close() {
    // Closes every port, not just the active one.
    for (const Route& route : routes_) {
        route.port->close();
    }
    fallback_.close();
}

std::vector<std::string> PortChoice::portNames() const {
    std::vector<std::string> names;
    for (PortInfo& info : portInfos()) {
        names.push_back(std::move(info.name));
    }
    return names;
}

std::vector<PortInfo> PortChoice::portInfos() const {
    // Everything the ports list, in the order their names come: routes, then the fallback.
    std::vector<PortInfo> listed;
    for (const Route& route : routes_) {
        for (PortInfo& info : route.port->portInfos()) {
            addOnce(listed, std::move(info));
        }
    }
    for (PortInfo& info : fallback_.portInfos()) {
        addOnce(listed, std::move(info));
    }
    // The leading names head the list, with what a port knows of them.
    std::vector<PortInfo> infos;
    // Leading names appear even when no port lists them, then with the name alone. With leading X,
    // Y and listed A, X the result is X, Y, A: X keeps its details, Y is bare, and the second X is
    // dropped by addOnce.
    for (const std::string& name : leading_) {
        const auto known = std::find_if(listed.begin(), listed.end(),
                                        [&name](const PortInfo& p) { return p.name == name; });
        PortInfo bare;
        bare.name = name;
        addOnce(infos, known != listed.end() ? *known : bare);
    }
    for (PortInfo& info : listed) {
        addOnce(infos, std::move(info));
    }
    return infos;
}

} // namespace vantiro::qt
