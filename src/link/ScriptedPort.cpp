#include "link/ScriptedPort.h"

namespace vantiro {

void ScriptedPort::open(const std::string& name) {
    if (open_) {
        return;
    }
    if (!openError.empty()) {
        throw PortError(openError);
    }
    open_ = true;
    opened.push_back(name);
}

void ScriptedPort::close() {
    open_ = false;
}

void ScriptedPort::purge() {
    input.clear();
    ++purges;
}

std::size_t ScriptedPort::write(std::string_view bytes) {
    if (writesFail) {
        return 0;
    }
    writes.emplace_back(bytes);
    if (const auto it = replies.find(std::string(bytes)); it != replies.end()) {
        input += it->second;
    }
    return bytes.size();
}

std::optional<char> ScriptedPort::readByte(std::chrono::milliseconds timeout) {
    if (!readError.empty()) {
        throw PortError(readError);
    }
    if (input.empty()) {
        waited += timeout;
        return std::nullopt;
    }
    const char c = input.front();
    input.erase(0, 1);
    return c;
}

} // namespace vantiro
