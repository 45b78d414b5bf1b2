#include "qt/ProgramOptions.h"

namespace vantiro::qt {

const char* programUsage() {
    return R"(Aufruf: vantiro [--simulator] [--port NAME]... [--connect] [--share [ADRESSE:]PORT] [--help]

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
  --share [ADRESSE:]PORT
                teilt die offene Verbindung mit anderen Programmen (KStars/Ekos über
                INDIs "LX200 Classic", SkySafari, ...): sie erreichen das Teleskop als
                LX200 über TCP auf PORT, höchstens vier zugleich, nur solange die
                Verbindung steht. Ohne ADRESSE nur vom eigenen Rechner (127.0.0.1);
                0.0.0.0 öffnet den Port für das ganze Netz: dann kann jeder dort das
                Teleskop bewegen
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
        } else if (a.rfind("--port=", 0) == 0 && a.size() > 7) {
            o.ports.push_back(a.substr(7));
        } else if (a == "--share") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--share braucht einen Port, z. B. --share 4030";
                return std::nullopt;
            }
            o.share = args[++i];
        } else if (a.rfind("--share=", 0) == 0 && a.size() > 8) {
            o.share = a.substr(8);
        } else {
            error = "unbekannte Option " + a;
            return std::nullopt;
        }
    }
    return o;
}

} // namespace vantiro::qt
