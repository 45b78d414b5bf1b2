#pragma once
// The line form of the protocol logs (the panel's `--log` and the simulator's): one line per
// event, UTC time with milliseconds, a mark, the text:
//   2026-03-10T20:00:00.000Z > #:GR#            bytes to the telescope
//   2026-03-10T20:00:00.031Z < [31 ms] 05:34:12#  bytes from the telescope, with the time taken
//   2026-03-10T20:00:01.000Z * Zeitüberschreitung nach 1000 ms   an event of the link
// Bytes are written as they are when printable (0x20..0x7E), every other byte and the backslash
// as \xNN, so a line never breaks and one reader reads both logs.

#include <chrono>
#include <string>
#include <string_view>

namespace vantiro::text {

inline constexpr char kAnsTeleskop = '>';
inline constexpr char kVomTeleskop = '<';
inline constexpr char kEreignis = '*';

// Printable form of raw bytes: bytes outside 0x20..0x7E and the backslash become \xNN.
std::string escapeBytes(std::string_view bytes);

// One line, without its line end: the time (UTC, "YYYY-MM-DDThh:mm:ss.mmmZ"), a blank, the mark,
// a blank, the text (already escaped where it holds bytes).
std::string protokollzeile(std::chrono::system_clock::time_point zeit, char marke,
                           std::string_view text);

} // namespace vantiro::text
