#include "apps/panel/Protokollkopf.h"

#include "app/VANTIRODEF.h"
#include "cli/Version.h"
#include "qt/QtTcpPort.h"
#include "sim/port/SimulatorPort.h"
#include "text/Cp1252.h"

#include <QtGlobal>

#include <cstdio>

namespace vantiro::qt {
namespace {

// A word of the command line as a shell would take it back.
std::string wort(const std::string& w) {
    if (!w.empty() && w.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                          "0123456789-_=./:,+@%") == std::string::npos) {
        return w;
    }
    std::string q = "'";
    for (char c : w) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

std::string zahl(long double x, const char* form) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, form, x);
    return puffer;
}

// The port and what it runs with, as the panel opens it.
std::string portText(const std::string& port) {
    const std::string name = text::toUtf8(port);
    if (port.empty()) {
        return "Port: noch keiner verbunden";
    }
    if (port == sim::SimulatorPort::kPortName) {
        return "Port: " + name + " (eingebauter Simulator, keine Leitung)";
    }
    if (isTcpPortName(port)) {
        return "Port: " + name + " (TCP)";
    }
    return "Port: " + name + " (seriell, 9600 Baud 8N1, ohne Flusssteuerung)";
}

} // namespace

std::vector<std::string> protokollkopf(const std::vector<std::string>& aufruf,
                                       const std::string& ordner, const std::string& port) {
    const VantiroDef& v = V();
    std::string zeile = "Aufruf:";
    for (const std::string& w : aufruf) {
        zeile += " " + wort(w);
    }
    return {
        std::string("vantiro ") + cli::version() + ", Qt " + qVersion(),
        zeile,
        "Datenordner: " + ordner,
        "PC: Zeitzone " + zahl(v.Zeitzone, "%+.2Lf") + " h, Sommerzeit " +
            (v.Sommerzeit ? "ja" : "nein") + ", Ort " + text::toUtf8(v.OrtName) + ", Länge " +
            zahl(v.Laenge, "%.4Lf") + "° (West positiv), Breite " + zahl(v.Breite, "%.4Lf") + "°",
        portText(port),
    };
}

} // namespace vantiro::qt
