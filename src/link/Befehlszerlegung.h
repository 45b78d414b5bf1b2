#pragma once
// Cuts what a program on the other end of a shared link sends into whole LX200 commands, each
// with its reply shape. Anything that is not LX200 ends the cutting for good: the caller drops
// that client, so nothing of it reaches the telescope.

#include "link/Antwortformen.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

struct Kundenbefehl {
    std::string text; // ":GR#" or the single byte 0x06, as the client sent it
    Antwortform form;
    friend bool operator==(const Kundenbefehl&, const Kundenbefehl&) = default;
};

class Befehlszerleger {
public:
    // From ":" to "#": longer than any command of the set, so a command without end is caught.
    static constexpr std::size_t kHoechstlaenge = 48;

    // Takes the next bytes; the commands they complete are appended to `befehle`. False, with
    // the reason in grund(), at the first byte that is no LX200 (a byte outside the command
    // characters, a command the table does not know, a command without end); from then on
    // everything is refused. Between commands a lone "#" (the empty command) and line breaks and
    // blanks are passed over.
    bool aufnehmen(std::string_view bytes, std::vector<Kundenbefehl>& befehle);

    // Why the input was refused (UTF-8, bytes outside 0x20..0x7E as \xNN); empty while it is fine.
    const std::string& grund() const { return grund_; }
    // Whether a command has begun and not yet ended.
    bool imBefehl() const { return imBefehl_; }

private:
    bool ablehnen(std::string grund);

    std::string teil_;
    bool imBefehl_ = false;
    std::string grund_;
};

} // namespace vantiro
