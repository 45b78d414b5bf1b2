#pragma once
// The system tick, every 500 ms from start-up on: the PC's date, time, zone, site and sidereal
// time, the Sun's and the Moon's positions, the deferred connect, the count of orbital elements
// once, and the schedule of the automatic start and stop.

#include <optional>
#include <string>
#include <string_view>

namespace vantiro {

class TLX200Form;

// SystemTimer's handler.
void SystemTimerTimer(TLX200Form& panel);

// The PC site's latitude: DD° MM' SS" and " Nord" (or " Süd" south of the equator).
std::string systemBreiteText(long double breite);
// The PC site's longitude: DDD° MM' SS" and " West" (or " Ost" for a negative longitude).
std::string systemLaengeText(long double laenge);
// The effective zone: "UT", "MEZ", "MESZ" for 0, 1, 2 hours, otherwise "UT " and the hours with
// no decimals, right-aligned in two characters and a "+" east of Greenwich ("UT + 3", "UT -5").
std::string systemZoneText(long double zone);
// The hours east of UT that such a zone text shows (UT 0, MEZ 1, MESZ 2, "UT + 3" 3, "UT -5" -5);
// nothing for a text of another form.
std::optional<long long> systemZoneStunden(std::string_view text);
// The local sidereal time hh:mm:ss; a value of 24 h or more is taken 24 h back.
std::string sternzeitText(long double stunden);

} // namespace vantiro
