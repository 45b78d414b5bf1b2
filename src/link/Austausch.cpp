/*
 * Sends one command to the telescope and reads the reply in the shape the command calls for. The
 * two-argument call looks the shape up and hands over to the three-argument one, which writes,
 * reads and then updates the precision kept in the port's line state. That state outlives the
 * call: what one exchange shows of the precision sizes the coordinate reply of a later one.
 */
#include "link/Austausch.h"

#include "link/Kommunikation.h"

namespace vantiro {
namespace {

bool istBefehl(std::string_view befehl, std::string_view koerper) {
    if (befehl.starts_with("#")) {
        befehl.remove_prefix(1);
    }
    // The length test comes first, so front() and back() are never called on an empty text.
    // "#:GR#" loses its leading "#" and matches "GR" with 4 == 2 + 2.
    return befehl.size() == koerper.size() + 2 && befehl.front() == ':' && befehl.back() == '#' &&
           befehl.substr(1, koerper.size()) == koerper;
}

// What a command and its reply tell of the precision.
void genauigkeitVerfolgen(std::optional<bool>& hoheGenauigkeit, std::string_view befehl,
                          std::string_view antwort) {
    if (befehl.size() == 1 && befehl.front() == kAck) {
        hoheGenauigkeit.reset(); // a connect: perhaps another telescope
    } else if (istBefehl(befehl, "U")) {
        // An unknown precision stays unknown, as a toggle tells nothing without a start value.
        if (hoheGenauigkeit) {
            hoheGenauigkeit = !*hoheGenauigkeit;
        }
    } else if ((istBefehl(befehl, "GR") || istBefehl(befehl, "Gr")) && antwort.ends_with('#')) {
        // HH:MM:SS# or HH:MM.T#; anything else leaves the length unknown.
        if (antwort.size() == 9 && antwort[5] == ':') {
            hoheGenauigkeit = true;
        } else if (antwort.size() == 8 && antwort[5] == '.') {
            hoheGenauigkeit = false;
        } else {
            hoheGenauigkeit.reset();
        }
    }
}

} // namespace

std::optional<std::string> Austausch(SerialPort& port, std::string_view befehl) {
    return Austausch(port, befehl, antwortformVon(befehl).value_or(Antwortform::Text));
}

std::optional<std::string> Austausch(SerialPort& port, std::string_view befehl, Antwortform form) {
    if (!BefehlSenden(port, befehl)) {
        return std::nullopt;
    }
    std::optional<bool>& hoch = port.leitung().hoheGenauigkeit;
    std::string antwort = AntwortNachFormLesen(
        port, form, {}, form == Antwortform::Text ? textlaengeVon(befehl, hoch) : 0);
    genauigkeitVerfolgen(hoch, befehl, antwort);
    return antwort;
}

std::optional<bool> bekannteGenauigkeit(SerialPort& port) {
    return port.leitung().hoheGenauigkeit;
}

} // namespace vantiro
