#pragma once
// Cuts what a program on the other end of a shared link sends into whole LX200 commands, each
// with its reply shape. As a classic LX200 does, it passes over printable bytes outside a command
// (another protocol's probe, a lone "#") and keeps a well-formed command it does not know, marked
// as such: the telescope never sees it and it gets no reply. Binary input, a command without end
// or kilobytes without any command end the cutting for good: the caller drops that client, so
// nothing of it reaches the telescope.

#include "link/Antwortformen.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

struct Kundenbefehl {
    std::string text; // ":GR#" or the single byte 0x06, as the client sent it
    Antwortform form;
    bool bekannt = true; // false: well-formed, but not a command of the table
    friend bool operator==(const Kundenbefehl&, const Kundenbefehl&) = default;
};

class Befehlszerleger {
public:
    // From ":" to "#": longer than any command of the set, so a command without end is caught.
    static constexpr std::size_t kHoechstlaenge = 48;
    // Bytes a client may send without one whole command among them: a probe of another protocol
    // is a few bytes, a stream that never forms a command is not a client.
    static constexpr std::size_t kOhneBefehl = 2048;

    // Takes the next bytes; the commands they complete are appended to `befehle` (those the
    // table does not know with `bekannt` false). False, with the reason in grund(), at the first
    // byte that is no LX200 (a control or 8-bit byte, a command without end, more than
    // kOhneBefehl bytes since the last command); from then on everything is refused. Between
    // commands printable bytes are passed over.
    bool aufnehmen(std::string_view bytes, std::vector<Kundenbefehl>& befehle);

    // Why the input was refused (UTF-8, bytes outside 0x20..0x7E as \xNN); empty while it is fine.
    const std::string& grund() const { return grund_; }
    // Whether a command has begun and not yet ended.
    bool imBefehl() const { return imBefehl_; }

private:
    bool ablehnen(std::string grund);

    std::string teil_;
    bool imBefehl_ = false;
    std::size_t seitBefehl_ = 0; // bytes since the last whole command
    std::string grund_;
};

} // namespace vantiro
