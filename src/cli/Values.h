#pragma once
// Readers for the values options take most often. Each throws BadValue saying what it expects.

#include <optional>
#include <string>

namespace vantiro::cli {

// A whole number of decimal digits (a sign only where `min` is negative) from `min` to `max`.
long integer(const std::string& text, long min, long max);

// A decimal number with "." or "," as its separator and nothing around it, from `min` to `max`.
long double decimal(const std::string& text, long double min, long double max);

// The same without bounds and without throwing: nullopt for anything but such a number.
std::optional<long double> decimalNumber(std::string text);

// The text itself; it must not be empty.
std::string nonEmpty(const std::string& text, const char* expected);

} // namespace vantiro::cli
