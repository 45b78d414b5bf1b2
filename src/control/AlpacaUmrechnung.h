#pragma once
// The telescope's replies as ASCOM's numbers, and ASCOM's values as the panel's own set
// commands. Replies are as the LX200 sends them (CP1252, the degree mark 0xDF or "*", "#" at the
// end), in either precision; a reply that is not of its form gives nothing.

#include "control/AlpacaParameter.h"

#include <optional>
#include <string>
#include <string_view>

namespace vantiro::alpaca {

// "HH:MM:SS#" or "HH:MM.T#" -> hours (right ascension, sidereal time, local time).
std::optional<double> stundenAus(std::string_view antwort);
// "sDD*MM:SS#", "sDD*MM'SS#", "sDD*MM#", "DDD*MM'SS#", "DDD*MM#" -> degrees (declination,
// altitude, azimuth, site latitude, site longitude westward).
std::optional<double> gradAus(std::string_view antwort);
// ":GG#" "sHH#" or "sHH.H#" -> the hours to add to local time for UTC.
std::optional<double> zoneAus(std::string_view antwort);

// The LX200's longitude (degrees westward, 0..360) as ASCOM's (eastward, -180..+180], and back
// (west in [0, 360)).
double laengeOstGrad(double laengeWestGrad);
double laengeWestGrad(double laengeOstGrad);

// The telescope's local date "MM/DD/YY#" and time "HH:MM:SS#" on its zone as UTC. Two-digit
// years 92..99 are 1992..1999, 00..91 are 2000..2091.
std::optional<UtcZeit> utcAus(std::string_view datum, std::string_view zeit, std::string_view zone);

// The set commands the panel's menus send, with ":" and "#".
// ":St+DD\xDFMM#", to the nearest minute; `breiteGrad` in [-90, 90].
std::string breiteBefehl(double breiteGrad);
// ":SgDDD\xDFMM#", westward, to the nearest minute; `laengeOstGrad` in [-180, 180].
std::string laengeBefehl(double laengeOstGrad);
// The local time, zone and date of `utc` on the zone `zoneStunden` (hours to add to local for
// UTC, as ":GG#" gives them): ":SL HH:MM:SS#", ":SG sHH#", ":SC MM/DD/YY#".
struct ZeitBefehle {
    std::string zeit, zone, datum;
};
ZeitBefehle zeitBefehle(const UtcZeit& utc, double zoneStunden);

} // namespace vantiro::alpaca
