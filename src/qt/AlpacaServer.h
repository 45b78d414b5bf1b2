#pragma once
// The ASCOM Alpaca door's HTTP server: Qt's HTTP server module behind one small adapter. It
// knows the door's routes and the methods each takes, bounds what a client may send and keep
// open, and hands each request to the device (control/AlpacaGeraet) or the setup page; it knows
// nothing of Alpaca's members. A reply may come later (after a telescope exchange): replies go
// out in the order their requests came on a connection. Lives on the program thread; handlers
// run in its event loop.

#include "control/AlpacaGeraet.h"
#include "qt/QtTcpPort.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vantiro::qt {

class AlpacaServer : public QObject {
public:
    // Connections open at once; a further one is closed at once.
    static constexpr int kMaxConnections = 16;
    // What one request may bring, its line, headers and body together (Alpaca's are small).
    static constexpr qint64 kMaxRequestBytes = 16 * 1024;
    static constexpr int kMaxHeaders = 64;
    // Requests on one connection that may wait for their replies.
    static constexpr int kMaxWaiting = 32;
    // A connection that sends nothing and waits for nothing this long is closed.
    static constexpr std::chrono::milliseconds kIdle{60000};

    using Device = std::function<void(const AlpacaAnfrage&, AlpacaGeraet::Antworten)>;
    using Page = std::function<std::string()>;
    using Report = std::function<void(std::string_view line)>;

    // `device` answers /api/ and /management/, `page` the setup page (UTF-8 HTML); lines (UTF-8)
    // about refused requests and clients go to `report`.
    AlpacaServer(TcpAddress address, Device device, Page page, Report report = {});
    ~AlpacaServer() override;

    // Starts listening; false with a German `error` (UTF-8) when the address cannot be had.
    bool listen(std::string& error);
    bool isListening() const;
    // The port listened on (the one chosen when the address asked for 0).
    quint16 port() const;
    const TcpAddress& address() const { return address_; }
    int connectionCount() const;

    struct Impl;

private:
    TcpAddress address_;
    std::unique_ptr<Impl> impl_;
};

} // namespace vantiro::qt
