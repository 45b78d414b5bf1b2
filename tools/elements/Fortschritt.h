#pragma once
// The progress line of a long import: shown on a terminal once the work has taken a second,
// rewritten in place a few times a second, and cleared before any other message.

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

namespace vantiro::elements {

class Fortschritt {
public:
    // `aktiv`: whether to show anything at all (standard error is a terminal).
    Fortschritt(std::ostream& aus, bool aktiv);

    // Called every few thousand lines: `gesamt` is the size of the file in bytes, 0 if unknown.
    void melden(const std::string& datei, std::uint64_t zeilen, std::uint64_t bytes,
                std::uint64_t gesamt);
    // Clears the line (before a message, and at the end).
    void loeschen();

private:
    using Uhr = std::chrono::steady_clock;
    std::ostream& aus_;
    bool aktiv_;
    bool sichtbar_ = false;
    Uhr::time_point start_, zuletzt_;
};

} // namespace vantiro::elements
