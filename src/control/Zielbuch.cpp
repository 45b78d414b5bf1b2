/*
 * Keeps one list of target commands per owner, with a flag for whether someone else has written a
 * target since. Each target write marks all other owners as disturbed, and a disturbed owner gets
 * its list back to send again before a goto or sync. Once that is sent, erneuert() must follow, so
 * that the marks change sides.
 */
#include "control/Zielbuch.h"

#include <array>

namespace vantiro {
namespace {

std::string_view ohneVorspann(std::string_view befehl) {
    while (befehl.starts_with('#')) {
        befehl.remove_prefix(1);
    }
    return befehl;
}

// The kind of a target command (":Sr", ":LM", ...), which a later one of the same kind replaces.
std::string_view artVon(std::string_view befehl) {
    // The leading "#" is dropped first, so "#:Sr12:00:00#" and ":Sr12:00:00#" both give ":Sr".
    return ohneVorspann(befehl).substr(0, 3);
}

} // namespace

bool istZielbefehl(std::string_view befehl) {
    static constexpr std::array<std::string_view, 7> kZiel = {":Sr", ":Sd", ":LM", ":LS",
                                                              ":LC", ":Lo", ":Ls"};
    const std::string_view b = ohneVorspann(befehl);
    if (!b.ends_with('#')) {
        return false;
    }
    for (std::string_view k : kZiel) {
        // At least one character must stand between the letters and the closing "#": ":Sr#" has
        // size 4, not more than 3 + 1, and is no target.
        if (b.starts_with(k) && b.size() > k.size() + 1) {
            return true;
        }
    }
    return false;
}

void Zielbuch::panelGeschrieben(std::string_view bytes) {
    Eigenes& e = eigene_[kPanel];
    if (!istZielbefehl(bytes)) {
        // Any other write ends the run but keeps its commands, so they can still be sent again.
        e.offen = false;
        return;
    }
    if (!e.offen) {
        e.befehle.clear();
        e.gestoert = false;
    }
    e.befehle.emplace_back(bytes);
    e.offen = true;
    geschrieben(kPanel);
}

void Zielbuch::kundeSetzt(int kunde, std::string_view befehl) {
    Eigenes& e = eigene_[kunde];
    if (!e.offen) {
        e.befehle.clear();
        e.offen = true;
        e.gestoert = false;
    }
    std::erase_if(e.befehle, [&](const std::string& b) { return artVon(b) == artVon(befehl); });
    e.befehle.emplace_back(befehl);
    geschrieben(kunde);
}

void Zielbuch::geschrieben(int wer) {
    for (auto& [nummer, e] : eigene_) {
        if (nummer != wer) {
            e.gestoert = true;
        }
    }
}

void Zielbuch::erneuert(int wer) {
    if (const auto it = eigene_.find(wer); it != eigene_.end()) {
        it->second.gestoert = false;
        geschrieben(wer);
    }
}

void Zielbuch::kundeGotoOderSync(int kunde) {
    if (const auto it = eigene_.find(kunde); it != eigene_.end()) {
        // Only closes the list; its commands stay available for a repeated goto until the next
        // target command clears them.
        it->second.offen = false;
    }
}

void Zielbuch::kundeWeg(int kunde) {
    eigene_.erase(kunde);
}

std::vector<std::string> Zielbuch::erneuern(int wer) const {
    const auto it = eigene_.find(wer);
    if (it == eigene_.end() || !it->second.gestoert) {
        return {};
    }
    return it->second.befehle;
}

} // namespace vantiro
