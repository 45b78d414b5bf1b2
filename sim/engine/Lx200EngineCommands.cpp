// Set commands, catalogue selection, hand motion and accessories of the simulated LX200.
#include "sim/engine/Lx200Engine.h"

#include <algorithm>
#include <cctype>

namespace vantiro::sim {
namespace {

std::string answer(bool ok) {
    return ok ? "1" : "0";
}

std::optional<Direction> directionOf(char c) {
    switch (c) {
    case 'n':
        return Direction::North;
    case 's':
        return Direction::South;
    case 'e':
        return Direction::East;
    case 'w':
        return Direction::West;
    default:
        return std::nullopt;
    }
}

// "GPDCO" in any mix of cases, each letter at its place.
bool validClasses(std::string_view text) {
    if (text.size() != 5) {
        return false;
    }
    for (std::size_t i = 0; i < 5; ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != "GPDCO"[i]) {
            return false;
        }
    }
    return true;
}

// "MM/DD/YY".
std::optional<CivilDate> parseDate(std::string_view text) {
    if (text.size() != 8 || text[2] != '/' || text[5] != '/') {
        return std::nullopt;
    }
    auto m = parseUnsigned(text.substr(0, 2), 2);
    auto d = parseUnsigned(text.substr(3, 2), 2);
    auto y = parseUnsigned(text.substr(6, 2), 2);
    if (!m || !d || !y) {
        return std::nullopt;
    }
    CivilDate date{widenYear(*y), *m, *d};
    if (!isValidDate(date)) {
        return std::nullopt;
    }
    return date;
}

constexpr double kFocusFastStepsPerSec = 400;
constexpr double kFocusSlowStepsPerSec = 40;

} // namespace

