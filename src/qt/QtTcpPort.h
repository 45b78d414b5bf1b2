#pragma once
// The telescope over a TCP connection (a Wi-Fi or Ethernet serial adapter, a serial server at the
// mount), used exactly like a serial port. Port names: "HOST:PORT" or "tcp://HOST:PORT", HOST a
// name, an IPv4 address or an IPv6 address in brackets. Nothing listens: it only connects.
// Used without an event loop: bytes move only inside the waits of open(), write(), readByte() and
// purge(). Needs a QCoreApplication in the thread that uses it.

#include "link/SerialPort.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro::qt {

struct TcpAddress {
    enum class Kind { Name, IPv4, IPv6 };
    Kind kind = Kind::Name;
    std::string host; // an IPv6 address without its brackets
    std::uint16_t port = 0;

    // HOST:PORT, an IPv6 address in brackets.
    std::string text() const;
    bool operator==(const TcpAddress&) const = default;
};

// The address a port name stands for; nullopt when the name is no well-formed network address.
std::optional<TcpAddress> parseTcpAddress(std::string_view name);

// The address of --share: "PORT" (the own machine only: 127.0.0.1) or "ADDRESS:PORT" with an
// IPv4 address, an IPv6 address in brackets, or "localhost"; nullopt for anything else.
std::optional<TcpAddress> parseShareAddress(std::string_view text);

// Whether a port name is meant for the network: "tcp://..." or anything with a ":" that is no
// device path. Such a name opens the TCP port, which tells the user when it is malformed.
bool isTcpPortName(std::string_view name);

class QtTcpPort : public SerialPort {
public:
    // Looks up a host name; may block. Empty when the name is not known.
    using Resolver = std::function<std::vector<QHostAddress>(const std::string& host)>;

    // The whole connect, the name's lookup included, ends within this bound.
    static constexpr std::chrono::milliseconds kConnectTimeout{3000};
    // How long sent bytes may stay unacknowledged before the connection counts as lost (an
    // adapter switched off or out of Wi-Fi reach sends no word of its leaving).
    static constexpr std::chrono::milliseconds kUnacknowledgedLimit{10000};

    // Without a resolver, the system's (getaddrinfo).
    explicit QtTcpPort(Resolver resolver = {});
    ~QtTcpPort() override;

    // Connects within kConnectTimeout; throws PortError with the reason in German.
    void open(const std::string& name) override;
    void close() override;
    bool isOpen() const override;
    // Reads what has arrived and drops it; a socket has no driver buffer to flush.
    void purge() override;
    std::string purgeAndReport() override;
    std::size_t write(std::string_view bytes) override;
    std::optional<char> readByte(std::chrono::milliseconds timeout) override;
    // Network addresses are not listed: the user names them.
    std::vector<std::string> portNames() const override { return {}; }
    bool gone() const override { return gone_; }
    bool isNetwork() const override { return true; }

    // The open connection's socket (for checks of its options); -1 when closed.
    qintptr descriptor() const { return socket_ ? socket_->socketDescriptor() : -1; }

private:
    void connectTo(const TcpAddress& address);
    void requireOpen() const;
    // Releases the connection and reports it gone; without a reason, the socket's own.
    [[noreturn]] void lost(std::string reason = {});
    // Drops what has arrived; gives the first kEingangsgrenze bytes of it.
    std::string drain();

    Resolver resolver_;
    std::unique_ptr<QTcpSocket> socket_;
    std::string where_; // HOST:PORT of the open connection, for the error texts
    bool gone_ = false;
};

} // namespace vantiro::qt
