/*
 * Writes commands, reads replies under two time limits and empties the port's buffers, logging
 * bytes and events on the way. The line state on the port ties the calls together: a time-out sets
 * `abgelaufen`, which shortens later waits on a network link, and `stumm` records whether it
 * brought nothing at all. LaufBeginnen has to open each run of exchanges, since no other function
 * here clears `abgelaufen`. Port errors are logged and then passed on.
 */
#include "link/Kommunikation.h"

#include "link/Protokoll.h"
#include "text/Cp1252.h"
#include "text/Protokollzeile.h"

#include <algorithm>

namespace vantiro {

namespace {

using std::chrono::milliseconds;

// Rounds down, below zero too: 0.9 ms left becomes 0, and a deadline passed by 0.2 ms gives -1.
milliseconds ganzeMs(std::chrono::steady_clock::duration d) {
    return std::chrono::floor<milliseconds>(d);
}

// The port's operation; a port error is logged on its way to the caller.
template <class Operation> auto gemeldet(SerialPort& port, Operation operation) {
    try {
        return operation();
    } catch (const PortError& e) {
        protokoll::ereignis((port.gone() ? text::cp("Port weg: ") : text::cp("Portfehler: ")) +
                            e.what());
        // Rethrows the caught object itself, so a type derived from PortError reaches the caller
        // whole.
        throw;
    }
}

// A read ended at its time-out, `nichts`: without any character.
void zeitueberschritten(Leitungszustand& leitung, milliseconds dauer, bool nichts) {
    leitung.abgelaufen = true;
    // Set anew at each time-out: a reply that broke off midway leaves the line not silent, so the
    // next run gets the long first wait on a network link again.
    leitung.stumm = nichts;
    protokoll::ereignis(text::cp("Zeitüberschreitung nach ") + std::to_string(dauer.count()) +
                        (nichts ? text::cp(" ms, keine Antwort") : " ms, Antwort ohne \"#\""));
}

} // namespace

void LaufBeginnen(SerialPort& port, bool neueVerbindung) {
    Leitungszustand& leitung = port.leitung();
    // Must come before `stumm` is copied below, or a connect would inherit the short wait from a
    // peer that was silent earlier.
    if (neueVerbindung) {
        leitung.stumm = false;
    }
    leitung.abgelaufen = leitung.stumm;
}

bool BefehlSenden(SerialPort& port, std::string_view befehl) {
    if (befehl.empty()) {
        return false;
    }
    const std::size_t gesendet = gemeldet(port, [&] { return port.write(befehl); });
    if (gesendet > 0) {
        // After a short write the log shows the part that went out. The command still counts as
        // sent, so Austausch goes on to read a reply.
        protokoll::befehl(befehl.substr(0, gesendet));
    }
    if (gesendet < befehl.size()) {
        protokoll::ereignis("Schreiben: " + std::to_string(gesendet) + " von " +
                            std::to_string(befehl.size()) + " Bytes gesendet");
    }
    return gesendet > 0;
}

std::string AntwortLesen(SerialPort& port, Antwortfristen fristen, std::size_t laenge) {
    std::string antwort;
    port.replyExpected(laenge);
    const auto beginn = port.now();
    const auto ende = beginn + fristen.gesamt;
    // Over a network the first character may be late by up to the whole deadline.
    milliseconds frist =
        port.isNetwork() && !port.leitung().abgelaufen ? fristen.gesamt : fristen.zeichen;
    bool zeitUeber = false;
    gemeldet(port, [&] {
        while (antwort.size() < kAntwortHoechstlaenge) {
            // Whole milliseconds left; less than one counts as none, so the deadline is never
            // passed.
            const auto rest = ganzeMs(ende - port.now());
            if (rest <= milliseconds::zero()) {
                zeitUeber = true;
                return;
            }
            // The smaller limit wins: with 2500 of 3000 ms gone, the wait is 500 ms and not the
            // usual 1000.
            const auto c = port.readByte(std::min(frist, rest));
            if (!c) {
                zeitUeber = true;
                return;
            }
            // From the second character on the limit per character holds, on a network link too.
            frist = fristen.zeichen;
            antwort += *c;
            if (*c == '#') {
                return;
            }
        }
    });
    const milliseconds dauer = ganzeMs(port.now() - beginn);
    if (!antwort.empty()) {
        protokoll::antwort(antwort, dauer);
    }
    if (zeitUeber) {
        zeitueberschritten(port.leitung(), dauer, antwort.empty());
        return antwort;
    }
    port.leitung().stumm = false;
    // Without a time-out the loop ended at "#" or at the length limit, so `antwort` holds at least
    // one character and back() is valid.
    if (antwort.back() != '#') {
        protokoll::ereignis("Antwort nach " + std::to_string(kAntwortHoechstlaenge) +
                            " Bytes ohne \"#\" abgeschnitten");
    }
    return antwort;
}

std::string ZeichenLesen(SerialPort& port, milliseconds zeitlimit) {
    const auto beginn = port.now();
    // On a network link a one-character reply gets at least 3000 ms, while a longer `zeitlimit`
    // such as 20000 stays as it is. Once a reply of this run has timed out, `zeitlimit` holds
    // alone.
    const milliseconds frist = port.isNetwork() && !port.leitung().abgelaufen
                                   ? std::max(zeitlimit, kAntwortFrist)
                                   : zeitlimit;
    port.replyExpected(1);
    const auto c = gemeldet(port, [&] { return port.readByte(frist); });
    std::string antwort = c ? std::string(1, *c) : std::string{};
    const milliseconds dauer = ganzeMs(port.now() - beginn);
    if (!c) {
        zeitueberschritten(port.leitung(), dauer, true);
        return antwort;
    }
    port.leitung().stumm = false;
    protokoll::antwort(antwort, dauer);
    return antwort;
}

void PufferLeeren(SerialPort& port) {
    if (!protokoll::aktiv()) {
        // Without a log, what is dropped need not be read first.
        gemeldet(port, [&] { port.purge(); });
        return;
    }
    const std::string verworfen = gemeldet(port, [&] { return port.purgeAndReport(); });
    if (verworfen.empty()) {
        return;
    }
    // The start of what was dropped is enough to tell what the line carried.
    constexpr std::size_t kGezeigt = 64;
    protokoll::ereignis("Puffer geleert, verworfen: " +
                        std::string(verworfen.size() >= kEingangsgrenze ? "mindestens " : "") +
                        std::to_string(verworfen.size()) + " Bytes: " +
                        text::escapeBytes(std::string_view(verworfen).substr(0, kGezeigt)) +
                        (verworfen.size() > kGezeigt ? "..." : ""));
}

std::string imBefehl(std::string_view feld) {
    std::string text(feld);
    // The length stays the same: "12#:MS#" becomes "12?:MS?", which can no longer end the command
    // around it.
    std::replace(text.begin(), text.end(), '#', '?');
    return text;
}

} // namespace vantiro
