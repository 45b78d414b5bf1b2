#include "sim/engine/CommandLog.h"

#include <cstdio>

namespace vantiro::sim {

void CommandLog::record(SimTime t, std::string command) {
    entries_.push_back({t, std::move(command)});
    if (entries_.size() > capacity_) {
        entries_.pop_front();
    }
    if (listener_) {
        listener_(entries_.back());
    }
}

std::string escapeBytes(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '\\') {
            out += c;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", u);
            out += buf;
        }
    }
    return out;
}

std::string formatLogLine(const LoggedCommand& entry) {
    using namespace std::chrono;
    auto day = floor<days>(entry.time);
    year_month_day ymd{day};
    hh_mm_ss tod{floor<milliseconds>(entry.time - day)};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ ", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), int(tod.hours().count()),
                  int(tod.minutes().count()), int(tod.seconds().count()),
                  int(tod.subseconds().count()));
    return buf + escapeBytes(entry.command);
}

} // namespace vantiro::sim
