/*
 * Answers search datagrams with the port of the HTTP door. start() binds the socket, and from then
 * on readyRead leads to receive(), which passes each datagram through three filters: the exact
 * question, forDoor() for the address it was sent to, and the limit per second. What fails a
 * filter is dropped without a reply.
 */
#include "qt/AlpacaDiscovery.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>

namespace vantiro::qt {

namespace {

const QByteArray kQuestion = "alpacadiscovery1";

} // namespace

AlpacaDiscovery::AlpacaDiscovery(TcpAddress http, quint16 port)
    : http_(std::move(http)), port_(port) {
    connect(&socket_, &QUdpSocket::readyRead, this, &AlpacaDiscovery::receive);
}

bool AlpacaDiscovery::start(std::string& error) {
    if (!socket_.bind(QHostAddress::AnyIPv4, port_,
                      QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        error = "Alpaca-Suche auf UDP-Port " + std::to_string(port_) + ": " +
                socket_.errorString().toStdString();
        return false;
    }
    return true;
}

bool AlpacaDiscovery::forDoor(const QHostAddress& http, const QHostAddress& destination,
                              int interfaceIndex) {
    if (http == QHostAddress::AnyIPv4 || http == QHostAddress::AnyIPv6 ||
        http == QHostAddress::Any) {
        return true;
    }
    if (http.protocol() != QAbstractSocket::IPv4Protocol) {
        return false; // its clients search over IPv4: the port is no use to them
    }
    if (destination.isNull()) {
        return true; // the system did not say: answering costs a client nothing
    }
    if (http.isLoopback()) {
        return destination.isLoopback(); // 127.0.0.0/8, its broadcast 127.255.255.255 too
    }
    if (destination == http) {
        return true;
    }
    // Finds the interface that carries the door's address. Index 0, unknown, counts as a match; an
    // address found on no interface gives false.
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            if (e.ip() != http) {
                continue;
            }
            const bool here = interfaceIndex == 0 || interfaceIndex == i.index();
            return here && (destination == e.broadcast() ||
                            destination == QHostAddress(QHostAddress::Broadcast));
        }
    }
    return false;
}

void AlpacaDiscovery::receive() {
    const QHostAddress http(QString::fromStdString(http_.host));
    // The loop empties the queue even when nothing more is answered, since Qt signals readyRead
    // again only after pending datagrams have been read.
    while (socket_.hasPendingDatagrams()) {
        // 64 bytes are enough: a longer datagram is cut there and still differs from the 16 bytes
        // of the question.
        const QNetworkDatagram d = socket_.receiveDatagram(64);
        if (!d.isValid() || d.data() != kQuestion ||
            !forDoor(http, d.destinationAddress(), int(d.interfaceIndex()))) {
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        // The window opens with the first matching datagram after a second has passed. With a
        // limit of 20, the 20th in it is still answered and the 21st is not.
        if (now - second_ >= std::chrono::seconds(1)) {
            second_ = now;
            inSecond_ = 0;
        }
        if (++inSecond_ > kAnswersPerSecond) {
            continue;
        }
        const QByteArray answer = "{\"AlpacaPort\":" + QByteArray::number(http_.port) + "}";
        socket_.writeDatagram(answer, d.senderAddress(), quint16(d.senderPort()));
        ++answers_;
    }
}

} // namespace vantiro::qt
