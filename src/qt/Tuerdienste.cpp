/*
 * Helpers shared by the doors: throttled reporting and address texts. Meldestelle passes each line
 * to bericht_ and asks its Drossel whether stderr gets it too. A held-back count comes out with
 * the next line let through, or through nachzuholen() when no further event follows.
 */
#include "qt/Tuerdienste.h"

#include <QHostAddress>
#include <QString>
#include <QTcpSocket>
#include <cstdio>
#include <utility>

namespace vantiro::qt {

bool Drossel::durchlassen(long long& uebrige) {
    const auto jetzt = std::chrono::steady_clock::now();
    // A default time_point means nothing was told yet, so the first event passes. With events at
    // 0, 300, 600 and 1200 ms after it, two are counted and the last passes with `uebrige` 2.
    if (letzte_ != std::chrono::steady_clock::time_point{} && jetzt - letzte_ < kRuhezeit) {
        ++zurueck_;
        return false;
    }
    letzte_ = jetzt;
    uebrige = std::exchange(zurueck_, 0);
    return true;
}

long long Drossel::nachzuholen() {
    const auto jetzt = std::chrono::steady_clock::now();
    if (zurueck_ == 0 || jetzt - letzte_ < kRuhezeit) {
        return 0;
    }
    // Telling the count is itself a line, so the quiet time starts again.
    letzte_ = jetzt;
    return std::exchange(zurueck_, 0);
}

// A flood of clients must not flood the terminal: one line a second, the rest counted.
void Meldestelle::operator()(std::string_view zeile) {
    if (bericht_) {
        bericht_(zeile);
    }
    long long uebrige = 0;
    if (!echo_.durchlassen(uebrige)) {
        return;
    }
    // Copied because %s needs a terminating zero, which a string_view does not promise.
    std::string aus(zeile);
    if (uebrige > 0) {
        aus += " (" + std::to_string(uebrige) + " weitere Meldungen nur im Protokoll)";
    }
    std::fprintf(stderr, "vantiro: %s\n", aus.c_str());
}

void Meldestelle::nachholen() {
    if (const long long n = echo_.nachzuholen(); n > 0) {
        std::fprintf(stderr, "vantiro: %lld weitere Meldungen nur im Protokoll\n", n);
    }
}

std::string gegenstelle(const QTcpSocket& s) {
    const QHostAddress a = s.peerAddress();
    const QString host =
        a.protocol() == QAbstractSocket::IPv6Protocol ? "[" + a.toString() + "]" : a.toString();
    return (host + ":" + QString::number(s.peerPort())).toStdString();
}

bool jenseitsLoopback(const TcpAddress& adresse) {
    return !QHostAddress(QString::fromStdString(adresse.host)).isLoopback();
}

std::string netzWarnung(std::string_view option, const TcpAddress& adresse) {
    return "Warnung: " + std::string(option) + " " + adresse.text() +
           " öffnet das Teleskop über diesen Rechner hinaus; jeder in diesem Netz kann es bewegen "
           "(ohne Passwort)";
}

} // namespace vantiro::qt
