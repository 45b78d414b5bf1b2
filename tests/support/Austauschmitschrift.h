#pragma once
// Whether the panel reads each reply by its command's shape: a port passed through that notes,
// for every command written, what the reader took after it, and the check of those notes against
// the table of reply shapes (link/Antwortformen.h). Every handler test runs on it
// (tests/support/ProgrammFixture.h), so every command the panel writes in them is checked.

#include "link/Antwortformen.h"
#include "link/SerialPort.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro::testing {

// One command and what was read after it, until the next write, purge or close.
struct Mitschrift {
    std::string befehl;
    bool pruefen = true;    // false: a command of the user's, or one that went out in part
    std::string gelesen;    // the bytes the reader took
    int lesungen = 0;       // reads asked for, with or without a byte
    bool zeitUeber = false; // a read ended without a byte (its time-out, or a port error)
    bool geleert = false;   // the port's input was purged (or it closed) before the next write
};

class MitschreibenderPort : public PortHuelle {
public:
    // `ausgenommen`: commands whose reply is not the table's to tell (the user's own).
    MitschreibenderPort(SerialPort& port, std::function<bool(std::string_view)> ausgenommen)
        : PortHuelle(port), ausgenommen_(std::move(ausgenommen)) {}

    void close() override {
        schliessen();
        port_.close();
    }
    void purge() override {
        schliessen();
        port_.purge();
    }
    std::string purgeAndReport() override {
        schliessen();
        return port_.purgeAndReport();
    }
    std::size_t write(std::string_view bytes) override {
        const std::size_t n = port_.write(bytes);
        if (n > 0) {
            Mitschrift m;
            m.befehl = std::string(bytes);
            m.pruefen = n == bytes.size() && !ausgenommen_(bytes);
            mitschrift.push_back(std::move(m));
            offen_ = true;
        }
        return n;
    }
    std::optional<char> readByte(std::chrono::milliseconds timeout) override {
        std::optional<char> c;
        try {
            c = port_.readByte(timeout);
        } catch (...) {
            if (offen_) {
                mitschrift.back().zeitUeber = true;
            }
            throw;
        }
        if (offen_) {
            Mitschrift& m = mitschrift.back();
            ++m.lesungen;
            if (c) {
                m.gelesen += *c;
            } else {
                m.zeitUeber = true;
            }
        }
        return c;
    }

    std::vector<Mitschrift> mitschrift;

private:
    void schliessen() {
        if (offen_) {
            mitschrift.back().geleert = true;
        }
        offen_ = false;
    }

    std::function<bool(std::string_view)> ausgenommen_;
    bool offen_ = false; // reads belong to the last command written
};

// Where a reply of `form` that starts at `bei` ends in `text`; nullopt when it is not whole.
inline std::optional<std::size_t> formEnde(Antwortform form, std::string_view text,
                                           std::size_t bei) {
    const auto textEnde = [&](std::size_t ab) -> std::optional<std::size_t> {
        const std::size_t raute = text.find('#', ab);
        return raute == std::string_view::npos ? std::nullopt : std::optional(raute + 1);
    };
    if (form == Antwortform::Keine) {
        return bei;
    }
    if (bei >= text.size()) {
        return std::nullopt;
    }
    const char c = text[bei];
    switch (form) {
    case Antwortform::Keine:
    case Antwortform::Zeichen:
        return bei + 1;
    case Antwortform::Text:
        return textEnde(bei);
    case Antwortform::Goto:
        return c >= '1' && c <= '9' ? textEnde(bei + 1) : std::optional(bei + 1);
    case Antwortform::Datum: {
        if (c == '0') {
            return bei + 1;
        }
        // "1" and two texts; any other character begins the first text (a "1" went missing).
        const auto erster = textEnde(bei + 1);
        return erster ? textEnde(*erster) : std::nullopt;
    }
    case Antwortform::Genauigkeit: {
        const std::size_t laenge = c == 'H' ? 14 : c == 'L' ? 13 : 1;
        return bei + laenge <= text.size() ? std::optional(bei + laenge) : std::nullopt;
    }
    }
    return std::nullopt;
}

// What does not fit the table, one text per fault. Commands written one after another without a
// read between them (the date and time) are answered in their order, so their replies are taken
// together after the last of them.
inline std::vector<std::string> formFehler(const std::vector<Mitschrift>& mitschrift) {
    std::vector<std::string> fehler;
    std::size_t anfang = 0;
    for (std::size_t i = 0; i < mitschrift.size(); ++i) {
        const Mitschrift& letzter = mitschrift[i];
        if (letzter.lesungen == 0 && !letzter.geleert && i + 1 < mitschrift.size()) {
            continue; // perhaps one of several written before their replies are read
        }
        std::vector<Antwortform> formen;
        bool pruefen = true;
        std::string befehle;
        for (std::size_t k = anfang; k <= i; ++k) {
            befehle += (k > anfang ? " " : "") + mitschrift[k].befehl;
            pruefen = pruefen && mitschrift[k].pruefen;
            if (!mitschrift[k].pruefen) {
                continue;
            }
            const auto form = antwortformVon(mitschrift[k].befehl);
            if (!form) {
                fehler.push_back(mitschrift[k].befehl + ": keine Antwortform in der Tabelle");
                pruefen = false;
                continue;
            }
            formen.push_back(*form);
        }
        anfang = i + 1;
        if (!pruefen) {
            continue;
        }
        std::optional<std::size_t> bei = 0;
        for (Antwortform form : formen) {
            bei = bei ? formEnde(form, letzter.gelesen, *bei) : std::nullopt;
        }
        const bool keine = bei && *bei == 0 &&
                           std::all_of(formen.begin(), formen.end(),
                                       [](auto f) { return f == Antwortform::Keine; });
        if (keine && letzter.lesungen > 0) {
            fehler.push_back(befehle + ": gelesen, obwohl keine Antwort kommt");
        } else if (letzter.zeitUeber) {
            continue; // cut short by a time-out: what was read says nothing of the shape
        } else if (!bei) {
            fehler.push_back(befehle + ": Antwort nicht ganz gelesen (\"" + letzter.gelesen +
                             "\")");
        } else if (*bei != letzter.gelesen.size()) {
            fehler.push_back(befehle + ": über die Antwort hinaus gelesen (\"" + letzter.gelesen +
                             "\")");
        }
    }
    return fehler;
}

} // namespace vantiro::testing
