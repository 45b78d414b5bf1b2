#pragma once
// Alpaca's discovery: a datagram "alpacadiscovery1" to UDP port 32227 is answered to its sender
// with {"AlpacaPort": PORT}, the HTTP door's port. Clients broadcast (on the loopback to
// 127.255.255.255), and on Linux a socket bound to one unicast address hears no broadcast: the
// socket is bound to the any-address, shared with other Alpaca servers on the machine, and
// answers only datagrams that came to the HTTP door's address or a broadcast of its interface
// (every one when the door listens on all addresses). IPv4 only, as the door's clients search.
// Lives on the program thread.

#include "qt/QtTcpPort.h"

#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>
#include <chrono>
#include <string>

class QNetworkDatagram;

namespace vantiro::qt {

class AlpacaDiscovery : public QObject {
public:
    static constexpr quint16 kPort = 32227;
    // At most this many answers a second: a spoofed sender gets no flood from here.
    static constexpr int kAnswersPerSecond = 20;

    // Answers for the HTTP door at `http` (its port as listened on); `port` is the discovery
    // port (another only in tests).
    explicit AlpacaDiscovery(TcpAddress http, quint16 port = kPort);

    // Binds the port; false with a German `error` (UTF-8) when it cannot be had.
    bool start(std::string& error);
    // Whether a datagram that came to `destination` on the interface numbered `interfaceIndex`
    // (0: unknown) is for the door at `http`.
    static bool forDoor(const QHostAddress& http, const QHostAddress& destination,
                        int interfaceIndex);
    int answers() const { return answers_; }

private:
    void receive();

    TcpAddress http_;
    quint16 port_;
    QUdpSocket socket_;
    std::chrono::steady_clock::time_point second_{};
    int inSecond_ = 0;
    int answers_ = 0;
};

} // namespace vantiro::qt
