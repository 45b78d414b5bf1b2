/*
 * Builds the five lines of the log header from the command line, the data folder, the port and the
 * panel's current settings. protokollkopf puts them together, while local helpers quote the words,
 * format the numbers and describe the port. Nothing is kept between calls: zone and site are read
 * from V() each time, so a header shows the values of that moment.
 */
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
    // An empty word goes on to the quoting as well and comes out as '', so it still counts as an
    // argument.
    if (!w.empty() && w.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                          "0123456789-_=./:,+@%") == std::string::npos) {
        return w;
    }
    std::string q = "'";
    for (char c : w) {
        // A single quote cannot stand inside single quotes, so it closes them, adds an escaped one
        // and reopens them: it's becomes 'it'\''s'.
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// `form` must hold one long double conversion, with its L; snprintf cuts the text at 63
// characters.
std::string zahl(long double x, const char* form) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, form, x);
    return puffer;
}

// The port and what it runs with, as the panel opens it.
std::string portText(const std::string& port) {
    if (port.empty()) {
        return "Port: noch keiner verbunden";
    }
    std::string t = "Port: ";
    t += text::toUtf8(port);
    if (port == sim::SimulatorPort::kPortName) {
        t += " (eingebauter Simulator, keine Leitung)";
    } else if (isTcpPortName(port)) {
        t += " (TCP)";
    } else {
        t += " (seriell, 9600 Baud 8N1, ohne Flusssteuerung)";
    }
    return t;
}

} // namespace

// Built by appending throughout: GCC 12 at -O3 misreads "literal" + std::string as an
// overlapping copy.
std::vector<std::string> protokollkopf(const std::vector<std::string>& aufruf,
                                       const std::string& ordner, const std::string& port) {
    const VantiroDef& v = V();
    std::string programm = "vantiro ";
    programm.append(cli::version()).append(", Qt ").append(qVersion());
    std::string zeile = "Aufruf:";
    for (const std::string& w : aufruf) {
        zeile.append(" ").append(wort(w));
    }
    std::string datenordner = "Datenordner: ";
    datenordner += ordner;
    std::string pc = "PC: Zeitzone ";
    // The + flag gives positive zones a sign too: 1 becomes +1.00.
    pc.append(zahl(v.Zeitzone, "%+.2Lf"))
        .append(" h, Sommerzeit ")
        .append(v.Sommerzeit ? "ja" : "nein")
        .append(", Ort ")
        .append(text::toUtf8(v.OrtName))
        .append(", Länge ")
        .append(zahl(v.Laenge, "%.4Lf"))
        .append("° (West positiv), Breite ")
        .append(zahl(v.Breite, "%.4Lf"))
        .append("°");
    return {programm, zeile, datenordner, pc, portText(port)};
}

} // namespace vantiro::qt
