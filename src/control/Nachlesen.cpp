/*
 * Keeps the panel in step with settings changed by clients of the shared line. vormerken sorts a
 * command by its letters into one of four groups and sets that group's mark;
 * KundenaenderungenNachlesen later takes the marks one by one and reads just those groups again.
 * Several changes in one group therefore cost a single read.
 */
#include "control/Nachlesen.h"

#include "app/VANTIRODEF.h"
#include "control/Antworttexte.h"
#include "control/Austauschen.h"
#include "control/Drehkreuz.h"
#include "control/FindParameter.h"
#include "control/Verbindung.h"
#include "link/Kommunikation.h"
#include "panel/MainUnit.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace vantiro {
namespace {

struct Regel {
    std::string_view kuerzel; // the command's letters after ":"
    unsigned marken;
};

using M = Vormerkung;

// The sets whose values the connect reads. A date or time changes the zone's meaning on some
// models, and the connect reads the zone with them.
constexpr std::array<Regel, 22> kRegeln = {{
    {"SG", M::kZone},     {"SC", M::kZone},     {"SL", M::kZone},     {"St", M::kStandort},
    {"Sg", M::kStandort}, {"SM", M::kStandort}, {"SN", M::kStandort}, {"SO", M::kStandort},
    {"SP", M::kStandort}, {"W", M::kStandort},  {"AL", M::kModus},    {"AP", M::kModus},
    {"AA", M::kModus},    {"Sy", M::kFind},     {"Sq", M::kFind},     {"Sh", M::kFind},
    {"So", M::kFind},     {"SF", M::kFind},     {"Sf", M::kFind},     {"Sb", M::kFind},
    {"Sl", M::kFind},     {"Ss", M::kFind},
}};

} // namespace

// Leading "#" are dropped, then ":" and a closing "#" are required, so at least two characters
// remain and size() - 2 cannot wrap. "#:W2#" becomes "W2", which sets ortNummer_ to 2 and marks
// kStandort.
void Vormerkung::vormerken(std::string_view befehl) {
    while (befehl.starts_with('#')) {
        befehl.remove_prefix(1);
    }
    if (!befehl.starts_with(':') || !befehl.ends_with('#')) {
        return;
    }
    const std::string_view koerper = befehl.substr(1, befehl.size() - 2);
    for (const Regel& r : kRegeln) {
        // Case matters, as "SF" and "Sf" are different commands. No entry is the beginning of
        // another, so the table's order has no effect.
        if (!koerper.starts_with(r.kuerzel)) {
            continue;
        }
        if (r.kuerzel == "W") {
            // ":W1#" to ":W4#" only.
            if (koerper.size() != 2 || koerper[1] < '1' || koerper[1] > '4') {
                return;
            }
            ortNummer_ = koerper[1] - '0';
        }
        marken_ |= r.marken;
        return;
    }
}

// Clears only this mark; the other groups keep theirs for their own turn.
bool Vormerkung::nehmen(Marke m) {
    const bool war = (marken_ & m) != 0;
    marken_ &= ~unsigned{m};
    return war;
}

int Vormerkung::ortNehmen() {
    return std::exchange(ortNummer_, 0);
}

// A failed read returns at once, leaving the marks of the groups after it set for a later call.
bool KundenaenderungenNachlesen(TLX200Form& p) {
    Vormerkung& v = p.Kreuz.vormerkung();
    if (v.nehmen(Vormerkung::kModus)) {
        // A leftover byte could otherwise be taken for the one-character reply to the ACK query.
        PufferLeeren(p.ComPort2);
        const std::optional<std::string> antwort = austauschen(p.ComPort2, "\x06");
        if (!antwort) {
            return false;
        }
        if (const auto modus = alignmentAnzeige(*antwort)) {
            p.AlignmentLabel.setText(*modus);
        }
        // The raw reply is passed on even when it has no display text and the label stays as it
        // was.
        p.Kreuz.gelesen(&Lage::modus, *antwort);
    }
    if (v.nehmen(Vormerkung::kZone) && !ZeitzoneLesen(p)) {
        return false;
    }
    if (v.nehmen(Vormerkung::kStandort)) {
        // 0 means no site was selected, for instance after a mere "St", and OrtNummer keeps its
        // value.
        if (const int ort = v.ortNehmen(); ort != 0) {
            V().OrtNummer = ort;
        }
        if (!StandortLesen(p)) {
            return false;
        }
    }
    if (v.nehmen(Vormerkung::kFind) && !FindParameterLesen(p)) {
        return false;
    }
    return true;
}

} // namespace vantiro
