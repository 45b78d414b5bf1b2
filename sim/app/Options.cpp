/*
 * Turns the simulator's command line into an Options value, and writes the help text from the same
 * table. Each table entry pairs an option's spelling and German help with a small setter that
 * checks the value and stores it in the Options object the table was built for. parseOptions puts
 * in the host's UTC offset first, lets cli::parse work through the arguments, and then checks what
 * no single setter can see: that a connection was chosen. Refused input leaves as an exception, so
 * a caller does not get half-filled options.
 */
#include "sim/app/Options.h"

#include "cli/Values.h"

namespace vantiro::sim {
namespace {

// Shared by the options given in milliseconds. The range runs from 0 to 3600000, which is one
// hour, both ends allowed.
Duration millis(const std::string& v) {
    return std::chrono::milliseconds(cli::integer(v, 0, 3600000));
}

// The telescope's two-digit years (":GC#") name 1992 to 2091 only.
SimTime startUtc(const std::string& v) {
    const std::optional<SimTime> t = parseUtcTime(v);
    // The upper bound is exclusive: 2091-12-31T23:59:59Z passes, 2092-01-01T00:00:00Z does not.
    // Text that cannot be parsed is tested first, so *t is read only when there is a time, and it
    // gets the same message as a year out of range.
    if (!t || *t < utcTime(1992, 1, 1) || *t >= utcTime(2092, 1, 1)) {
        throw cli::BadValue("Zeitpunkt in UTC wie 2027-01-04T19:00:00Z, von 1992 bis 2091");
    }
    return *t;
}

// Claims the one connection mode. Any mode already set is refused, so a second call fails even
// when it asks for the same mode again.
void connection(Options& o, Options::Mode mode) {
    if (o.mode != Options::Mode::None) {
        throw cli::UsageError("nur eine von --pty und --tcp ist möglich");
    }
    o.mode = mode;
}

// The setters hold a reference to `o`, so the table must not be used after that object is gone.
// --pace and --baud write the same field, so whichever setter runs last decides the rate.
// --split-gap and --delay-replies store only their number and switch on neither --split nor
// --delay.
cli::Table table(Options& o) {
    using S = const std::string&;
    return {
        cli::heading("Anschluss (genau einer):"),
        {"--pty", "", false, [&o](S) { connection(o, Options::Mode::Pty); },
         "legt ein Pseudo-Terminal an (roh, 9600 Baud 8N1) und gibt dessen Gerätepfad als "
         "erste Zeile aus, z. B. /dev/pts/5"},
        {"--tcp", "PORT", false,
         [&o](S v) {
             const int port = int(cli::integer(v, 0, 65535));
             // Comes before the port is stored: after --pty this throws and tcpPort keeps its old
             // value.
             connection(o, Options::Mode::Tcp);
             o.tcpPort = port;
         },
         "lauscht auf dem TCP-Port PORT (0: ein freier Port); gibt ADRESSE:PORT als erste "
         "Zeile aus; ein weiterer Client wird abgewiesen, solange einer verbunden ist"},
        {"--listen", "ADRESSE", false,
         [&o](S v) { o.listenAddress = cli::nonEmpty(v, "eine IP-Adresse"); },
         "Adresse für --tcp (Vorgabe 127.0.0.1; 0.0.0.0 öffnet ins Netz)"},
        cli::heading("Protokoll:"),
        {"--log", "DATEI", false, [&o](S v) { o.logFile = cli::nonEmpty(v, "ein Dateiname"); },
         "schreibt jeden empfangenen Befehl mit UTC-Zeit in DATEI (angehängt), in der "
         "Zeilenform des Panel-Protokolls (vantiro --log); eine FIFO oder ein Gerät wird "
         "abgelehnt, der Simulator läuft dann ohne Protokoll"},
        cli::heading("Fehler einspielen:"),
        {"--silent", "", false, [&o](S) { o.faults.silent = true; }, "antwortet auf nichts"},
        {"--garbage", "N", false,
         [&o](S v) { o.faults.garbageBytes = int(cli::integer(v, 0, 1000)); },
         "schickt vor jeder Antwort N zufällige Störbytes"},
        {"--drop-every", "N", false,
         [&o](S v) { o.faults.dropEvery = int(cli::integer(v, 0, 1000)); },
         "verliert jedes N-te Antwortbyte"},
        {"--split", "", false, [&o](S) { o.faults.split = true; },
         "schickt Antworten Byte für Byte mit Pausen (--split-gap)"},
        {"--split-gap", "MS", false, [&o](S v) { o.faults.splitGap = millis(v); },
         "Pause zwischen den Bytes bei --split (Vorgabe 5 ms)"},
        {"--delay", "MS", false, [&o](S v) { o.faults.replyDelay = millis(v); },
         "wartet vor jeder Antwort MS Millisekunden"},
        {"--delay-replies", "N", false,
         [&o](S v) { o.faults.delayedReplies = int(cli::integer(v, 0, 1000000)); },
         "nur die ersten N Antworten je Client warten --delay (0: alle, die Vorgabe)"},
        {"--pace", "", false, [&o](S) { o.faults.baud = 9600; },
         "Leitung mit 9600 Baud nachbilden (10 Bit je Byte, beide Richtungen)"},
        {"--baud", "N", false, [&o](S v) { o.faults.baud = int(cli::integer(v, 50, 1000000)); },
         "wie --pace, aber mit N Baud"},
        {"--latency", "MS", false, [&o](S v) { o.faults.latency = millis(v); },
         "Bedenkzeit des Teleskops je Antwort bei --pace/--baud"},
        cli::heading("Teleskop:"),
        {"--alignment", "A|L|P|G", false,
         [&o](S v) {
             // The length is tested first, so v[0] is read only for a single character. An empty
             // value, "AP" and a lower-case "p" are all refused.
             if (v.size() != 1 || std::string("ALPG").find(v[0]) == std::string::npos) {
                 throw cli::BadValue("A, L, P oder G");
             }
             o.engine.alignment = v[0];
         },
         "Montierung: Alt-Azimut, Land, Polar, deutsche Montierung (Vorgabe P)"},
        {"--slew-rate", "GRAD", false,
         [&o](S v) { o.engine.slewDegPerSec = double(cli::decimal(v, 0.1L, 90.0L)); },
         "Schwenkgeschwindigkeit eines GoTo in Grad je Sekunde (Vorgabe 8)"},
        {"--settle", "MS", false, [&o](S v) { o.engine.settle = millis(v); },
         "Ausschwingzeit nach einem GoTo (Vorgabe 3000 ms)"},
        {"--date-pause", "MS", false, [&o](S v) { o.engine.planetUpdate = millis(v); },
         "Rechenpause nach einem neuen Datum (Vorgabe 4500 ms)"},
        {"--utc-offset", "H", false,
         [&o](S v) { o.engine.utcOffsetHours = double(cli::decimal(v, -24.0L, 24.0L)); },
         "Stunden von Ortszeit bis UTC, wie \":GG#\" (Vorgabe: Zeitzone des Rechners)"},
        {"--utc", "ZEIT", false, [&o](S v) { o.engine.startUtc = startUtc(v); },
         "stellt die Uhr des Teleskops beim Start auf ZEIT in UTC, z. B. 2027-01-04T19:00:00Z "
         "(Sekunden und Z dürfen fehlen); von dort läuft sie mit der echten Zeit weiter "
         "(Vorgabe: die Uhr des Rechners)"},
    };
}

} // namespace

std::string helpText() {
    // Gives the setters something to refer to while the text is built; its values are not printed
    // from here.
    Options o;
    return cli::helpText(
        {"vantiro-sim (--pty | --tcp PORT) [OPTIONEN]",
         "Ein LX200-Teleskop in Software. Es spricht das LX200-Befehlsprotokoll wie ein "
         "klassisches LX200 und bedient je einen Client, bis es mit Strg+C (SIGINT) oder "
         "SIGTERM beendet wird. Jeder neue Client beginnt ohne Antworten seines Vorgängers; wer "
         "keine Antworten mehr liest, verliert sie ab 64 kB (über TCP wird er getrennt).\n\n"
         "Kataloge: Sterne 1-351 und Planeten 901-909 (:LS), Messier 1-110 (:LM),\n"
         "CNGC 1-7840 "
         "(:LC, das ganze NGC nach OpenNGC von Mattia Verga, Lizenz CC BY-SA 4.0).",
         "Eine Option mit Wert lässt sich als \"--tcp 4030\" oder \"--tcp=4030\" schreiben.\n"
         "Exit-Status: 0 nach SIGINT oder SIGTERM, 2 bei einem Fehler im Aufruf, 1 bei einem "
         "anderen Fehler."},
        table(o));
}

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    // Must stand before the parse, so that a --utc-offset on the command line replaces the host's
    // value.
    o.engine.utcOffsetHours = hostUtcOffsetHours();
    o.request = cli::parse(table(o), args);
    if (o.request == cli::Request::Run && o.mode == Options::Mode::None) {
        throw cli::UsageError("--pty oder --tcp PORT angeben");
    }
    return o;
}

} // namespace vantiro::sim
