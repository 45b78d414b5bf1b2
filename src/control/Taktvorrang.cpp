#include "control/Taktvorrang.h"

#include "panel/MainUnit.h"

namespace vantiro {

void Taktvorrang::begonnen(Zeit jetzt) {
    ++nummer_;
    beginn_ = jetzt;
}

bool Taktvorrang::faellig(const TLX200Form& p, Zeit jetzt) const {
    if (!p.TeleskopTimer.enabled() || p.TeleskopTimer.interval() == 0) {
        return false;
    }
    return jetzt - beginn_ >= std::chrono::milliseconds(p.TeleskopTimer.interval());
}

// A slow command delays a due tick by its own length at most; a tick that does not come (its
// timer held by a handler that waits) holds the clients no longer than `geduld`.
bool Taktvorrang::vorrang(const TLX200Form* p, Zeit jetzt, std::chrono::milliseconds geduld) {
    if (p == nullptr || !faellig(*p, jetzt) || desAustauschs_ != nummer_) {
        gewartetSeit_.reset();
        return false;
    }
    if (!gewartetSeit_) {
        gewartetSeit_ = jetzt;
    }
    return jetzt - *gewartetSeit_ < geduld;
}

} // namespace vantiro
