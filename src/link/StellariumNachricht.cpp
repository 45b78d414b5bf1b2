/*
 * Converts coordinates to and from the fixed-point words of the wire, builds messages and cuts an
 * incoming byte stream back into them. Both builders start with the head from kopf() and append
 * their fields in wire order. Eingang::aufnehmen() reads a goto back at the matching offsets:
 * length at 0, type at 2, time at 4, right ascension at 12, declination at 16.
 */
#include "link/StellariumNachricht.h"

#include <algorithm>
#include <cmath>

namespace vantiro::stellarium {
namespace {

constexpr long double kRektSchritte = 4294967296.0L; // 2^32 per 24 h
constexpr long double kDeklSchritte = 1073741824.0L; // 2^30 per 90 degrees

// The caller ensures that b holds at least ab + n bytes. Each byte passes through unsigned char,
// because a negative char would be sign-extended and set all the higher bits. The bytes 14 00
// (hex) give 20.
std::uint64_t lesen(std::string_view b, std::size_t ab, std::size_t n) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        v |= std::uint64_t(static_cast<unsigned char>(b[ab + i])) << (8 * i);
    }
    return v;
}

void schreiben(std::string& b, std::uint64_t v, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

std::string kopf(std::size_t laenge) {
    std::string b;
    b.reserve(laenge);
    schreiben(b, laenge, 2);
    schreiben(b, 0, 2); // type 0
    return b;
}

} // namespace

std::uint32_t rektWort(long double rektStunden) {
    if (!std::isfinite(rektStunden)) {
        return 0;
    }
    // fmod keeps the sign of its first argument, so -1 h stays -1 and needs the 24 added to become
    // 23 h.
    long double h = std::fmod(rektStunden, 24.0L);
    if (h < 0) {
        h += 24.0L;
    }
    // 6 h gives 0.25 * 2^32 = 0x40000000. A value just below 24 h can round up to 2^32, which does
    // not fit 32 bits, so it must be caught before the cast.
    const long double w = std::nearbyint(h / 24.0L * kRektSchritte);
    // 2^32 is 24 h, the same direction as 0 h.
    return w >= kRektSchritte ? 0 : static_cast<std::uint32_t>(w);
}

long double rektStundenAus(std::uint32_t wort) {
    return static_cast<long double>(wort) * 24.0L / kRektSchritte;
}

std::int32_t deklWort(long double deklGrad) {
    if (!std::isfinite(deklGrad)) {
        return 0;
    }
    // The clamp keeps the result within -2^30 to 2^30, so the cast cannot overflow; 45 degrees
    // give 536870912. Infinity never gets here and becomes 0 above, not a pole.
    const long double g = std::fmax(-90.0L, std::fmin(90.0L, deklGrad));
    return static_cast<std::int32_t>(std::nearbyint(g / 90.0L * kDeklSchritte));
}

long double deklGradAus(std::int32_t wort) {
    return static_cast<long double>(wort) * 90.0L / kDeklSchritte;
}

std::string positionNachricht(std::int64_t zeitMikrosekunden, long double rektStunden,
                              long double deklGrad, std::int32_t status) {
    std::string b = kopf(kPositionLaenge);
    schreiben(b, static_cast<std::uint64_t>(zeitMikrosekunden), 8);
    schreiben(b, rektWort(rektStunden), 4);
    schreiben(b, static_cast<std::uint32_t>(deklWort(deklGrad)), 4);
    schreiben(b, static_cast<std::uint32_t>(status), 4);
    return b;
}

std::string gotoNachricht(std::int64_t zeitMikrosekunden, long double rektStunden,
                          long double deklGrad) {
    std::string b = kopf(kGotoLaenge);
    schreiben(b, static_cast<std::uint64_t>(zeitMikrosekunden), 8);
    schreiben(b, rektWort(rektStunden), 4);
    schreiben(b, static_cast<std::uint32_t>(deklWort(deklGrad)), 4);
    return b;
}

bool Eingang::ablehnen(std::string grund) {
    // A non-empty grund_ is also the mark by which aufnehmen() refuses all later bytes, so the
    // reason must not be empty.
    grund_ = std::move(grund);
    teil_.clear();
    return false;
}

// Fills teil_ in two stages, first to the 4 bytes of the head, then to the length the head names.
// A goto arriving as 3 and 17 bytes is held at 3, completed to 4 by the second call, then filled
// with the remaining 16. Gotos completed before a bad message in the same call stay in `gotos`.
bool Eingang::aufnehmen(std::string_view bytes, std::vector<Gehe>& gotos) {
    if (!grund_.empty()) {
        return false;
    }
    while (!bytes.empty()) {
        // Never more than one message is held: what waits beyond it stays in `bytes`.
        std::size_t laenge = teil_.size() >= 2 ? std::size_t(lesen(teil_, 0, 2)) : 0;
        // At this point teil_ is always shorter than bis: a length below 4 has been refused and a
        // whole message cleared. So the subtraction below cannot wrap and every pass takes at
        // least one byte.
        const std::size_t bis = teil_.size() < 4 ? 4 : laenge;
        const std::size_t n = std::min(bis - teil_.size(), bytes.size());
        teil_.append(bytes.substr(0, n));
        bytes.remove_prefix(n);
        if (teil_.size() < 4) {
            continue;
        }
        laenge = std::size_t(lesen(teil_, 0, 2));
        const auto typ = std::uint16_t(lesen(teil_, 2, 2));
        // The head is checked as soon as it is whole, before any of the body is collected, which
        // keeps teil_ within kHoechstlaenge.
        if (laenge < 4) {
            return ablehnen("Nachricht mit Länge " + std::to_string(laenge) +
                            " (kürzer als ihr Kopf)");
        }
        if (laenge > kHoechstlaenge) {
            return ablehnen("Nachricht mit Länge " + std::to_string(laenge) + " (höchstens " +
                            std::to_string(kHoechstlaenge) + ")");
        }
        if (typ == 0 && laenge != kGotoLaenge) {
            return ablehnen("Goto mit Länge " + std::to_string(laenge) + " statt " +
                            std::to_string(kGotoLaenge));
        }
        if (teil_.size() < laenge) {
            continue;
        }
        if (typ == 0) {
            const auto dekl = static_cast<std::int32_t>(std::uint32_t(lesen(teil_, 16, 4)));
            // Both limits are themselves allowed, being exactly +90 and -90 degrees; 0x40000001 is
            // refused.
            if (dekl > 0x40000000 || dekl < -0x40000000) {
                return ablehnen("Goto mit einer Deklination jenseits von 90°");
            }
            gotos.push_back({static_cast<std::int64_t>(lesen(teil_, 4, 8)),
                             rektStundenAus(std::uint32_t(lesen(teil_, 12, 4))),
                             deklGradAus(dekl)});
        } else {
            ++uebersprungen_;
        }
        teil_.clear();
    }
    return true;
}

} // namespace vantiro::stellarium
