#pragma once
// The telescope's built-in catalogues: the star catalogue (1..351, planets 901..909), Messier
// 1..110 and the CNGC 1..7840 (the NGC; its Messier objects carry their Messier data).
// Positions are J2000; the engine precesses them to the date.

#include "sim/engine/Sky.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantiro::sim {

enum class ObjectType : std::uint8_t {
    Galaxy,
    PlanetaryNebula,
    DiffuseNebula,
    GlobularCluster,
    OpenCluster,
    Star,
    Planet,
    Unknown // a catalogue entry that names no existing or identified object
};

enum class CatalogKind { Star, Planet, Messier, Cngc };

// Ratings as the find search knows them, best first.
inline constexpr int kRatingCount = 7;
const char* ratingCode(int rating); // "SU" "EX" "VG" "GD" "FR" "PR" "VP"

struct CatalogObject {
    CatalogKind kind = CatalogKind::Star;
    int number = 0;
    ObjectType type = ObjectType::Star;
    std::optional<double> magnitude; // none: the catalogue gives none
    std::optional<double> sizeArcmin;
    int rating = 0; // index into the rating codes
    Equatorial j2000;
    const char* name = ""; // planets only: the name the display shows
};

// Star catalogue: 1..351 stars, 901..909 planets (903 is the Moon).
std::optional<CatalogObject> findStar(int number);
std::optional<CatalogObject> findMessier(int number);
std::optional<CatalogObject> findCngc(int number);
// Every CNGC object, ascending by number: what the find search walks through.
const std::vector<CatalogObject>& cngcObjects();

// The 32-character ":LI#" texts (two display lines of 16), without the closing "#".
std::string objectInfo(const CatalogObject& object);
std::string coordinatesInfo();
std::string userDefinedInfo();
std::string notFoundInfo();

// Find classes by letter: G galaxies, P planetary nebulae, D diffuse nebulae, C globular and
// O open clusters; nullopt for stars and planets, which the find never offers.
std::optional<int> findClassIndex(ObjectType type);

namespace detail {
// Rows of the data tables: right ascension in hours and minutes, declination as sign,
// degrees and minutes, all J2000.
struct Row {
    int number;
    int ngc;
    ObjectType type;
    double magnitude;
    double sizeArcmin;
    int raH;
    double raM;
    int decSign;
    int decD;
    int decM;
};
struct StarRow {
    int number;
    int raH;
    double raM;
    int decSign;
    int decD;
    int decM;
    double magnitude;
};
// One NGC object in compact form; the table is indexed by number - 1.
inline constexpr std::int16_t kUnknownValue = INT16_MIN;
inline constexpr int kCngcCount = 7840;
struct CngcRow {
    ObjectType type;
    std::int16_t magnitudeTenths; // kUnknownValue: none
    std::int16_t sizeTenths;      // arc minutes x 10; kUnknownValue: none
    std::int32_t raTenthSeconds;  // 0..863999
    std::int32_t decArcseconds;
};
extern const CngcRow kCngcRows[kCngcCount];

const std::vector<Row>& messierRows();
const std::vector<StarRow>& starRows();
Equatorial position(int raH, double raM, int decSign, int decD, int decM);
} // namespace detail

} // namespace vantiro::sim
