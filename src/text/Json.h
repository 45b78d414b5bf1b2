#pragma once
// The two JSON pieces the command-line tools print: a quoted string and a number.

#include <string>

namespace vantiro::text {

// `s` quoted, with '"', '\\' and control characters escaped; other bytes pass unchanged.
std::string jsonText(const std::string& s);
// A number with all the digits an extended value holds, or null where it is not finite.
std::string jsonZahl(long double x);

} // namespace vantiro::text
