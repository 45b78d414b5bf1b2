#include "sim/app/Options.h"

#include <charconv>

namespace vantiro::sim {
namespace {

std::optional<long> parseNumber(const std::string& text, long min, long max) {
    long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) {
        return std::nullopt;
    }
    return v;
}

std::optional<double> parseDecimal(const std::string& text, double min, double max) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !(v >= min && v <= max)) {
        return std::nullopt;
    }
    return v;
}

} // namespace

std::string helpText() {
    return R"(Aufruf: vantiro-sim (--pty | --tcp PORT) [Optionen]

Ein LX200-Teleskop in Software. Es spricht das LX200-Befehlsprotokoll wie ein klassisches
LX200 und bedient je einen Client, bis es mit Strg+C (SIGINT) oder SIGTERM beendet wird.
Jeder neue Client beginnt ohne Antworten seines Vorgängers; wer keine Antworten mehr liest,
verliert sie ab 64 kB (über TCP wird er getrennt).

Kataloge: Sterne 1-351 und Planeten 901-909 (:LS), Messier 1-110 (:LM), CNGC 1-7840 (:LC,
das ganze NGC nach OpenNGC von Mattia Verga, Lizenz CC BY-SA 4.0).

Anschluss (genau einer):
  --pty              legt ein Pseudo-Terminal an (roh, 9600 Baud 8N1) und gibt dessen
                     Gerätepfad als erste Zeile aus, z. B. /dev/pts/5
  --tcp PORT         lauscht auf dem TCP-Port PORT (0: ein freier Port); gibt ADRESSE:PORT
                     als erste Zeile aus; ein weiterer Client wird abgewiesen, solange einer
                     verbunden ist
  --listen ADRESSE   Adresse für --tcp (Vorgabe 127.0.0.1; 0.0.0.0 öffnet ins Netz)

Protokoll:
  --log DATEI        schreibt jeden empfangenen Befehl mit UTC-Zeit in DATEI (angehängt),
                     in der Zeilenform des Panel-Protokolls (vantiro --log)

Fehler einspielen:
  --silent           antwortet auf nichts
  --garbage N        schickt vor jeder Antwort N zufällige Störbytes
  --drop-every N     verliert jedes N-te Antwortbyte
  --split            schickt Antworten Byte für Byte mit Pausen (--split-gap)
  --split-gap MS     Pause zwischen den Bytes bei --split (Vorgabe 5 ms)
  --delay MS         wartet vor jeder Antwort MS Millisekunden
  --pace             Leitung mit 9600 Baud nachbilden (10 Bit je Byte, beide Richtungen)
  --baud N           wie --pace, aber mit N Baud
  --latency MS       Bedenkzeit des Teleskops je Antwort bei --pace/--baud

Teleskop:
  --alignment A|L|P|G  Montierung: Alt-Azimut, Land, Polar, deutsche Montierung (Vorgabe P)
  --slew-rate GRAD   Schwenkgeschwindigkeit eines GoTo in Grad je Sekunde (Vorgabe 8)
  --settle MS        Ausschwingzeit nach einem GoTo (Vorgabe 3000 ms)
  --date-pause MS    Rechenpause nach einem neuen Datum (Vorgabe 4500 ms)
  --utc-offset H     Stunden von Ortszeit bis UTC, wie ":GG#" (Vorgabe: Zeitzone des Rechners)

  --help             zeigt diese Hilfe
)";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    o.engine.utcOffsetHours = hostUtcOffsetHours();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = "Option " + a + " braucht einen Wert";
                return nullptr;
            }
            return &args[++i];
        };
        auto number = [&](long min, long max) -> std::optional<long> {
            const std::string* v = value();
            if (!v) {
                return std::nullopt;
            }
            auto n = parseNumber(*v, min, max);
            if (!n) {
                error = "Ungültiger Wert für " + a + ": " + *v;
            }
            return n;
        };
        auto millis = [&]() -> std::optional<Duration> {
            auto n = number(0, 3600000);
            if (!n) {
                return std::nullopt;
            }
            return std::chrono::milliseconds(*n);
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--pty" || a == "--tcp") {
            if (o.mode != Options::Mode::None) {
                error = "Nur einer von --pty und --tcp ist möglich";
                return std::nullopt;
            }
            o.mode = a == "--pty" ? Options::Mode::Pty : Options::Mode::Tcp;
            if (a == "--tcp") {
                auto n = number(0, 65535);
                if (!n) {
                    return std::nullopt;
                }
                o.tcpPort = int(*n);
            }
        } else if (a == "--listen" || a == "--log") {
            const std::string* v = value();
            if (!v) {
                return std::nullopt;
            }
            (a == "--listen" ? o.listenAddress : o.logFile) = *v;
        } else if (a == "--silent") {
            o.faults.silent = true;
        } else if (a == "--split") {
            o.faults.split = true;
        } else if (a == "--pace") {
            o.faults.baud = 9600;
        } else if (a == "--garbage" || a == "--drop-every" || a == "--baud") {
            auto n = number(a == "--baud" ? 50 : 0, a == "--baud" ? 1000000 : 1000);
            if (!n) {
                return std::nullopt;
            }
            (a == "--garbage"      ? o.faults.garbageBytes
             : a == "--drop-every" ? o.faults.dropEvery
                                   : o.faults.baud) = int(*n);
        } else if (a == "--split-gap" || a == "--delay" || a == "--latency" || a == "--settle" ||
                   a == "--date-pause") {
            auto d = millis();
            if (!d) {
                return std::nullopt;
            }
            (a == "--split-gap" ? o.faults.splitGap
             : a == "--delay"   ? o.faults.replyDelay
             : a == "--latency" ? o.faults.latency
             : a == "--settle"  ? o.engine.settle
                                : o.engine.planetUpdate) = *d;
        } else if (a == "--alignment") {
            const std::string* v = value();
            if (!v) {
                return std::nullopt;
            }
            if (v->size() != 1 || std::string("ALPG").find((*v)[0]) == std::string::npos) {
                error = "--alignment erwartet A, L, P oder G";
                return std::nullopt;
            }
            o.engine.alignment = (*v)[0];
        } else if (a == "--slew-rate" || a == "--utc-offset") {
            const std::string* v = value();
            if (!v) {
                return std::nullopt;
            }
            bool slew = a == "--slew-rate";
            auto d = slew ? parseDecimal(*v, 0.1, 90.0) : parseDecimal(*v, -24.0, 24.0);
            if (!d) {
                error = "Ungültiger Wert für " + a + ": " + *v;
                return std::nullopt;
            }
            (slew ? o.engine.slewDegPerSec : o.engine.utcOffsetHours) = *d;
        } else {
            error = "Unbekannte Option: " + a + " (--help zeigt alle)";
            return std::nullopt;
        }
    }
    if (!o.help && o.mode == Options::Mode::None) {
        error = "Bitte --pty oder --tcp PORT angeben (--help zeigt alle Optionen)";
        return std::nullopt;
    }
    return o;
}

} // namespace vantiro::sim
