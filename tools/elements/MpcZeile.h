#pragma once
// One line of the Minor Planet Center's one-line element exports: comets ("CometEls.txt") and
// minor planets ("MPCORB.DAT"). Columns are counted from 1, as the format descriptions count
// them; the name fields at the end of a line are counted in characters of UTF-8 text.

#include "app/Bahnelement.h"
#include "tools/elements/Zeitskala.h"

#include <optional>
#include <string>
#include <string_view>

namespace vantiro::elements {

enum class Format { Kometen, Kleinplaneten, Auto };

// The elements of one line as the MPC gives them: times in TT, angles of J2000.0, ecliptic.
struct MpcBahn {
    Format format = Format::Kometen; // Kometen or Kleinplaneten
    Datum zeit;                      // comets: perihelion time; minor planets: epoch
    long double q = 0;               // perihelion distance, AU (comets)
    long double a = 0;               // semi-major axis, AU (minor planets)
    long double e = 0;
    long double M = 0; // mean anomaly at the epoch, degrees (minor planets)
    long double Perihelargument = 0;
    long double Knoten = 0;
    long double Inklination = 0;
    long double H = 0;
    long double G = 0;        // comets: the n of m = H + 5 log d + 2.5 n log r
    std::string_view kennung; // packed designation, trimmed
    std::string_view name;    // designation and name (comets), readable designation, trimmed
};

// The layout a line has by its date columns (perihelion date in 15-29 for comets, a packed
// epoch in 21-25 and the mean anomaly in 27-35 for minor planets); nullopt for neither.
std::optional<Format> formatErkennen(std::string_view zeile);

// Decodes a line of one layout. On failure returns nullopt and sets `grund` to a German text
// that names the field and its columns.
// The designation and name of the result point into `zeile`.
std::optional<MpcBahn> kometZeile(std::string_view zeile, std::string& grund);
std::optional<MpcBahn> kleinplanetZeile(std::string_view zeile, std::string& grund);
std::optional<MpcBahn> kometZeile(std::string&& zeile, std::string& grund) = delete;
std::optional<MpcBahn> kleinplanetZeile(std::string&& zeile, std::string& grund) = delete;

// The record of a decoded line: the epoch in UT; comets in the perihelion-time form with n := G;
// minor planets in the mean-anomaly form with n := 2, or, with a mean anomaly of exactly 0, in
// the perihelion-time form; the name as satzName gives it (left empty without `mitName`, for a
// line that is only counted).
BahnelementFelder bahnelement(const MpcBahn& bahn, bool mitName = true);

// The name of a record: CP1252 (unrepresentable characters as "?"), at most 127 characters.
std::string satzName(std::string_view utf8);

// Why the record describes no orbit the panel can compute (the panel's own validity test);
// nullopt when it does.
std::optional<std::string> ungueltigGrund(const BahnelementFelder& felder, const MpcBahn& bahn);

// A fixed-column decimal field: blanks around, an optional sign, digits with an optional
// point. Correctly rounded, as strtold would give it.
std::optional<long double> festkomma(std::string_view feld);

// Columns von..bis (from 1, both included) of a line, shorter or empty past its end.
std::string_view spalten(std::string_view zeile, std::size_t von, std::size_t bis);

} // namespace vantiro::elements
