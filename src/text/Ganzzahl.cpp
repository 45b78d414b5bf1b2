/*
 * Strips blanks, sign and base prefix from the front in that order, then takes the rest digit by
 * digit. The order is part of the rule: "-$10" is -16, while "$-10" fails at the minus.
 */
#include "text/Ganzzahl.h"

namespace vantiro::text {
namespace {

int ziffernWert(char c, int basis) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (basis == 16 && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (basis == 16 && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<std::int32_t> ganzzahl(std::string_view s) {
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    bool negativ = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negativ = s.front() == '-';
        s.remove_prefix(1);
    }
    int basis = 10;
    if (s.starts_with("0x") || s.starts_with("0X")) {
        basis = 16;
        s.remove_prefix(2);
    } else if (!s.empty() && (s.front() == '$' || s.front() == 'x' || s.front() == 'X')) {
        basis = 16;
        s.remove_prefix(1);
    }
    // Also catches a sign or prefix with nothing after it, such as "-" or "0x".
    if (s.empty()) {
        return std::nullopt;
    }
    constexpr long long kGrenze = 2147483648LL; // |INT32_MIN|
    long long wert = 0;
    for (const char c : s) {
        const int z = ziffernWert(c, basis);
        if (z < 0) {
            return std::nullopt;
        }
        wert = wert * basis + z;
        // Tested after each digit, so wert cannot overflow. 2147483648 itself passes here because
        // "-2147483648" is valid; without the minus, the check after the loop rejects it.
        if (wert > kGrenze) {
            return std::nullopt;
        }
    }
    if (negativ) {
        wert = -wert;
    }
    if (wert > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(wert);
}

} // namespace vantiro::text
