#include "qt/QtTcpPort.h"

#include "qt/QtSerialPort.h"
#include "text/Cp1252.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <condition_variable>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>

namespace vantiro::qt {
namespace {

using text::cp;

constexpr std::string_view kScheme = "tcp://";

bool hasScheme(std::string_view name) {
    if (name.size() < kScheme.size()) {
        return false;
    }
    return std::equal(kScheme.begin(), kScheme.end(), name.begin(), [](char a, char b) {
        return a == (b >= 'A' && b <= 'Z' ? char(b - 'A' + 'a') : b);
    });
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// 1 to 65535 in decimal digits, nothing else.
std::optional<std::uint16_t> parsePort(std::string_view text) {
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), isDigit)) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (char c : text) {
        value = value * 10 + unsigned(c - '0');
    }
    if (value == 0 || value > 65535) {
        return std::nullopt;
    }
    return std::uint16_t(value);
}

// A host name: dot-separated labels of letters, digits and inner hyphens, at most 63 characters
// each and 253 in all; the last label is not all digits (that would be a broken IPv4 address).
bool isHostName(std::string_view name) {
    if (name.empty() || name.size() > 253) {
        return false;
    }
    std::string_view label;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = name.find('.', start);
        label = name.substr(start,
                            dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
            return false;
        }
        for (char c : label) {
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            if (!letter && !isDigit(c) && c != '-') {
                return false;
            }
        }
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    return !std::all_of(label.begin(), label.end(), isDigit);
}

bool isAddress(int family, const std::string& text) {
    unsigned char buffer[sizeof(in6_addr)];
    return ::inet_pton(family, text.c_str(), buffer) == 1;
}

std::vector<QHostAddress> systemLookup(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::vector<QHostAddress> addresses;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) {
        return addresses;
    }
    for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
        const QHostAddress address(a->ai_addr);
        if (!address.isNull() &&
            std::find(addresses.begin(), addresses.end(), address) == addresses.end()) {
            addresses.push_back(address);
        }
    }
    ::freeaddrinfo(found);
    return addresses;
}

// The lookup runs on a thread of its own, so that a resolver that does not answer cannot hold
// the connect past its bound; a late answer is dropped. nullopt when the deadline passed.
std::optional<std::vector<QHostAddress>> lookUp(const QtTcpPort::Resolver& resolver,
                                                const std::string& host, QDeadlineTimer deadline) {
    struct Pending {
        std::mutex mutex;
        std::condition_variable answered;
        bool done = false;
        std::vector<QHostAddress> addresses;
    };
    auto pending = std::make_shared<Pending>();
    std::thread([pending, resolver, host] {
        std::vector<QHostAddress> addresses;
        try {
            addresses = resolver(host);
        } catch (...) {
            addresses.clear(); // a failing lookup finds nothing
        }
        const std::lock_guard lock(pending->mutex);
        pending->addresses = std::move(addresses);
        pending->done = true;
        pending->answered.notify_all();
    }).detach();
    std::unique_lock lock(pending->mutex);
    if (!pending->answered.wait_for(lock, std::chrono::milliseconds(deadline.remainingTime()),
                                    [&] { return pending->done; })) {
        return std::nullopt;
    }
    return std::move(pending->addresses);
}

constexpr const char* kTimedOut = "Zeitüberschreitung";

// The system's reason for the socket's last failure, in German. Qt keeps only its own error kind
// and an English text; the text tells the kinds of a network error apart.
std::string reasonOf(const QTcpSocket& socket) {
    switch (socket.error()) {
    case QAbstractSocket::ConnectionRefusedError:
        return cp("Verbindung abgelehnt");
    case QAbstractSocket::RemoteHostClosedError:
        return cp("Gegenstelle hat die Verbindung beendet");
    case QAbstractSocket::HostNotFoundError:
        return cp("Rechner nicht gefunden");
    case QAbstractSocket::SocketAccessError:
        return cp("Zugriff verweigert");
    case QAbstractSocket::SocketResourceError:
        return cp("Keine Systemmittel frei");
    case QAbstractSocket::SocketTimeoutError:
        return cp(kTimedOut);
    default:
        break;
    }
    const QString said = socket.errorString();
    if (said.contains("Network unreachable", Qt::CaseInsensitive)) {
        return cp("Netzwerk nicht erreichbar");
    }
    if (said.contains("Host unreachable", Qt::CaseInsensitive)) {
        return cp("Rechner nicht erreichbar");
    }
    if (said.contains("timed out", Qt::CaseInsensitive)) {
        return cp(kTimedOut);
    }
    if (said.contains("reset", Qt::CaseInsensitive)) {
        return cp("Verbindung zurückgesetzt");
    }
    return cp("Netzwerkfehler: ") + text::toCp1252(said.toStdString());
}

} // namespace

