#pragma once
// The recurring number texts of the panel, its dialogs and the telescope commands, in one place:
// zero-padded numbers, the sexagesimal split, the position commands and texts, and the whole-
// number and decimal conversions of dialog fields. Texts are CP1252.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantiro {

// "0"s in front of the decimal number until it has two (three, four) characters; a longer number
// keeps all its digits.
std::string zweiStellig(long long n);
std::string dreiStellig(long long n);
std::string vierStellig(long long n);

// x with one decimal, rounded, right-aligned with blanks in at least `breite` characters
// (8.5 in four gives " 8.5"). The point is always ".", whatever the locale.
std::string eineNachkommastelle(long double x, std::size_t breite);

// A value v >= 0 (hours or degrees) split into whole units, minutes and seconds, fractions
// dropped. A value built from whole units, minutes and seconds gives exactly those back (within
// 1e-9 s, far below what any field shows): 0 h 0 m 1 s is 00:00:01, not 00:00:00 as a plain
// truncation in binary gives. Anything else is truncated: 5.9999 h gives 5, 59, 59.
// Negative, non-finite or absurdly large values are taken as 0 (or the largest split).
struct Sexagesimal {
    long long ganze = 0; // hours or degrees
    int minuten = 0;
    int sekunden = 0;
};
Sexagesimal sexagesimal(long double v);

// "#:Sr HH:MM:SS#" from a right ascension in hours, taken into [0 h, 24 h) first (-2 s is
// 23:59:58, 24 h + 1 s is 00:00:01), as is the object group's text.
std::string rektBefehl(long double rektStunden);
// "#:Sd sDD", the telescope's degree mark 0xDF, "MM'SS#" from a declination in degrees.
std::string deklBefehl(long double deklGrad);
// The object group's texts: "HHh MM' SS\"" and "sDD° MM' SS\"".
std::string rektText(long double rektStunden);
std::string deklText(long double deklGrad);

// The whole-number conversion of dialog fields: leading blanks, an optional sign, then decimal
// digits, or hexadecimal ones after "$", "x", "X", "0x" or "0X". Empty text, any other character
// (a trailing blank too) and values outside the signed 32-bit range fail.
std::optional<std::int32_t> ganzzahl(std::string_view text);
// The whole-number conversion of a field that must hold a value from `von` to `bis`: nothing when
// it fails or the value lies outside.
std::optional<std::int32_t> ganzzahlImBereich(std::string_view text, std::int32_t von,
                                              std::int32_t bis);
// The decimal conversion: leading blanks, optional sign, digits with an optional "." and
// fraction, an optional exponent. The separator is always ".", whatever the locale.
std::optional<long double> dezimalzahl(std::string_view text);

// The same conversions where a failure is the runtime's conversion error: they throw
// std::runtime_error with its text ("'abc' ist kein gültiger Integerwert"), which the dispatcher
// shows in an error box and which ends the running handler.
std::int32_t StrToInt(std::string_view text);
long double StrToFloat(std::string_view text);

} // namespace vantiro
