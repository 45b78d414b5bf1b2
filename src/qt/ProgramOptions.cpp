/*
 * Turns the program's arguments into a ProgramOptions and builds the help text, both from one
 * option table, so that the two cannot drift apart. Each table row pairs an option's text with a
 * handler that writes into the options object the table was built for. Parsing runs the handlers
 * over a fresh object and returns it filled; the help builds the same table over a throwaway
 * object. Values are checked as they are read, so a bad one is reported as a mistake in the call
 * before anything uses it.
 */
#include "qt/ProgramOptions.h"

#include "cli/Values.h"
#include "qt/QtTcpPort.h"

namespace vantiro::qt {

namespace {

// The address of a door: that of --share.
std::string teilAdresse(const std::string& v) {
    // Only the form is checked here and the parsed result is dropped: an accepted text comes back
    // unchanged. "4030" stays "4030", with no default address filled in, so whoever opens the door
    // has to parse it again.
    if (!parseShareAddress(v)) {
        throw cli::BadValue("[ADRESSE:]PORT mit einer IP-Adresse dieses Rechners und einem "
                            "Port 1-65535, z. B. 4030 oder 0.0.0.0:4030");
    }
    return v;
}

} // namespace

cli::Table programOptionTable(ProgramOptions& o) {
    // The handlers hold a reference to `o`, so the table must not be used after `o` is gone. A
    // switch without a value ignores its argument and sets a flag; the others store their text.
    cli::Table t = {
        {"--simulator", "", false, [&o](const std::string&) { o.simulator = true; },
         "bietet das simulierte Teleskop als Port \"Simulator\" an"},
        {"--port", "NAME", true,
         [&o](const std::string& v) {
             // Appends where the other options assign: "--port a --port b" gives {a, b}, and the
             // order matters because the first name is the one selected.
             o.ports.push_back(cli::nonEmpty(v, "ein Portname, z. B. /dev/ttyUSB0"));
         },
         "stellt NAME an den Anfang der Portliste und wählt ihn aus, so dass \"Verbindung\" > "
         "\"aufbauen\" ihn benutzt; NAME ist ein Gerätepfad wie /dev/ttyUSB0 oder /dev/pts/5, "
         "ein Name der Portliste oder die Netzwerkadresse eines WLAN- oder "
         "Ethernet-Seriell-Adapters als RECHNER:PORT (auch tcp://RECHNER:PORT, IPv6 in "
         "Klammern), z. B. teleskop.local:4030 oder 192.168.4.1:9999. Mehrfach möglich: die "
         "Namen stehen in dieser Reihenfolge vorn, der erste ist gewählt. Ein Port, den es "
         "nicht gibt, meldet seinen Fehler beim Verbindungsaufbau."},
        {"--connect", "", false, [&o](const std::string&) { o.connect = true; },
         "baut die Verbindung gleich nach dem Start auf, wie \"aufbauen\" (mit --simulator und "
         "ohne --port zum \"Simulator\")"},
        {"--log", "DATEI", false,
         [&o](const std::string& v) { o.logFile = cli::nonEmpty(v, "ein Dateiname"); },
         "schreibt jeden Austausch mit dem Teleskop und jedes Ereignis der Verbindung mit UTC-Zeit "
         "in DATEI (angehängt; ab 4 MB wird sie zu DATEI.1 und beginnt neu)"},
        {"--night", "", false, [&o](const std::string&) { o.night = true; },
         "zeigt das Panel und alle Formulare in gedämpftem Rot auf Schwarz, damit die Augen "
         "dunkeladaptiert bleiben; F9 schaltet im Betrieb um"},
        {"--share", "[ADRESSE:]PORT", false,
         [&o](const std::string& v) { o.share = teilAdresse(v); },
         "teilt die Verbindung zum Teleskop: andere Programme (z. B. KStars über INDI) "
         "sprechen LX200 über TCP auf ADRESSE:PORT (Vorgabe 127.0.0.1), solange die "
         "Verbindung steht"},
        {"--stellarium", "[ADRESSE:]PORT", false,
         [&o](const std::string& v) { o.stellarium = teilAdresse(v); },
         "bietet das Teleskop Stellarium in dessen eigenem Protokoll auf ADRESSE:PORT an "
         "(Vorgabe 127.0.0.1; üblich ist 10001), solange die Verbindung steht: in Stellarium "
         "\"Externe Software oder entfernter Rechner\" mit Äquinoktium J2000 wählen. "
         "Stellarium sieht die Position jedes Takts und schickt GoTos; neben --share möglich"},
        {"--alpaca", "[ADRESSE:]PORT", false,
         [&o](const std::string& v) { o.alpaca = teilAdresse(v); },
         "bietet das Teleskop als ASCOM-Alpaca-Gerät an (Telescope 0, mit Alpaca-Suche über "
         "UDP-Port 32227): N.I.N.A., Cartes du Ciel oder SkySafari steuern es über HTTP auf "
         "ADRESSE:PORT (Vorgabe 127.0.0.1; üblich ist Port 11111), solange das Panel läuft"},
    };
    // The folder options, --dir and --user-dir, are added by the shared helper and write to
    // o.folder; the names passed are the files the folder holds.
    cli::addFolderOptions(t, o.folder, "Vantiro.ini und Bahnelem.dat");
    return t;
}

ProgramOptions parseProgramOptions(const std::vector<std::string>& args) {
    ProgramOptions o;
    // The table is a temporary that ends with this statement, so no handler still refers to the
    // local `o` when it is returned. If parsing throws, the half-filled options are lost with it.
    o.request = cli::parse(programOptionTable(o), args);
    return o;
}

std::string programUsage() {
    // Needed only because the table binds to an options object; its values are not read.
    ProgramOptions o;
    return cli::helpText(
        {"vantiro [OPTIONEN]",
         "Das Steuerpanel für LX200-Teleskope. Einstellungen (Vantiro.ini) und Bahnelemente "
         "(Bahnelem.dat) liegen im Arbeitsverzeichnis, aus dem es gestartet wird, sonst im "
         "Ordner von --dir oder --user-dir. Der Menüeintrag startet \"vantiro --user-dir\"; "
         "Kometen dorthin bringt \"vantiro-elements import CometEls.txt --user-dir\".",
         "Eine Option mit Wert lässt sich als \"--port NAME\" oder \"--port=NAME\" "
         "schreiben. Qt nimmt seine eigenen Optionen (-platform, -style, ...) vorher heraus.\n"
         "Strg+C und SIGTERM schließen das Panel wie sein Schließfeld: die Einstellungen "
         "werden geschrieben, und ein scharfgeschalteter Auto-Stop läuft.\n"
         "Exit-Status: 0 nach dem Schließen, 1 wenn der Start scheitert, 2 bei einem Fehler "
         "im Aufruf."},
        programOptionTable(o));
}

} // namespace vantiro::qt
