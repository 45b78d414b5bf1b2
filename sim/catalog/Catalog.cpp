/*
 * Turns the rows of the data tables into CatalogObject values, finds them by number and formats
 * them as 32-character display texts. Star, Messier and CNGC rows are converted once, on first
 * use, into static containers that later calls only read; planets come from a fixed array. The
 * CNGC list starts from its own rows, and Messier rows then replace the entries they share.
 * Lookups return copies, or nullopt for a number without an entry, while cngcObjects hands out the
 * list itself. The text helpers produce fixed column widths, on which the layout in objectInfo
 * rests.
 */
#include "sim/catalog/Catalog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace vantiro::sim {
namespace {

// Best first: ratingFor returns an index into this order, and the find search compares those
// indexes, so a smaller one must mean a better rating.
constexpr const char* kRatings[kRatingCount] = {"SU", "EX", "VG", "GD", "FR", "PR", "VP"};
constexpr int kLineWidth = 16;

// The handbox rates an object by how well it shows; brightness is the stand-in here, and an
// object of unknown brightness gets the poorest rating.
int ratingFor(std::optional<double> magnitude) {
    constexpr double limits[] = {5.0, 6.5, 8.0, 9.0, 10.0, 11.0};
    int r = 0;
    // Limits are inclusive: 6.5 passes 5.0 but not 6.5 and gives 1, "EX". The bound of 6 keeps the
    // index inside `limits` and ends the loop for an unknown magnitude, which `!magnitude` keeps
    // from being dereferenced.
    while (r < 6 && (!magnitude || *magnitude > limits[r])) {
        ++r;
    }
    return r;
}

// The caller passes kind and number because the same Messier row serves two catalogues, once under
// `row.number` and once under `row.ngc`.
CatalogObject fromRow(const detail::Row& row, CatalogKind kind, int number) {
    CatalogObject o;
    o.kind = kind;
    o.number = number;
    o.type = row.type;
    o.magnitude = row.magnitude;
    o.sizeArcmin = row.sizeArcmin;
    o.rating = ratingFor(row.magnitude);
    o.j2000 = detail::position(row.raH, row.raM, row.decSign, row.decD, row.decM);
    return o;
}

const std::map<int, CatalogObject>& stars() {
    static const std::map<int, CatalogObject> table = [] {
        std::map<int, CatalogObject> t;
        for (const auto& r : detail::starRows()) {
            CatalogObject o;
            o.number = r.number;
            o.magnitude = r.magnitude;
            o.sizeArcmin = 0.0;
            o.rating = ratingFor(r.magnitude);
            o.j2000 = detail::position(r.raH, r.raM, r.decSign, r.decD, r.decM);
            t[r.number] = o;
        }
        // The double stars of 251..350 run in order of right ascension: place the ones
        // without a known position between their known neighbours.
        std::vector<std::pair<int, Equatorial>> anchors = {{250, {0.0, 0.0}}};
        // `count` tests for a star without creating it, as `t[n]` would. The anchors come out
        // ascending by number, which the gap filling below relies on.
        for (int n = 251; n <= 350; ++n) {
            if (t.count(n)) {
                anchors.push_back({n, t[n].j2000});
            }
        }
        // With the 250 entry at 0h this closes the range at 24h, so gaps at either end also have
        // two neighbours. Both end markers serve the interpolation only and are not written to the
        // table.
        anchors.push_back({351, {24.0, 0.0}});
        for (std::size_t k = 0; k + 1 < anchors.size(); ++k) {
            auto [n0, p0] = anchors[k];
            auto [n1, p1] = anchors[k + 1];
            // Should the right ascension drop from one anchor to the next, the gap keeps the
            // earlier value instead of running backwards.
            double ra1 = p1.raHours < p0.raHours ? p0.raHours : p1.raHours;
            for (int n = n0 + 1; n < n1; ++n) {
                // The share of the way between the anchors. With anchors 250 at 0h and 254 at 2h,
                // star 251 gets f = 0.25 and lands at 0.5h. The cast prevents an integer division,
                // which would give 0 throughout.
                double f = double(n - n0) / (n1 - n0);
                CatalogObject o;
                o.number = n;
                o.magnitude = 6.0;
                o.sizeArcmin = 0.0;
                o.rating = ratingFor(o.magnitude);
                o.j2000 = {wrapHours(p0.raHours + f * (ra1 - p0.raHours)),
                           p0.decDeg + f * (p1.decDeg - p0.decDeg)};
                t[n] = o;
            }
        }
        return t;
    }();
    return table;
}

struct Planet {
    const char* name;
    double magnitude;
    double sizeArcmin;
    Equatorial position;
};

// Planets stand at fixed places (J2000, about 2024): enough to select, describe and slew to.
const Planet kPlanets[9] = {
    {"MERCURY", -0.4, 0.1, {8.30, 20.0}},      {"VENUS", -3.9, 0.2, {6.00, 23.5}},
    {"THE MOON", -12.0, 31.0, {14.00, -12.0}}, {"MARS", 1.0, 0.1, {3.20, 18.0}},
    {"JUPITER", -2.2, 0.6, {4.40, 21.0}},      {"SATURN", 0.8, 0.3, {23.30, -6.0}},
    {"URANUS", 5.7, 0.1, {3.40, 18.6}},        {"NEPTUNE", 7.8, 0.1, {23.90, -2.0}},
    {"PLUTO", 14.4, 0.0, {20.30, -23.0}},
};

const std::map<int, CatalogObject>& messier() {
    static const std::map<int, CatalogObject> table = [] {
        std::map<int, CatalogObject> t;
        for (const auto& r : detail::messierRows()) {
            t[r.number] = fromRow(r, CatalogKind::Messier, r.number);
        }
        return t;
    }();
    return table;
}

std::string padded(std::string text, std::size_t width) {
    // `resize` cuts as well as fills, so the result has exactly `width` characters.
    text.resize(width, ' ');
    return text;
}

std::string twoLines(const char* first, const char* second) {
    return padded(first, kLineWidth) + padded(second, kLineWidth);
}

const char* typeText(ObjectType t) {
    switch (t) {
    case ObjectType::Galaxy:
        return "GAL ";
    case ObjectType::PlanetaryNebula:
        return "PNEB";
    case ObjectType::DiffuseNebula:
        return "DNEB";
    case ObjectType::GlobularCluster:
        return "GLOB";
    case ObjectType::OpenCluster:
        return "OPEN";
    case ObjectType::Star:
        return "STAR";
    case ObjectType::Planet:
        return "PLAN";
    case ObjectType::Unknown:
        break;
    }
    return "    ";
}

// Four columns right-aligned; magnitudes beyond -9.9 lose their tenths to fit. Blank when
// the catalogue gives none.
std::string magnitudeText(std::optional<double> m) {
    if (!m) {
        return "    ";
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%4.1f", *m);
    // -12.0 prints as "-12.0", five characters, and is printed again as " -12"; 5.7 fits at once
    // as " 5.7".
    if (std::string(buf).size() > 4) {
        std::snprintf(buf, sizeof buf, "%4.0f", *m);
    }
    return buf;
}

// Six columns ending in "'"; blank when the catalogue gives none.
std::string sizeText(std::optional<double> arcmin) {
    if (!arcmin) {
        return "      ";
    }
    char buf[32];
    // The cap holds the width at six: 31.0 gives " 31.0'", and 1000 or more gives "999.9'".
    std::snprintf(buf, sizeof buf, "%5.1f'", std::min(*arcmin, 999.9));
    return buf;
}

std::optional<double> tenths(std::int16_t value) {
    // The marker must be tested before dividing, or an unknown value would turn into a real and
    // very negative number.
    if (value == detail::kUnknownValue) {
        return std::nullopt;
    }
    return value / 10.0;
}

CatalogObject fromCngcRow(const detail::CngcRow& row, int number) {
    CatalogObject o;
    o.kind = CatalogKind::Cngc;
    o.number = number;
    o.type = row.type;
    o.magnitude = tenths(row.magnitudeTenths);
    o.sizeArcmin = tenths(row.sizeTenths);
    o.rating = ratingFor(o.magnitude);
    // An hour of right ascension has 36000 tenths of a second, so the largest value, 863999, stays
    // just below 24h. The floating-point divisors keep the fractions.
    o.j2000 = {row.raTenthSeconds / 36000.0, row.decArcseconds / 3600.0};
    return o;
}

} // namespace

namespace detail {
Equatorial position(int raH, double raM, int decSign, int decD, int decM) {
    // The sign is separate because a declination between 0 and -1 degree has no negative whole
    // degree: sign -1, 0 degrees, 30 minutes gives -0.5.
    return {raH + raM / 60.0, decSign * (decD + decM / 60.0)};
}
} // namespace detail

const char* ratingCode(int rating) {
    // Out-of-range ratings take the nearest code: -1 reads "SU" and 7 reads "VP".
    return kRatings[std::clamp(rating, 0, kRatingCount - 1)];
}

std::optional<CatalogObject> findStar(int number) {
    if (number >= 901 && number <= 909) {
        // The order of kPlanets fixes the numbers: 901 is index 0, Mercury, and 903 is index 2,
        // the Moon.
        const Planet& p = kPlanets[number - 901];
        CatalogObject o;
        o.kind = CatalogKind::Planet;
        o.number = number;
        o.type = ObjectType::Planet;
        o.magnitude = p.magnitude;
        o.sizeArcmin = p.sizeArcmin;
        o.j2000 = p.position;
        o.name = p.name;
        return o;
    }
    auto it = stars().find(number);
    if (it == stars().end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<CatalogObject> findMessier(int number) {
    auto it = messier().find(number);
    if (it == messier().end()) {
        return std::nullopt;
    }
    return it->second;
}

const std::vector<CatalogObject>& cngcObjects() {
    static const std::vector<CatalogObject> list = [] {
        std::vector<CatalogObject> v;
        v.reserve(detail::kCngcCount);
        for (int n = 1; n <= detail::kCngcCount; ++n) {
            v.push_back(fromCngcRow(detail::kCngcRows[n - 1], n));
        }
        // A Messier object reads the same under its NGC number as under its Messier number.
        for (const auto& r : detail::messierRows()) {
            // Rows whose NGC number lies outside the table are skipped; without this test the
            // index below would leave the vector.
            if (r.ngc >= 1 && r.ngc <= detail::kCngcCount) {
                // Replaces the whole entry in place, so that index number - 1 still holds for
                // findCngc and the order stays ascending for the find search.
                v[std::size_t(r.ngc - 1)] = fromRow(r, CatalogKind::Cngc, r.ngc);
            }
        }
        return v;
    }();
    return list;
}

std::optional<CatalogObject> findCngc(int number) {
    if (number < 1 || number > detail::kCngcCount) {
        return std::nullopt;
    }
    return cngcObjects()[std::size_t(number - 1)];
}

// Each index is also the position of the class letter in "GPDCO", which the find search compares
// with its limits; changing one order requires changing the other.
std::optional<int> findClassIndex(ObjectType type) {
    switch (type) {
    case ObjectType::Galaxy:
        return 0;
    case ObjectType::PlanetaryNebula:
        return 1;
    case ObjectType::DiffuseNebula:
        return 2;
    case ObjectType::GlobularCluster:
        return 3;
    case ObjectType::OpenCluster:
        return 4;
    default:
        return std::nullopt;
    }
}

// Both display lines fill 16 columns exactly: 9 for the head, 2 for the rating, a space and 4 for
// the type, then "MAG", 4 for the magnitude, " SZ" and 6 for the size. For Venus the second line
// is "MAG-3.9 SZ  0.2'". A change to any one width shifts everything after it.
std::string objectInfo(const CatalogObject& o) {
    std::string head;
    if (o.kind == CatalogKind::Planet) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%8s ", o.name);
        head = buf;
    } else {
        const char* tag = o.kind == CatalogKind::Cngc      ? "CNGC"
                          : o.kind == CatalogKind::Messier ? "   M"
                                                           : "STAR";
        char buf[16];
        std::snprintf(buf, sizeof buf, "%s%-5d", tag, o.number);
        head = buf;
    }
    std::string text = head + ratingCode(o.rating) + " " + typeText(o.type) + "MAG" +
                       magnitudeText(o.magnitude) + " SZ" + sizeText(o.sizeArcmin);
    return padded(text, 2 * kLineWidth);
}

std::string coordinatesInfo() {
    return twoLines("Coordinates", "entered.");
}
std::string userDefinedInfo() {
    return twoLines("CNGC0000", "User definded.");
}
std::string notFoundInfo() {
    return twoLines("No matching", "object.");
}

} // namespace vantiro::sim
