#include "control/Zielbuch.h"

#include "control/Austauschen.h"
#include "link/Antwortformen.h"
#include "link/Kommunikation.h"

#include <array>
#include <string>
#include <vector>

namespace vantiro {
namespace {

struct Zielbuch {
    std::vector<std::string> eigenes; // the panel's target commands, as written
    bool letzterWarZiel = false;      // the panel's last write was one of them
    bool ueberschrieben = false;
};

Zielbuch& buch() {
    static Zielbuch b;
    return b;
}

std::string_view ohneVorspann(std::string_view befehl) {
    while (befehl.starts_with('#')) {
        befehl.remove_prefix(1);
    }
    return befehl;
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
        if (b.starts_with(k) && b.size() > k.size() + 1) {
            return true;
        }
    }
    return false;
}

void ZielPanelGeschrieben(std::string_view bytes) {
    Zielbuch& b = buch();
    if (!istZielbefehl(bytes)) {
        b.letzterWarZiel = false;
        return;
    }
    if (!b.letzterWarZiel) {
        b.eigenes.clear();
    }
    b.eigenes.emplace_back(bytes);
    b.letzterWarZiel = true;
    b.ueberschrieben = false;
}

void ZielVonKundeGesetzt() {
    buch().ueberschrieben = true;
}

bool ZielUeberschrieben() {
    return buch().ueberschrieben && !buch().eigenes.empty();
}

bool EigenesZielErneuern(SerialPort& port) {
    if (!ZielUeberschrieben()) {
        return true;
    }
    // A copy: the writes below come back through ZielPanelGeschrieben.
    const std::vector<std::string> befehle = buch().eigenes;
    PufferLeeren(port);
    for (const std::string& befehl : befehle) {
        if (!austauschen(port, befehl)) {
            return false;
        }
    }
    buch().ueberschrieben = false;
    return true;
}

void ZielbuchLeeren() {
    buch() = Zielbuch{};
}

} // namespace vantiro
