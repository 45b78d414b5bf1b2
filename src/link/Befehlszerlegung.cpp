#include "link/Befehlszerlegung.h"

#include "text/Protokollzeile.h"

namespace vantiro {
namespace {

// Inside a command: the printable ASCII characters and the degree mark 0xDF of the handbox.
bool befehlszeichen(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x20 && u <= 0x7E) || u == 0xDF;
}

// Outside a command: what a classic LX200 passes over (text, line breaks, a lone "#").
bool uebergehbar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x20 && u <= 0x7E) || c == '\r' || c == '\n' || c == '\t';
}

} // namespace

bool Befehlszerleger::ablehnen(std::string grund) {
    grund_ = std::move(grund);
    return false;
}

bool Befehlszerleger::aufnehmen(std::string_view bytes, std::vector<Kundenbefehl>& befehle) {
    if (!grund_.empty()) {
        return false;
    }
    for (char c : bytes) {
        if (++seitBefehl_ > kOhneBefehl) {
            return ablehnen("kein LX200: " + std::to_string(kOhneBefehl) +
                            " Bytes ohne einen Befehl");
        }
        if (!imBefehl_) {
            if (c == ':') {
                imBefehl_ = true;
                teil_
                    .clear(); // not `teil_ = ":"`: GCC 12 at -O3 misreads it as an overlapping copy
                teil_ += ':';
            } else if (c == kAck) {
                befehle.push_back({std::string(1, kAck), Antwortform::Zeichen});
                seitBefehl_ = 0;
            } else if (!uebergehbar(c)) {
                return ablehnen("kein LX200: Byte " + text::escapeBytes(std::string_view(&c, 1)) +
                                " außerhalb eines Befehls");
            }
            continue;
        }
        if (c != '#' && !befehlszeichen(c)) {
            return ablehnen("kein LX200: Byte " + text::escapeBytes(std::string_view(&c, 1)) +
                            " in " + text::escapeBytes(teil_));
        }
        teil_ += c;
        if (c != '#') {
            if (teil_.size() >= kHoechstlaenge) {
                return ablehnen("Befehl ohne Ende: " + text::escapeBytes(teil_.substr(0, 16)) +
                                "...");
            }
            continue;
        }
        imBefehl_ = false;
        seitBefehl_ = 0;
        if (teil_ == ":#") {
            continue; // the empty command, which the telescope passes over
        }
        const auto form = antwortformVon(teil_);
        befehle.push_back({std::move(teil_), form.value_or(Antwortform::Keine), form.has_value()});
        teil_.clear();
    }
    return true;
}

} // namespace vantiro
