// The set commands of the simulated LX200: target, site, clock, find limits, altitude limits,
// slew rate, tracking frequency and the alt-azimuth target.
#include "sim/engine/Lx200Engine.h"

#include <algorithm>
#include <cctype>

namespace vantiro::sim {
namespace {

// The bare digit of a set command; no "#" follows it.
std::string answer(bool ok) {
    return ok ? "1" : "0";
}

// "GPDCO" in any mix of cases, each letter at its place.
bool validClasses(std::string_view text) {
    if (text.size() != 5) {
        return false;
    }
    for (std::size_t i = 0; i < 5; ++i) {
        // The cast matters because toupper is undefined for negative values, which a byte above
        // 0x7F can be as a plain char.
        if (std::toupper(static_cast<unsigned char>(text[i])) != "GPDCO"[i]) {
            return false;
        }
    }
    return true;
}

// "MM/DD/YY".
std::optional<CivilDate> parseDate(std::string_view text) {
    // The length is checked first, so the fixed positions below are all in range.
    if (text.size() != 8 || text[2] != '/' || text[5] != '/') {
        return std::nullopt;
    }
    auto m = parseUnsigned(text.substr(0, 2), 2);
    auto d = parseUnsigned(text.substr(3, 2), 2);
    auto y = parseUnsigned(text.substr(6, 2), 2);
    if (!m || !d || !y) {
        return std::nullopt;
    }
    // The year is widened before the check because whether 29 February exists depends on the full
    // year.
    CivilDate date{widenYear(*y), *m, *d};
    if (!isValidDate(date)) {
        return std::nullopt;
    }
    return date;
}

} // namespace

// Returns true for a code it knows even when the value is refused: the answer is then "0" and the
// old value stays. False means the code is unknown, with no reply added.
bool Lx200Engine::setCommand(std::string_view code, std::string_view param, SimTime t,
                             std::vector<Reply>& out) {
    FindLimits& f = find_.limits();
    std::string reply;
    if (code == "Sr") {
        auto ra = parseRa(param);
        if (ra) {
            // Right ascension and declination arrive in separate commands, so between the two the
            // target pairs the new value with the old other one. Either command alone ends a
            // catalogue selection.
            target_.raHours = *ra;
            selection_ = Selection::Coordinates;
        }
        reply = answer(ra.has_value());
    } else if (code == "Sd") {
        auto dec = parseDec(param);
        if (dec) {
            target_.decDeg = *dec;
            selection_ = Selection::Coordinates;
        }
        reply = answer(dec.has_value());
    } else if (code == "St") {
        auto lat = parseLatitude(param);
        if (lat) {
            // The sidereal offset stays, since sidereal time depends on the longitude and not on
            // the latitude.
            clock_.site().latitudeDeg = *lat;
        }
        reply = answer(lat.has_value());
    } else if (code == "Sg") {
        auto lon = parseLongitude(param);
        if (lon) {
            clock_.site().longitudeWestDeg = *lon;
            // The offset was measured against the sidereal time of the old longitude. Kept, it
            // would shift the newly computed one; the time, date and UTC offset commands drop it
            // for the same reason.
            siderealOffset_ = 0;
        }
        reply = answer(lon.has_value());
    } else if (code.size() == 2 && code[1] >= 'M' && code[1] <= 'P') {
        bool ok = !param.empty();
        if (ok) {
            // Names are stored three characters wide: "BERLIN" becomes "BER", and "X" gets two
            // blanks. A name of blanks only arrives here empty and is refused.
            std::string name(param.substr(0, 3));
            name.resize(3, ' ');
            clock_.site(code[1] - 'M').name = name;
        }
        reply = answer(ok);
    } else if (code == "SL") {
        auto time = parseClock(param);
        if (time) {
            clock_.setLocalTime(*time, t);
            siderealOffset_ = 0;
        }
        reply = answer(time.has_value());
    } else if (code == "SG") {
        auto offset = parseUtcOffset(param);
        if (offset) {
            clock_.setUtcOffset(*offset, t);
            siderealOffset_ = 0;
        }
        reply = answer(offset.has_value());
    } else if (code == "SS") {
        auto lst = parseClock(param);
        if (lst) {
            // The sidereal time now reads `lst`; it runs on from there at the sidereal rate.
            siderealOffset_ = 0;
            // The old offset must be zero here or it would enter the difference. With 23 h
            // computed and 1 h wanted the offset becomes -22, and siderealHours() then gives 23 -
            // 22 = 1.
            siderealOffset_ = *lst - siderealHours(t);
        }
        reply = answer(lst.has_value());
    } else if (code == "SC") {
        auto date = parseDate(param);
        if (!date) {
            // Returns here, as the common ending would add a second reply.
            out.push_back({"0", {}});
            return true;
        }
        clock_.setLocalDate(*date, t);
        siderealOffset_ = 0;
        // The handbox recomputes its planets: one text at once, a blank one when done.
        out.push_back({"1Updating        planetary data. #", {}});
        // The engine does not wait: the new date already holds, and the delay is only noted in the
        // reply for whoever sends it.
        out.push_back({std::string(32, ' ') + "#", config_.planetUpdate});
        return true;
    } else if (code == "Sy") {
        bool ok = validClasses(param);
        if (ok) {
            // Kept as typed, because the case of the letters is all that can differ between two
            // valid texts.
            f.classes = std::string(param);
        }
        reply = answer(ok);
    } else if (code == "Sq") {
        // Steps to the next rating, from the last back to 0, and sends no reply; ":Gq#" tells the
        // result.
        f.rating = (f.rating + 1) % kRatingCount;
        return true;
    } else if (code == "Sh" || code == "So") {
        // Both limits take 0 to 90 and both can refuse a goto in gotoReply(), "Sh" with "2" and
        // "So" with "4". "Sh" belongs to the find limits, "So" to the engine.
        auto v = parseLimitDegrees(param);
        if (v) {
            (code == "Sh" ? f.higherDeg : lowerLimitDeg_) = *v;
        }
        reply = answer(v.has_value());
    } else if (code == "Sa") {
        auto alt = parseDec(param);
        if (alt) {
            altAzTarget_.altitudeDeg = *alt;
        }
        reply = answer(alt.has_value());
    } else if (code == "Sz") {
        auto az = parseAzimuth(param);
        if (az) {
            altAzTarget_.azimuthDeg = *az;
        }
        reply = answer(az.has_value());
    } else if (code == "Sw") {
        // The classic's maximum slew rates: 2, 3 or 4 degrees per second, or the full 8.
        auto n = parseUnsigned(param, 1);
        // n is tested first because an empty optional must not be dereferenced.
        bool ok = n && (*n == 2 || *n == 3 || *n == 4 || *n == 8);
        if (ok) {
            slewDegPerSec_ = *n;
            // The mount gets the rate at once; the stored copy is passed along with each later
            // goto.
            mount_.setMaxSlewRate(slewDegPerSec_, t);
        }
        reply = answer(ok);
    } else if (code == "ST") {
        // Sets the drive's frequency: it runs on that manual frequency from now on.
        auto tenths = parseFrequencyTenths(param);
        if (tenths) {
            tracking_.quartz = false;
            // The parser lets through only 564 to 601, the same range that ":T+#" and ":T-#" clamp
            // to.
            tracking_.manualTenths = *tenths;
        }
        reply = answer(tenths.has_value());
    } else if (code == "Sb" || code == "Sf") {
        auto m = parseMagnitude(param);
        if (m) {
            (code == "Sb" ? f.brighter : f.fainter) = *m;
        }
        reply = answer(m.has_value());
    } else if (code == "Sl" || code == "Ss" || code == "SF") {
        // Three digits at most, so 0 to 999, which fits the three-digit answers of query().
        auto v = parseUnsigned(param, 3);
        if (v) {
            (code == "Sl" ? f.larger : code == "Ss" ? f.smaller : f.field) = *v;
        }
        reply = answer(v.has_value());
    } else {
        return false;
    }
    out.push_back({reply, {}});
    return true;
}

} // namespace vantiro::sim
