/*
 * Supplies the VANTIRO_VERSION macro as text, bare or behind a program's name.
 */
#include "cli/Version.h"

namespace vantiro::cli {

const char* version() {
    return VANTIRO_VERSION;
}

std::string versionText(const std::string& program) {
    return program + " " + version() + "\n";
}

} // namespace vantiro::cli
