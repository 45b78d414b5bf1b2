#pragma once
// The panel texts cut from the telescope's replies, one function per kind of field, so that every
// field that shows a reply of the same form builds its text the same way. Replies are CP1252 with
// the telescope's degree mark 0xDF; positions past a short reply's end give empty pieces.

#include <optional>
#include <string>

namespace vantiro {

// "#:GT#" 60.1# -> "60.1 Hz".
std::string frequenzAnzeige(const std::string& antwort);
// A right ascension HH:MM:SS# -> HH + "h " + MM + "' " + SS + '"' (RektLabel, ORektLabel).
std::string rektAnzeige(const std::string& antwort);
// sDD*MM:SS# or DDD*MM'SS# -> sDD + "° " + MM + "' " + SS + '"' (declination, azimuth, altitude).
std::string winkelAnzeige(const std::string& antwort);
// The object's declination to the minute: sDD + "° " + MM + "'".
std::string objektDeklAnzeige(const std::string& antwort);
// MM/DD/YY# -> DD.MM.YYYY; the years 00..89 are 20xx, 90..99 are 19xx.
std::string teleskopDatumAnzeige(const std::string& antwort);
// HH:MM:SS# -> its first eight characters (time and sidereal time).
std::string uhrzeitAnzeige(const std::string& antwort);

// A position reply as a number with the step of its form (what the reply's precision is).
struct Antwortwert {
    long double wert = 0;
    long double schritt = 0; // in the unit of `wert`
    bool hoch = false;       // the high-precision form
};
// ":GR#" HH:MM:SS# (a step of 1 s) or HH:MM.T# (6 s) in hours, 0 <= h < 24; nullopt for any
// other text.
std::optional<Antwortwert> rektStundenAusAntwort(const std::string& antwort);
// ":GD#" sDD*MM:SS# (1") or sDD*MM# (1'), the degree mark 0xDF or "*", in degrees, -90..+90
// (the seconds also after "'", as in the manual's examples); nullopt for any other text.
std::optional<Antwortwert> deklGradAusAntwort(const std::string& antwort);
// Any angle reply: an optional sign, two or three digits of degrees, the degree mark, minutes,
// and optionally ":" or "'" and seconds, then "#" (":GA#", ":GZ#", ":Gt#", ":Gg#" and the
// declination's forms), in degrees, at most 360; nullopt for any other text.
std::optional<Antwortwert> winkelGradAusAntwort(const std::string& antwort);

// The mount mode of the answer to 0x06; nullopt for a letter that names none.
std::optional<std::string> alignmentAnzeige(const std::string& antwort);
// "#:GG#": "UT" for -00#/+00#, "MEZ" for -01#, "MESZ" for -02#, else "UT " + the first three.
std::string zoneAnzeige(const std::string& antwort);
// "#:Gt#" sDD*MM# -> DD + "° " + MM + "' Nord" (or " Süd" for a "-").
std::string breiteAnzeige(const std::string& antwort);
// "#:Gg#" DDD*MM# (counted westward, 0..360): up to 180° "DDD° MM' West" with the reply's
// characters; beyond it the eastern longitude 360° - DDD°MM' in whole minutes, "DDD° MM' Ost".
// Degrees or minutes that are no whole number throw the runtime's conversion error.
std::string laengeAnzeige(const std::string& antwort);

} // namespace vantiro
