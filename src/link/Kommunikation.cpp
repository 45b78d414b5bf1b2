#include "link/Kommunikation.h"

#include "app/VANTIRODEF.h"
#include "toolkit/Platform.h"

#include <algorithm>

namespace vantiro {

bool BefehlSenden(SerialPort& port, std::string_view befehl) {
    if (befehl.empty()) {
        return false;
    }
    return port.write(befehl) > 0;
}

void AntwortLesen(SerialPort& port, Antwortfristen fristen) {
    std::string& antwort = V().Antwort;
    antwort.clear();
    const auto ende = port.now() + fristen.gesamt;
    while (antwort.size() < kAntwortHoechstlaenge) {
        // Whole milliseconds left; less than one counts as none, so the deadline is never passed.
        const auto rest = std::chrono::floor<std::chrono::milliseconds>(ende - port.now());
        if (rest <= std::chrono::milliseconds::zero()) {
            return;
        }
        const auto c = port.readByte(std::min(fristen.zeichen, rest));
        if (!c) {
            return;
        }
        antwort += *c;
        if (*c == '#') {
            return;
        }
    }
}

void ZeichenLesen(SerialPort& port, std::chrono::milliseconds zeitlimit) {
    const auto c = port.readByte(zeitlimit);
    V().Antwort = c ? std::string(1, *c) : std::string{};
}

void PufferLeeren(SerialPort& port) {
    port.purge();
}

void KommunikationsfehlerMelden() {
    if (tk::openErrorBoxes() > 0) {
        return;
    }
    tk::showErrorBox("Kommunikationsfehler");
}

bool gesendet(SerialPort& port, std::string_view befehl) {
    if (BefehlSenden(port, befehl)) {
        return true;
    }
    KommunikationsfehlerMelden();
    return false;
}

std::string imBefehl(std::string_view feld) {
    std::string text(feld);
    std::replace(text.begin(), text.end(), '#', '?');
    return text;
}

} // namespace vantiro