std::string TcpAddress::text() const {
    const std::string shown = kind == Kind::IPv6 ? "[" + host + "]" : host;
    return shown + ":" + std::to_string(port);
}

std::optional<TcpAddress> parseTcpAddress(std::string_view name) {
    if (hasScheme(name)) {
        name.remove_prefix(kScheme.size());
    }
    TcpAddress address;
    std::string_view port;
    if (name.starts_with('[')) {
        const std::size_t close = name.find(']');
        if (close == std::string_view::npos || name.substr(close + 1, 1) != ":") {
            return std::nullopt;
        }
        address.kind = TcpAddress::Kind::IPv6;
        address.host = std::string(name.substr(1, close - 1));
        port = name.substr(close + 2);
        if (!isAddress(AF_INET6, address.host)) {
            return std::nullopt;
        }
    } else {
        const std::size_t colon = name.rfind(':');
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        address.host = std::string(name.substr(0, colon));
        port = name.substr(colon + 1);
        if (isAddress(AF_INET, address.host)) {
            address.kind = TcpAddress::Kind::IPv4;
        } else if (!isHostName(address.host)) {
            return std::nullopt; // also an IPv6 address without brackets
        }
    }
    const auto number = parsePort(port);
    if (!number) {
        return std::nullopt;
    }
    address.port = *number;
    return address;
}

std::optional<TcpAddress> parseShareAddress(std::string_view text) {
    // A port alone shares with the own machine only; any other address must be named.
    const bool portOnly = !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
    const std::string full = portOnly ? "127.0.0.1:" + std::string(text) : std::string(text);
    auto address = parseTcpAddress(full);
    if (address && address->kind == TcpAddress::Kind::Name) {
        if (address->host == "localhost") {
            address->kind = TcpAddress::Kind::IPv4;
            address->host = "127.0.0.1";
        } else {
            address.reset(); // a listening address is an address of this machine, not a name
        }
    }
    if (text.starts_with("tcp://") || text.starts_with("TCP://")) {
        return std::nullopt;
    }
    return address;
}

bool isTcpPortName(std::string_view name) {
    return hasScheme(name) || (!name.starts_with('/') && name.find(':') != std::string_view::npos);
}

QtTcpPort::QtTcpPort(Resolver resolver)
    : resolver_(resolver ? std::move(resolver) : Resolver(systemLookup)) {}

QtTcpPort::~QtTcpPort() {
    close();
}

void QtTcpPort::open(const std::string& name) {
    if (isOpen()) {
        return;
    }
    const auto address = parseTcpAddress(name);
    if (!address) {
        throw PortError(cp("Ungültige Netzwerkadresse: ") + name +
                        cp(" (erwartet RECHNER:PORT, z. B. teleskop.local:4030)"));
    }
    connectTo(*address);
    gone_ = false;
}

void QtTcpPort::connectTo(const TcpAddress& address) {
    const QDeadlineTimer deadline(kConnectTimeout);
    const auto failed = [&](const std::string& reason) {
        return PortError(cp("Keine Verbindung zu ") + address.text() + " (" + reason + ")");
    };
    std::vector<QHostAddress> candidates;
    if (address.kind == TcpAddress::Kind::Name) {
        auto found = lookUp(resolver_, address.host, deadline);
        if (!found) {
            throw failed(cp(kTimedOut));
        }
        if (found->empty()) {
            throw failed(cp("Rechner nicht gefunden"));
        }
        candidates = std::move(*found);
    } else {
        candidates.emplace_back(QString::fromStdString(address.host));
    }
    // Each address of the name in turn, all within the one bound.
    std::string reason = cp(kTimedOut);
    for (const QHostAddress& candidate : candidates) {
        if (deadline.hasExpired()) {
            reason = cp(kTimedOut);
            break;
        }
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(candidate, address.port);
        if (socket->waitForConnected(int(deadline.remainingTime()))) {
            socket_ = std::move(socket);
            break;
        }
        reason = reasonOf(*socket);
        socket->abort();
    }
    if (!socket_) {
        throw failed(reason);
    }
    where_ = address.text();
    // A peer that never stops sending is held back by the system (TCP's flow control) once this
    // much waits unread, also while a modal box lets the event loop read for us.
    socket_->setReadBufferSize(qint64(kEingangsgrenze));
    // Each command is a few bytes that wait for their reply: send them at once.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
#ifdef TCP_USER_TIMEOUT
    const unsigned limit = unsigned(kUnacknowledgedLimit.count());
    ::setsockopt(int(socket_->socketDescriptor()), IPPROTO_TCP, TCP_USER_TIMEOUT, &limit,
                 sizeof limit);
#endif
    // Whatever the adapter sent on its own before the first command is no reply.
    drain();
}