bool Lx200Engine::setCommand(std::string_view code, std::string_view param, SimTime t,
                             std::vector<Reply>& out) {
    FindLimits& f = find_.limits();
    std::string reply;
    if (code == "Sr") {
        auto ra = parseRa(param);
        if (ra) {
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
            clock_.site().latitudeDeg = *lat;
        }
        reply = answer(lat.has_value());
    } else if (code == "Sg") {
        auto lon = parseLongitude(param);
        if (lon) {
            clock_.site().longitudeWestDeg = *lon;
        }
        reply = answer(lon.has_value());
    } else if (code.size() == 2 && code[1] >= 'M' && code[1] <= 'P') {
        bool ok = !param.empty();
        if (ok) {
            std::string name(param.substr(0, 3));
            name.resize(3, ' ');
            clock_.site(code[1] - 'M').name = name;
        }
        reply = answer(ok);
    } else if (code == "SL") {
        auto time = parseClock(param);
        if (time) {
            clock_.setLocalTime(*time, t);
        }
        reply = answer(time.has_value());
    } else if (code == "SG") {
        auto offset = parseUtcOffset(param);
        if (offset) {
            clock_.setUtcOffset(*offset, t);
        }
        reply = answer(offset.has_value());
    } else if (code == "SC") {
        auto date = parseDate(param);
        if (!date) {
            out.push_back({"0", {}});
            return true;
        }
        clock_.setLocalDate(*date, t);
        // The handbox recomputes its planets: one text at once, a blank one when done.
        out.push_back({"1Updating        planetary data. #", {}});
        out.push_back({std::string(32, ' ') + "#", config_.planetUpdate});
        return true;
    } else if (code == "Sy") {
        bool ok = validClasses(param);
        if (ok) {
            f.classes = std::string(param);
        }
        reply = answer(ok);
    } else if (code == "Sq") {
        f.rating = (f.rating + 1) % kRatingCount;
        return true;
    } else if (code == "Sh") {
        auto v = parseUnsigned(param, 2);
        bool ok = v && *v <= 90;
        if (ok) {
            f.higherDeg = *v;
        }
        reply = answer(ok);
    } else if (code == "Sb" || code == "Sf") {
        auto m = parseMagnitude(param);
        if (m) {
            (code == "Sb" ? f.brighter : f.fainter) = *m;
        }
        reply = answer(m.has_value());
    } else if (code == "Sl" || code == "Ss" || code == "SF") {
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

void Lx200Engine::select(const std::optional<CatalogObject>& object, SimTime t) {
    selected_ = object;
    if (!object) {
        selection_ = Selection::NotFound;
        return;
    }
    selection_ = Selection::Catalog;
    target_ = ofDate(*object, t);
}

bool Lx200Engine::catalogCommand(std::string_view code, std::string_view param, SimTime t,
                                 std::string& reply, bool& replied) {
    auto altitude = [&](const CatalogObject& o) { return altitudeOf(ofDate(o, t), t); };
    if (code == "LS" || code == "LM" || code == "LC") {
        auto n = parseUnsigned(param, 4);
        if (code == "LC" && n && *n == 0) {
            selected_.reset();
            selection_ = Selection::UserDefined;
        } else if (!n) {
            select(std::nullopt, t);
        } else {
            select(code == "LS" ? findStar(*n) : code == "LM" ? findMessier(*n) : findCngc(*n), t);
        }
    } else if (code == "LF" && param.empty()) {
        select(find_.first(altitude), t);
    } else if ((code == "LN" || code == "LB") && param.empty()) {
        select(find_.step(code == "LN" ? +1 : -1, altitude), t);
    } else if (code == "LI" && param.empty()) {
        replied = true;
        switch (selection_) {
        case Selection::Catalog:
            reply = objectInfo(*selected_);
            break;
        case Selection::Coordinates:
            reply = coordinatesInfo();
            break;
        case Selection::UserDefined:
            reply = userDefinedInfo();
            break;
        case Selection::None:
        case Selection::NotFound:
            reply = notFoundInfo();
            break;
        }
    } else {
        return false;
    }
    return true;
}

bool Lx200Engine::motionCommand(std::string_view body, SimTime t) {
    if (body == "Q") {
        mount_.halt(t);
        return true;
    }
    if (body.size() != 2) {
        return false;
    }
    if (body[0] == 'R') {
        const std::string_view rates = "SMCG";
        auto k = rates.find(body[1]);
        if (k == std::string_view::npos) {
            return false;
        }
        mount_.setRate(MoveRate(k), t);
        return true;
    }
    auto dir = directionOf(body[1]);
    if (!dir || (body[0] != 'M' && body[0] != 'Q')) {
        return false;
    }
    if (body[0] == 'M') {
        mount_.startMove(*dir, t);
    } else {
        mount_.stopMove(*dir, t);
    }
    return true;
}

double Lx200Engine::focuserPosition(SimTime t) const {
    double rate = focusFast_ ? kFocusFastStepsPerSec : kFocusSlowStepsPerSec;
    return focusPosition_ +
           focusDirection_ * rate * std::chrono::duration<double>(t - focusSince_).count();
}

void Lx200Engine::settleFocuser(SimTime t) {
    focusPosition_ = focuserPosition(t);
    focusSince_ = t;
}

bool Lx200Engine::accessoryCommand(std::string_view body, SimTime t) {
    if (body.size() != 2) {
        return false;
    }
    if (body[0] == 'F') {
        if (std::string_view("+-QFS").find(body[1]) == std::string_view::npos) {
            return false; // ":FL#" and the like are not classic commands
        }
        settleFocuser(t);
        switch (body[1]) {
        case '+':
            focusDirection_ = +1;
            break;
        case '-':
            focusDirection_ = -1;
            break;
        case 'Q':
            focusDirection_ = 0;
            break;
        case 'F':
            focusFast_ = true;
            break;
        case 'S':
            focusFast_ = false;
            break;
        }
        return true;
    }
    if (body[0] == 'B') {
        if (body[1] >= '0' && body[1] <= '3') {
            reticleBlink_ = body[1] - '0';
        } else if (body[1] == '+') {
            reticleBrightness_ = std::min(reticleBrightness_ + 1, 15);
        } else if (body[1] == '-') {
            reticleBrightness_ = std::max(reticleBrightness_ - 1, 0);
        } else {
            return false;
        }
        return true;
    }
    return false;
}

} // namespace vantiro::sim
