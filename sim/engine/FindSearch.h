#pragma once
// The handbox's find search: limits on class, rating, altitude, magnitude and size, and a
// cursor that steps forward and back through the matching objects of the CNGC catalogue.

#include "sim/catalog/Catalog.h"

#include <functional>
#include <optional>
#include <string>

namespace vantiro::sim {

struct FindLimits {
    std::string classes = "GPDCO"; // upper case: wanted; G P D C O as in ":Sy"
    int rating = kRatingCount - 1; // the poorest rating still shown ("VP": all)
    int higherDeg = 0;             // lowest altitude, also the goto's altitude limit
    double brighter = 20.0;        // objects brighter than this ...
    double fainter = -5.5;         // ... and fainter than this
    int larger = 0;                // objects larger than this (arc minutes) ...
    int smaller = 200;             // ... and smaller than this
    int field = 15;                // field diameter, arc minutes
};

class FindSearch {
public:
    using AltitudeOf = std::function<double(const CatalogObject&)>;

    FindLimits& limits() { return limits_; }
    const FindLimits& limits() const { return limits_; }
    bool matches(const CatalogObject& o, double altitudeDeg) const;
    // Every limit but the altitude.
    bool matchesCatalogue(const CatalogObject& o) const;

    // ":LF#": the first match; ":LN#"/":LB#": the next or previous one, wrapping round.
    // nullopt when nothing matches.
    std::optional<CatalogObject> first(const AltitudeOf& altitude);
    std::optional<CatalogObject> step(int direction, const AltitudeOf& altitude);

private:
    FindLimits limits_;
    int cursor_ = -1;
};

} // namespace vantiro::sim
