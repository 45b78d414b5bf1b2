#include "control/Nachlesen.h"

#include "app/VANTIRODEF.h"
#include "control/Antworttexte.h"
#include "control/Austauschen.h"
#include "control/FindParameter.h"
#include "control/Verbindung.h"
#include "link/Kommunikation.h"
#include "panel/MainUnit.h"

#include <array>
#include <optional>
#include <string>

namespace vantiro {
namespace {

enum Marke : unsigned { kModus = 1, kZone = 2, kStandort = 4, kFind = 8 };

struct Vormerkung {
    unsigned marken = 0;
    int ortNummer = 0; // a client's site choice, 1 to 4; 0: none
};

Vormerkung& vormerkung() {
    static Vormerkung v;
    return v;
}

struct Regel {
    std::string_view kuerzel; // the command's letters after ":"
    unsigned marken;
};

// The sets whose values the connect reads. A date or time changes the zone's meaning on some
// models, and the connect reads the zone with them.
constexpr std::array<Regel, 22> kRegeln = {{
    {"SG", kZone},     {"SC", kZone},     {"SL", kZone},     {"St", kStandort}, {"Sg", kStandort},
    {"SM", kStandort}, {"SN", kStandort}, {"SO", kStandort}, {"SP", kStandort}, {"W", kStandort},
    {"AL", kModus},    {"AP", kModus},    {"AA", kModus},    {"Sy", kFind},     {"Sq", kFind},
    {"Sh", kFind},     {"So", kFind},     {"SF", kFind},     {"Sf", kFind},     {"Sb", kFind},
    {"Sl", kFind},     {"Ss", kFind},
}};

} // namespace

void KundenbefehlVormerken(std::string_view befehl) {
    if (!befehl.starts_with(':') || !befehl.ends_with('#')) {
        return;
    }
    const std::string_view koerper = befehl.substr(1, befehl.size() - 2);
    for (const Regel& r : kRegeln) {
        if (!koerper.starts_with(r.kuerzel)) {
            continue;
        }
        if (r.kuerzel == "W") {
            // ":W1#" to ":W4#" only.
            if (koerper.size() != 2 || koerper[1] < '1' || koerper[1] > '4') {
                return;
            }
            vormerkung().ortNummer = koerper[1] - '0';
        }
        vormerkung().marken |= r.marken;
        return;
    }
}

bool NachlesenOffen() {
    return vormerkung().marken != 0;
}

bool KundenaenderungenNachlesen(TLX200Form& p) {
    Vormerkung& v = vormerkung();
    if (v.marken & kModus) {
        v.marken &= ~unsigned{kModus};
        PufferLeeren(p.ComPort2);
        const std::optional<std::string> antwort = austauschen(p.ComPort2, "\x06");
        if (!antwort) {
            return false;
        }
        if (const auto modus = alignmentAnzeige(*antwort)) {
            p.AlignmentLabel.setText(*modus);
        }
    }
    if (v.marken & kZone) {
        v.marken &= ~unsigned{kZone};
        if (!ZeitzoneLesen(p)) {
            return false;
        }
    }
    if (v.marken & kStandort) {
        v.marken &= ~unsigned{kStandort};
        if (v.ortNummer != 0) {
            V().OrtNummer = v.ortNummer;
            v.ortNummer = 0;
        }
        if (!StandortLesen(p)) {
            return false;
        }
    }
    if (v.marken & kFind) {
        v.marken &= ~unsigned{kFind};
        if (!FindParameterLesen(p)) {
            return false;
        }
    }
    return true;
}

void NachlesenVergessen() {
    vormerkung() = Vormerkung{};
}

} // namespace vantiro