void QtTcpPort::close() {
    if (!socket_) {
        return;
    }
    // Unread bytes would make the system reset the connection, which may drop the last command
    // on its way; our writes wait until sent, so nothing is pending and this ends it in order.
    drain();
    socket_->disconnectFromHost();
    socket_->abort();
    socket_.reset();
}

bool QtTcpPort::isOpen() const {
    return socket_ != nullptr;
}

void QtTcpPort::requireOpen() const {
    if (!socket_) {
        throw PortError(cp("Keine Netzwerkverbindung offen"));
    }
}

void QtTcpPort::lost(std::string reason) {
    if (reason.empty()) {
        reason = reasonOf(*socket_);
    }
    socket_->abort();
    socket_.reset();
    gone_ = true;
    throw PortError(cp("Verbindung zu ") + where_ + cp(" unterbrochen (") + reason + ")");
}

std::string QtTcpPort::drain() {
    // Without an event loop, bytes come in from the system only inside a wait; each wait takes
    // what has arrived, up to the read buffer's bound. A few rounds, so that a peer that never
    // stops sending cannot hold the program here.
    std::string dropped;
    const auto take = [&] {
        const qint64 n = socket_->bytesAvailable();
        if (dropped.size() < kEingangsgrenze) {
            dropped += socket_->read(qint64(kEingangsgrenze - dropped.size())).toStdString();
        }
        socket_->skip(socket_->bytesAvailable());
        return n;
    };
    for (int round = 0; round < 8; ++round) {
        take();
        if (socket_->state() != QAbstractSocket::ConnectedState || !socket_->waitForReadyRead(0)) {
            break;
        }
    }
    take();
    return dropped;
}

void QtTcpPort::purge() {
    purgeAndReport();
}

std::string QtTcpPort::purgeAndReport() {
    requireOpen();
    std::string dropped = drain();
    if (socket_->state() != QAbstractSocket::ConnectedState) {
        lost();
    }
    return dropped;
}

std::size_t QtTcpPort::write(std::string_view bytes) {
    requireOpen();
    if (bytes.empty()) {
        return 0;
    }
    if (socket_->state() != QAbstractSocket::ConnectedState ||
        socket_->write(bytes.data(), qint64(bytes.size())) < 0) {
        lost();
    }
    const QDeadlineTimer deadline(QtSerialPort::writeTimeout(bytes.size()));
    while (socket_->bytesToWrite() > 0) {
        if (socket_->waitForBytesWritten(int(deadline.remainingTime()))) {
            continue;
        }
        if (socket_->state() != QAbstractSocket::ConnectedState) {
            lost();
        }
        if (deadline.hasExpired()) {
            break;
        }
    }
    if (socket_->bytesToWrite() > 0) {
        // The peer has taken nothing for the whole time-out while the system's buffer is full.
        // What is left cannot be taken back and would arrive inside a later command: give the
        // connection up.
        lost(cp(kTimedOut));
    }
    return bytes.size();
}

std::optional<char> QtTcpPort::readByte(std::chrono::milliseconds timeout) {
    requireOpen();
    // waitForReadyRead only wakes for new bytes: take what is buffered first.
    const QDeadlineTimer deadline(std::max(timeout, std::chrono::milliseconds(0)));
    while (socket_->bytesAvailable() == 0) {
        if (socket_->state() != QAbstractSocket::ConnectedState) {
            lost();
        }
        if (socket_->waitForReadyRead(int(deadline.remainingTime()))) {
            continue;
        }
        if (socket_->state() != QAbstractSocket::ConnectedState) {
            lost();
        }
        if (deadline.hasExpired()) {
            return std::nullopt;
        }
    }
    char c = 0;
    socket_->getChar(&c);
    return c;
}

} // namespace vantiro::qt
