/*
 * Writes a single progress line to a stream and overwrites it in place with a carriage return. One
 * flag records whether a line is on the screen; it lets the first line skip the rate limit and
 * makes clearing an empty screen a no-op.
 */
#include "tools/elements/Fortschritt.h"

#include <cstdio>

namespace vantiro::elements {

Fortschritt::Fortschritt(std::ostream& aus, bool aktiv)
    : aus_(aus), aktiv_(aktiv), start_(Uhr::now()), zuletzt_(start_) {}

void Fortschritt::melden(const std::string& datei, std::uint64_t zeilen, std::uint64_t bytes,
                         std::uint64_t gesamt) {
    if (!aktiv_) {
        return;
    }
    const auto jetzt = Uhr::now();
    if (jetzt - start_ < std::chrono::seconds(1) ||
        (sichtbar_ && jetzt - zuletzt_ < std::chrono::milliseconds(200))) {
        return;
    }
    zuletzt_ = jetzt;
    char anteil[16] = "";
    // The text stays empty when the size is unknown, which also avoids dividing by zero. Reading
    // past the stated size shows 100 %, never more.
    if (gesamt > 0) {
        std::snprintf(anteil, sizeof anteil, " (%d %%)",
                      static_cast<int>(bytes >= gesamt ? 100 : bytes * 100 / gesamt));
    }
    // "\033[K" clears the rest of the terminal line.
    aus_ << '\r' << datei << ": " << zeilen << " Zeilen gelesen" << anteil << "\033[K"
         << std::flush;
    sichtbar_ = true;
}

void Fortschritt::loeschen() {
    if (sichtbar_) {
        aus_ << "\r\033[K" << std::flush;
        sichtbar_ = false;
    }
}

} // namespace vantiro::elements
