#include "qt/PortChoice.h"

#include <algorithm>

namespace vantiro::qt {

void PortChoice::open(const std::string& name) {
    if (active().isOpen()) {
        return; // opening an open port does nothing, whichever name it gets
    }
    const std::vector<std::string> own = preferred_.portNames();
    SerialPort& target = std::find(own.begin(), own.end(), name) != own.end() ? preferred_ : other_;
    target.open(name);
    active_ = &target;
}

void PortChoice::close() {
    preferred_.close();
    other_.close();
}

std::vector<std::string> PortChoice::portNames() const {
    std::vector<std::string> names = preferred_.portNames();
    for (std::string& name : other_.portNames()) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

} // namespace vantiro::qt
