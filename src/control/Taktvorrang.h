#pragma once
// The panel's telescope tick goes before the clients of the shared link: the tick notes when it
// began, and a tick counts as due once its period has passed since then while its timer runs.
// No further client is served once a due tick has waited for one client exchange.

#include <chrono>
#include <cstdint>
#include <optional>

namespace vantiro {

class TLX200Form;

class Taktvorrang {
public:
    using Zeit = std::chrono::steady_clock::time_point;

    // The telescope tick's handler begins, at `jetzt` (the port's time).
    void begonnen(Zeit jetzt);
    // How many ticks have begun.
    std::uint64_t nummer() const { return nummer_; }
    // The panel's tick runs and its period has passed since the last one began.
    bool faellig(const TLX200Form& panel, Zeit jetzt) const;
    // A client's exchange runs now.
    void kundenaustausch() { desAustauschs_ = nummer_; }
    // Whether the clients must wait for the panel's tick now: it is due, a client exchange ran
    // since it was last begun, and it has not been waited for longer than `geduld`.
    bool vorrang(const TLX200Form* panel, Zeit jetzt, std::chrono::milliseconds geduld);

private:
    std::uint64_t nummer_ = 0;
    Zeit beginn_{};
    std::optional<std::uint64_t> desAustauschs_;
    std::optional<Zeit> gewartetSeit_;
};

} // namespace vantiro
