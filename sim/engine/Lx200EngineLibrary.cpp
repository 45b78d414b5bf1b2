// The object library of the simulated LX200: selecting catalogue objects, the find search,
// the object information, the field operation and the choice of library.
#include "sim/engine/Lx200Engine.h"

#include <algorithm>
#include <cstdio>

namespace vantiro::sim {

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
                                 std::vector<Reply>& out) {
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
    } else if (code == "Lf" && param.empty()) {
        out.push_back({fieldInfo(t) + "#", {}});
    } else if (code == "Lo" || code == "Ls") {
        // Object library 0 NGC (1 IC, 2 UGC) and star library 0 STAR (1 SAO, 2 GCVS): this
        // telescope carries the first of each, and a library it lacks cannot be chosen.
        if (!param.empty() && param.front() == 'D') {
            param.remove_prefix(1); // INDI's form, ":LoD1#"
        }
        auto n = parseUnsigned(param, 1);
        out.push_back({n && *n == 0 ? "1" : "0", {}});
    } else if (code == "LI" && param.empty()) {
        std::string reply;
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
        out.push_back({reply + "#", {}});
    } else {
        return false;
    }
    return true;
}

std::string Lx200Engine::fieldInfo(SimTime t) const {
    // The CNGC objects and the listed stars within the field diameter (":GF#") around where
    // the telescope points; the one nearest the centre is named as ":LI#" heads it.
    const Equatorial here = mount_.position(t);
    const double radiusDeg = find_.limits().field / 60.0 / 2.0;
    int count = 0;
    double nearest = 1e9;
    std::string name;
    auto consider = [&](const CatalogObject& o) {
        double d = separationDeg(here, ofDate(o, t));
        if (d > radiusDeg) {
            return;
        }
        ++count;
        if (d < nearest) {
            nearest = d;
            name = objectInfo(o).substr(0, 16);
        }
    };
    for (const CatalogObject& o : cngcObjects()) {
        if (o.type != ObjectType::Unknown) {
            consider(o);
        }
    }
    for (const auto& row : detail::starRows()) {
        if (auto star = findStar(row.number)) {
            consider(*star);
        }
    }
    char head[32];
    std::snprintf(head, sizeof head, "Objects: %-7d", std::min(count, 9999999));
    name.resize(16, ' ');
    return head + name;
}

} // namespace vantiro::sim
