#include "link/Antwortformen.h"

#include "link/Kommunikation.h"

#include <algorithm>
#include <array>

namespace vantiro {
namespace {

using enum Antwortform;

// One command family: its letters, whether a value follows them, the reply's shape.
struct Zeile {
    std::string_view kuerzel;
    bool mitWert;
    Antwortform form;
};

// The classic LX200's command set (the handbox manual and Meade's serial protocol), and the few
// later commands its common clients send. A value may follow the letters with or without a blank.
constexpr auto kTabelle = std::to_array<Zeile>({
    // Queries: a text ending in "#".
    {"GR", false, Text},
    {"GD", false, Text},
    {"GZ", false, Text},
    {"GA", false, Text},
    {"Gr", false, Text},
    {"Gd", false, Text},
    {"GT", false, Text},
    {"GC", false, Text},
    {"GL", false, Text},
    {"Ga", false, Text},
    {"GS", false, Text},
    {"Gc", false, Text},
    {"GG", false, Text},
    {"Gt", false, Text},
    {"Gg", false, Text},
    {"GM", false, Text},
    {"GN", false, Text},
    {"GO", false, Text},
    {"GP", false, Text},
    {"Gy", false, Text},
    {"Gq", false, Text},
    {"Gh", false, Text},
    {"Go", false, Text},
    {"Gb", false, Text},
    {"Gf", false, Text},
    {"Gl", false, Text},
    {"Gs", false, Text},
    {"GF", false, Text},
    // Goto progress, sync, object information, field operation.
    {"D", false, Text},
    {"CM", false, Text},
    {"LI", false, Text},
    {"Lf", false, Text},
    // Sets: "1" taken, "0" refused.
    {"Sr", true, Zeichen},
    {"Sd", true, Zeichen},
    {"St", true, Zeichen},
    {"Sg", true, Zeichen},
    {"SM", true, Zeichen},
    {"SN", true, Zeichen},
    {"SO", true, Zeichen},
    {"SP", true, Zeichen},
    {"SL", true, Zeichen},
    {"SG", true, Zeichen},
    {"SS", true, Zeichen},
    {"Sy", true, Zeichen},
    {"Sh", true, Zeichen},
    {"So", true, Zeichen},
    {"Sa", true, Zeichen},
    {"Sz", true, Zeichen},
    {"Sw", true, Zeichen},
    {"ST", true, Zeichen},
    {"Sb", true, Zeichen},
    {"Sf", true, Zeichen},
    {"Sl", true, Zeichen},
    {"Ss", true, Zeichen},
    {"SF", true, Zeichen},
    // Object and star library: "1" chosen, "0" not there. Goto to the alt-azimuth target: "0".
    {"Lo", true, Zeichen},
    {"Ls", true, Zeichen},
    {"MA", false, Zeichen},
    // The mixed ones.
    {"MS", false, Goto},
    {"SC", true, Datum},
    {"P", false, Genauigkeit},
    // No reply: motion, halt, rates, guiding pulses.
    {"Mn", false, Keine},
    {"Ms", false, Keine},
    {"Me", false, Keine},
    {"Mw", false, Keine},
    {"Mg", true, Keine},
    {"Q", false, Keine},
    {"Qn", false, Keine},
    {"Qs", false, Keine},
    {"Qe", false, Keine},
    {"Qw", false, Keine},
    {"RS", false, Keine},
    {"RM", false, Keine},
    {"RC", false, Keine},
    {"RG", false, Keine},
    // No reply: focuser, reticle, site choice, precision and clock format toggles.
    {"F+", false, Keine},
    {"F-", false, Keine},
    {"FQ", false, Keine},
    {"FF", false, Keine},
    {"FS", false, Keine},
    {"B0", false, Keine},
    {"B1", false, Keine},
    {"B2", false, Keine},
    {"B3", false, Keine},
    {"B+", false, Keine},
    {"B-", false, Keine},
    {"W1", false, Keine},
    {"W2", false, Keine},
    {"W3", false, Keine},
    {"W4", false, Keine},
    {"U", false, Keine},
    {"H", false, Keine},
    // No reply: selections, the find search, the quality step.
    {"LS", true, Keine},
    {"LM", true, Keine},
    {"LC", true, Keine},
    {"LF", false, Keine},
    {"LN", false, Keine},
    {"LB", false, Keine},
    {"Sq", false, Keine},
    // No reply: alignment mode, tracking frequency, park and home (16" models).
    {"AA", false, Keine},
    {"AL", false, Keine},
    {"AP", false, Keine},
    {"TQ", false, Keine},
    {"TM", false, Keine},
    {"T+", false, Keine},
    {"T-", false, Keine},
    {"TL", false, Keine},
    {"hP", false, Keine},
    {"hS", false, Keine},
    {"hF", false, Keine},
});

// The text replies whose length is fixed, "#" included: in high and in low precision (the same
// where the precision does not change them).
struct Laenge {
    std::string_view kuerzel;
    std::size_t hoch;
    std::size_t niedrig;
};

constexpr auto kLaengen = std::to_array<Laenge>({
    {"GR", 9, 8}, {"Gr", 9, 8},   {"GD", 10, 7},  {"Gd", 10, 7}, {"GZ", 10, 7}, {"GA", 10, 7},
    {"GT", 5, 5}, {"GC", 9, 9},   {"GL", 9, 9},   {"GS", 9, 9},  {"GG", 4, 4},  {"Gt", 7, 7},
    {"Gg", 7, 7}, {"GM", 4, 4},   {"GN", 4, 4},   {"GO", 4, 4},  {"GP", 4, 4},  {"Gy", 6, 6},
    {"Gq", 3, 3}, {"Gh", 4, 4},   {"Gb", 6, 6},   {"Gf", 6, 6},  {"Gl", 5, 5},  {"Gs", 5, 5},
    {"GF", 4, 4}, {"LI", 33, 33}, {"CM", 33, 33}, {"D", 33, 33},
});

// The texts that follow a goto's refusal digit and a date's "1": 32 characters and "#".
constexpr std::size_t kMeldungslaenge = 33;

std::string_view koerperVon(std::string_view befehl) {
    if (befehl.starts_with("#:")) {
        befehl.remove_prefix(1);
    }
    if (befehl.size() < 3 || befehl.front() != ':' || befehl.back() != '#') {
        return {};
    }
    return befehl.substr(1, befehl.size() - 2);
}

} // namespace

std::size_t textlaengeVon(std::string_view befehl, std::optional<bool> hoheGenauigkeit) {
    const std::string_view koerper = koerperVon(befehl);
    for (const Laenge& l : kLaengen) {
        if (koerper == l.kuerzel) {
            if (l.hoch == l.niedrig) {
                return l.hoch;
            }
            return !hoheGenauigkeit ? 0 : *hoheGenauigkeit ? l.hoch : l.niedrig;
        }
    }
    return 0;
}

std::optional<Antwortform> antwortformVon(std::string_view befehl) {
    if (befehl.size() == 1 && befehl.front() == kAck) {
        return Zeichen;
    }
    if (befehl.starts_with("#:")) {
        befehl.remove_prefix(1); // the "#" that ends what the telescope may hold incomplete
    }
    if (befehl.size() < 3 || befehl.front() != ':' || befehl.back() != '#') {
        return std::nullopt;
    }
    const std::string_view koerper = befehl.substr(1, befehl.size() - 2);
    // The longest family that fits: ":Q#" is not ":Qn#", ":LS1#" is not ":Ls1#".
    const Zeile* gefunden = nullptr;
    for (const Zeile& z : kTabelle) {
        const bool passt = z.mitWert ? koerper.starts_with(z.kuerzel) : koerper == z.kuerzel;
        if (passt && (!gefunden || z.kuerzel.size() > gefunden->kuerzel.size())) {
            gefunden = &z;
        }
    }
    if (!gefunden) {
        return std::nullopt;
    }
    return gefunden->form;
}

const char* formName(Antwortform form) {
    switch (form) {
    case Keine:
        return "keine";
    case Zeichen:
        return "ein Zeichen";
    case Text:
        return "Text mit #";
    case Goto:
        return "Goto";
    case Datum:
        return "Datum";
    case Genauigkeit:
        return "Genauigkeit";
    }
    return "?";
}

std::string AntwortNachFormLesen(SerialPort& port, Antwortform form,
                                 const std::function<void(std::string_view)>& teil,
                                 std::size_t textlaenge) {
    const auto weiter = [&](std::string stueck) {
        if (teil && !stueck.empty()) {
            teil(stueck);
        }
        return stueck;
    };
    const auto zeichen = [&] { return weiter(ZeichenLesen(port)); };
    const auto text = [&](Antwortfristen fristen, std::size_t laenge) {
        return weiter(AntwortLesen(port, fristen, laenge));
    };
    switch (form) {
    case Keine:
        return {};
    case Zeichen:
        return zeichen();
    case Text:
        return text(kGewoehnlicheAntwort, textlaenge);
    case Goto: {
        // "0" slews; another digit refuses with its reason as a text.
        std::string antwort = zeichen();
        if (antwort.size() == 1 && antwort != "0" && antwort[0] >= '1' && antwort[0] <= '9') {
            antwort += text(kGewoehnlicheAntwort, kMeldungslaenge);
        }
        return antwort;
    }
    case Datum: {
        // "1", a text at once, and a second one once the planets are computed anew. A first
        // character that is neither "0" nor "1" begins the first text: a telescope left out a "1"
        // (of this command or of one before, whose read took this one's), and the texts are read
        // all the same, so that none is left on the line for the next exchange.
        std::string antwort = zeichen();
        if (antwort.size() == 1 && antwort != "0") {
            antwort += text(kDatumwechselAntwort, kMeldungslaenge);
            if (antwort.ends_with('#')) {
                antwort += text(kDatumwechselAntwort, kMeldungslaenge);
            }
        }
        return antwort;
    }
    case Genauigkeit: {
        std::string antwort = zeichen();
        const std::size_t laenge = antwort == "H"   ? std::string_view("HIGH PRECISION").size()
                                   : antwort == "L" ? std::string_view("LOW PRECISION").size()
                                                    : 0;
        while (antwort.size() < laenge) {
            const std::string c = weiter(ZeichenLesen(port));
            if (c.empty()) {
                break;
            }
            antwort += c;
        }
        return antwort;
    }
    }
    return {};
}

bool antwortVollstaendig(Antwortform form, std::string_view a) {
    const auto text = [](std::string_view t) { return !t.empty() && t.back() == '#'; };
    switch (form) {
    case Keine:
        return true;
    case Zeichen:
        return a.size() == 1;
    case Text:
        return text(a);
    case Goto:
        return a == "0" || (a.size() > 1 && text(a));
    case Datum:
        return a == "0" || (a.size() > 2 && text(a) && a.find('#') != a.size() - 1);
    case Genauigkeit:
        return a == "HIGH PRECISION" || a == "LOW PRECISION";
    }
    return false;
}

std::size_t NachlaufVerwerfen(SerialPort& port) {
    const auto ende = port.now() + kAntwortFrist;
    std::size_t verworfen = 0;
    while (verworfen < kAntwortHoechstlaenge) {
        const auto rest = std::chrono::floor<std::chrono::milliseconds>(ende - port.now());
        if (rest <= std::chrono::milliseconds::zero() ||
            !port.readByte(std::min(kZeichenZeitlimit, rest))) {
            break;
        }
        ++verworfen;
    }
    return verworfen;
}

} // namespace vantiro
