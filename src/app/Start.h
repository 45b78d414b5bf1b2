#pragma once
// The start-up steps that fill the shared state: defaults, dated defaults, settings file,
// orbital elements; and the settings write at the end of a run.

#include "app/VANTIRODEF.h"

#include <string>

namespace vantiro {

inline constexpr const char* kIniDateiName = "Vantiro.ini";
inline constexpr const char* kBahnelementDateiName = "Bahnelem.dat";
inline constexpr std::uint32_t kKometIntervallStandard = 600000; // 10 minutes

// A short date text DD.MM.YY widened to DD.MM.YYYY: year digits above "90" (compared as text)
// get "19", the others "20". A text of any other length comes back unchanged.
std::string datumTextErweitern(const std::string& datum);

// Every value to its start-up default; the schedule times and the daylight-saving flag follow the
// PC's local date (DD.MM.YYYY or DD.MM.YY) and time (hh:mm:ss).
void startwerteSetzen(VantiroDef& v, const std::string& datumText, const std::string& zeitText);

// The directory of the data files: the working directory, ending in "/".
void programmVerzeichnisSetzen(VantiroDef& v, std::string arbeitsverzeichnis);

// Bounds of the settings file's numbers; a value beyond (or not finite) is not taken.
inline constexpr long double kIniLaengeGrenze = 360;  // degrees either way
inline constexpr long double kIniBreiteGrenze = 90;   // degrees either way
inline constexpr long double kIniZeitzoneGrenze = 24; // hours either way

// The numbers of the settings file that could not be taken and kept their start-up default.
struct VerworfeneWerte {
    bool Laenge = false;
    bool Breite = false;
    bool Zeitzone = false;
};

// Reads the settings file when it can be opened; otherwise fills IniSatz from the defaults.
// `Laenge`, `Breite` or `Zeitzone` stored as NaN, an infinity or beyond its bound keeps its
// start-up default (that field only); the result tells which.
VerworfeneWerte einstellungenLesen(VantiroDef& v);

// Loads the orbital elements file (at most 1000 records; a partial last record is ignored).
void bahnelementeLesen(VantiroDef& v);

// Fills IniSatz from the shared values and writes it as the file's only record (dateiSchreiben).
// Throws std::runtime_error with the German error text when the file cannot be written; the
// previous file is then left as it was, unless the write had to go into the file itself.
void einstellungenSchreiben(VantiroDef& v);

} // namespace vantiro

namespace vantiro {

// The PC's local date as DD.MM.YYYY and time as hh:mm:ss.
std::string datumText(int jahr, int monat, int tag);
std::string zeitText(int stunde, int minute, int sekunde);

} // namespace vantiro
