#pragma once
// The whole-number conversion of typed fields, shared by the dialogs' checks and the spinners
// that follow their edit: leading blanks, an optional "+" or "-", then decimal digits, or
// hexadecimal ones after "$", "x", "X", "0x" or "0X". Empty text, any other character (a
// trailing blank too) and values outside the signed 32-bit range fail.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantiro::text {

std::optional<std::int32_t> ganzzahl(std::string_view text);

} // namespace vantiro::text
