/*
 * Plays a serial port from memory. A write looks its bytes up in the script and appends the
 * matching reply to `input`, from which readByte() takes one byte per call. After unplug(),
 * transfers and purges throw until an open() succeeds, and that needs plugIn() first.
 */
#include "link/ScriptedPort.h"

namespace vantiro {

void ScriptedPort::open(const std::string& name) {
    if (open_) {
        return;
    }
    if (!openError.empty()) {
        throw PortError(openError);
    }
    if (unplugged_) {
        throw PortError("Unable to open com port (win error code: 2)");
    }
    open_ = true;
    // plugIn() lifts only the refusal to open; the transfers work again from here on.
    gone_ = false;
    opened.push_back(name);
}

void ScriptedPort::close() {
    open_ = false;
}

void ScriptedPort::unplug() {
    unplugged_ = true;
    gone_ = true;
    open_ = false;
    input.clear();
}

void ScriptedPort::checkPresent(const char* what) const {
    if (gone_) {
        throw PortError(std::string(what) + " (win error code: 5)");
    }
}

void ScriptedPort::purge() {
    purgeAndReport();
}

std::string ScriptedPort::purgeAndReport() {
    checkPresent("PurgeComm function failed");
    std::string dropped = std::move(input);
    // A moved-from string has no specified content, so the buffer is emptied explicitly.
    input.clear();
    ++purges;
    return dropped;
}

std::size_t ScriptedPort::write(std::string_view bytes) {
    checkPresent("WriteFile function failed");
    // A refused write is neither recorded in `writes` nor answered.
    if (writesFail || refused.count(std::string(bytes)) > 0) {
        return 0;
    }
    writes.emplace_back(bytes);
    if (const auto it = replies.find(std::string(bytes)); it != replies.end()) {
        input += it->second;
    }
    return bytes.size();
}

std::optional<char> ScriptedPort::readByte(std::chrono::milliseconds timeout) {
    checkPresent("ReadFile function failed");
    if (!readError.empty()) {
        throw PortError(readError);
    }
    if (input.empty()) {
        // Two empty reads of 500 ms move now() on by one second.
        waited += timeout;
        return std::nullopt;
    }
    const char c = input.front();
    input.erase(0, 1);
    return c;
}

} // namespace vantiro
