#pragma once
// The four operations every exchange with the telescope goes through. Exchanges are synchronous:
// the program thread waits for each reply, at most the reply time-out per character and a
// deadline for the whole reply.

#include "link/SerialPort.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace vantiro {

// Longest wait for one character of an ordinary reply.
inline constexpr std::chrono::milliseconds kZeichenZeitlimit{1000};
// Longest wait for one character of the replies after a date change, while the telescope
// recomputes its planet data.
inline constexpr std::chrono::milliseconds kDatumwechselZeitlimit{20000};
// A whole ordinary reply ends at the latest this long after its read began (right after the
// command went out), so a line that dribbles bytes cannot hold the program.
inline constexpr std::chrono::milliseconds kAntwortFrist{3000};
// The same for each reply after a date change.
inline constexpr std::chrono::milliseconds kDatumwechselFrist{25000};
// A reply ends here even without "#", so a port that streams bytes cannot hold the program.
inline constexpr std::size_t kAntwortHoechstlaenge = 1024;

// How long a reply may take: per character, and as a whole from the start of the read.
struct Antwortfristen {
    std::chrono::milliseconds zeichen;
    std::chrono::milliseconds gesamt;
};
inline constexpr Antwortfristen kGewoehnlicheAntwort{kZeichenZeitlimit, kAntwortFrist};
inline constexpr Antwortfristen kDatumwechselAntwort{kDatumwechselZeitlimit, kDatumwechselFrist};

// The start of a run of exchanges: a tick, or a connect (`neueVerbindung`). On a network link
// the first character of a reply (and a one-character reply) may take up to the reply's whole
// deadline, as a delay of the network can exceed a serial line's wait per character. Once a
// reply has timed out, the run's further replies get the wait per character only, and so does
// the next run when that time-out brought nothing at all, so that a silent peer holds the panel
// no longer than on a serial line. A connect begins afresh.
void LaufBeginnen(SerialPort& port, bool neueVerbindung = false);

// Writes the command; true when at least one character went out. An empty command writes
// nothing and gives false. Port errors propagate as PortError.
bool BefehlSenden(SerialPort& port, std::string_view befehl);

// Reads one reply up to and including "#" and gives it. Gives up, keeping what came, when no
// character comes within `fristen.zeichen`, when `fristen.gesamt` has passed since the read
// began (in the port's time), or after kAntwortHoechstlaenge characters. `laenge`, when known,
// is the reply's length with its "#": the port may then wait for all of it at once.
std::string AntwortLesen(SerialPort& port, Antwortfristen fristen = kGewoehnlicheAntwort,
                         std::size_t laenge = 0);

// Reads exactly one character and gives it; empty when none came within `zeitlimit` (on a
// network link, see LaufBeginnen, within kAntwortFrist at the least).
std::string ZeichenLesen(SerialPort& port, std::chrono::milliseconds zeitlimit = kZeichenZeitlimit);

// Discards what waits in the port's buffers (logging what it dropped).
// Each of the four operations logs its bytes and events when the protocol log is on.
void PufferLeeren(SerialPort& port);

} // namespace vantiro

namespace vantiro {

// A field's text placed inside a command. A "#" would end the command early and let the rest go
// out as a command of its own, so each is sent as "?".
std::string imBefehl(std::string_view feld);

} // namespace vantiro
