/*
 * Keeps a bounded list of commands, passes each new one to a listener and formats entries as log
 * lines.
 */
#include "sim/engine/CommandLog.h"

namespace vantiro::sim {

void CommandLog::record(SimTime t, std::string command, std::string received) {
    entries_.push_back({t, std::move(command), std::move(received)});
    if (entries_.size() > capacity_) {
        entries_.pop_front();
    }
    if (listener_) {
        // The listener gets a reference to the stored entry, which later calls may drop.
        listener_(entries_.back());
    }
}

std::string formatLogLine(const LoggedCommand& entry) {
    return text::protokollzeile(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(entry.time),
        text::kAnsTeleskop, escapeBytes(entry.received.empty() ? entry.command : entry.received));
}

} // namespace vantiro::sim
