#pragma once
// The program version, from the project's version in the top-level CMakeLists.txt.

#include <string>

namespace vantiro::cli {

const char* version();

// What --version prints: "vantiro 1.0" and a line end.
std::string versionText(const std::string& program);

} // namespace vantiro::cli
