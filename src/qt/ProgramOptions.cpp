#include "qt/ProgramOptions.h"

namespace vantiro::qt {

const char* programUsage() {
    return R"(Aufruf: vantiro [--simulator] [--port NAME]... [--connect] [--log DATEI] [--help]

Das Steuerpanel für LX200-Teleskope. Einstellungen (Vantiro.ini) und Bahnelemente
(Bahnelem.dat) liegen im Arbeitsverzeichnis, aus dem es gestartet wird.

  --simulator   bietet das simulierte Teleskop als Port "Simulator" an
  --port NAME   stellt NAME an den Anfang der Portliste und wählt ihn aus, so dass
                "Verbindung" > "aufbauen" ihn benutzt; NAME ist ein Gerätepfad wie
                /dev/ttyUSB0 oder /dev/pts/5, ein Name der Portliste oder die
                Netzwerkadresse eines WLAN- oder Ethernet-Seriell-Adapters als
                RECHNER:PORT (auch tcp://RECHNER:PORT, IPv6 in Klammern), z. B.
                teleskop.local:4030 oder 192.168.4.1:9999. Mehrfach möglich: die
                Namen stehen in dieser Reihenfolge vorn, der erste ist gewählt. Ein
                Port, den es nicht gibt, meldet seinen Fehler beim Verbindungsaufbau.
  --connect     baut die Verbindung gleich nach dem Start auf, wie "aufbauen" (mit
                --simulator und ohne --port zum "Simulator")
  --log DATEI   schreibt jeden Austausch mit dem Teleskop und jedes Ereignis der
                Verbindung mit UTC-Zeit in DATEI (angehängt; ab 4 MB wird sie zu
                DATEI.1 und beginnt neu)
  --help        zeigt diesen Text

Strg+C und SIGTERM schließen das Panel wie sein Schließfeld: die Einstellungen werden
geschrieben, und ein scharfgeschalteter Auto-Stop läuft.
)";
}

std::optional<ProgramOptions> parseProgramOptions(const std::vector<std::string>& args,
                                                  std::string& error) {
    ProgramOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--simulator") {
            o.simulator = true;
        } else if (a == "--connect") {
            o.connect = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--port") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--port braucht einen Portnamen, z. B. --port /dev/ttyUSB0";
                return std::nullopt;
            }
            o.ports.push_back(args[++i]);
        } else if (a == "--log") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--log braucht einen Dateinamen, z. B. --log vantiro.log";
                return std::nullopt;
            }
            o.logFile = args[++i];
        } else if (a.rfind("--log=", 0) == 0 && a.size() > 6) {
            o.logFile = a.substr(6);
        } else if (a.rfind("--port=", 0) == 0 && a.size() > 7) {
            o.ports.push_back(a.substr(7));
        } else {
            error = "unbekannte Option " + a;
            return std::nullopt;
        }
    }
    return o;
}

} // namespace vantiro::qt
