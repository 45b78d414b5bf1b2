#pragma once
// Every command the telescope received, with the moment it arrived. The list keeps the most
// recent entries; a listener (the program's --log file) sees every one as it comes.

#include "sim/engine/SimClock.h"
#include "text/Protokollzeile.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace vantiro::sim {

struct LoggedCommand {
    SimTime time;
    std::string command; // as framed: ":GR#", or the single byte 0x06
    // The bytes as they came since the command before, "#:GR#" for a leading "#" (what the
    // sender's own log shows); empty: the same as `command`.
    std::string received;
};

class CommandLog {
public:
    using Listener = std::function<void(const LoggedCommand&)>;

    explicit CommandLog(std::size_t capacity = 10000) : capacity_(capacity) {}

    void record(SimTime t, std::string command, std::string received = {});
    const std::deque<LoggedCommand>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    void setListener(Listener listener) { listener_ = std::move(listener); }

private:
    std::size_t capacity_;
    std::deque<LoggedCommand> entries_;
    Listener listener_;
};

// Printable form of raw bytes: bytes outside 0x20..0x7E (and the backslash) become \xNN.
using text::escapeBytes;
// One line of the log file, in the panel's protocol form: UTC time with milliseconds, the mark
// ">" (bytes to the telescope), the escaped bytes as received, so that it matches the sender's
// log line for line.
std::string formatLogLine(const LoggedCommand& entry);

} // namespace vantiro::sim
