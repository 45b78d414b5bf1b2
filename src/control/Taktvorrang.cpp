#include "control/Taktvorrang.h"

#include "panel/MainUnit.h"

#include <chrono>

namespace vantiro {
namespace {

struct Takte {
    std::uint64_t nummer = 0;
    std::chrono::steady_clock::time_point beginn{};
};

Takte& takte() {
    static Takte t;
    return t;
}

} // namespace

void TaktBegonnen(const TLX200Form& p) {
    ++takte().nummer;
    takte().beginn = p.ComPort2.now();
}

std::uint64_t TaktNummer() {
    return takte().nummer;
}

bool TaktFaellig(const TLX200Form& p) {
    if (!p.TeleskopTimer.enabled() || p.TeleskopTimer.interval() == 0) {
        return false;
    }
    return p.ComPort2.now() - takte().beginn >=
           std::chrono::milliseconds(p.TeleskopTimer.interval());
}

} // namespace vantiro
