#include "sim/engine/FindSearch.h"

namespace vantiro::sim {

bool FindSearch::matchesCatalogue(const CatalogObject& o) const {
    auto cls = findClassIndex(o.type);
    if (!cls || std::size_t(*cls) >= limits_.classes.size() ||
        limits_.classes[*cls] != "GPDCO"[*cls]) {
        return false;
    }
    // An object whose brightness or size the catalogue does not know cannot be judged.
    if (!o.magnitude || !o.sizeArcmin) {
        return false;
    }
    return o.rating <= limits_.rating && *o.magnitude <= limits_.brighter &&
           *o.magnitude >= limits_.fainter && *o.sizeArcmin >= limits_.larger &&
           *o.sizeArcmin <= limits_.smaller;
}

bool FindSearch::matches(const CatalogObject& o, double altitudeDeg) const {
    return matchesCatalogue(o) && altitudeDeg >= limits_.higherDeg;
}

std::optional<CatalogObject> FindSearch::first(const AltitudeOf& altitude) {
    cursor_ = -1;
    return step(+1, altitude);
}

std::optional<CatalogObject> FindSearch::step(int direction, const AltitudeOf& altitude) {
    const auto& all = cngcObjects();
    const int n = int(all.size());
    int start = cursor_;
    if (start < 0) {
        start = direction > 0 ? -1 : 0;
    }
    for (int k = 1; k <= n; ++k) {
        int i = ((start + direction * k) % n + n) % n;
        // The altitude costs a precession: ask for it only when the rest matches.
        if (matchesCatalogue(all[i]) && altitude(all[i]) >= limits_.higherDeg) {
            cursor_ = i;
            return all[i];
        }
    }
    return std::nullopt;
}

} // namespace vantiro::sim
