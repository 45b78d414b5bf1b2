#pragma once
// The panel's link offered to other programs (planetarium software through INDI's LX200 drivers,
// SkySafari, any program that speaks LX200 over TCP) as an LX200 telescope on a TCP port: a port
// of its own kind. It listens only while the link is open and closes its clients when the link
// closes; at most kMaxClients at once. Each client's bytes go to the relay (control/Weitergabe),
// which cuts them into commands and carries them out between the panel's own exchanges; each
// reply goes back to its client alone. A client whose input is no LX200, that sends faster than
// it reads, or that idles, is cut off with a line through the report. Every event goes to the
// report; with the echo on, stderr gets at most a line a second of them, with a count of the rest.
// Lives on the program thread.

#include "control/Weitergabe.h"
#include "qt/QtTcpPort.h"
#include "qt/Tuerdienste.h"

#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <map>
#include <string>
#include <string_view>

class QTcpSocket;

namespace vantiro::qt {

class ShareServer : public QObject {
public:
    static constexpr int kMaxClients = 4;
    // Reply bytes a client may leave untaken (beyond what the system buffers for it).
    static constexpr qint64 kMaxUnread = 4096;
    // What is taken from a client's socket at a time; bounds what waits in this program.
    static constexpr qint64 kReadChunk = 512;
    // How often the link's state and the clients' clocks are looked at (listening while open).
    static constexpr int kFollowMs = 100;

    // Serves `address` as a door of `kreuz`; lines (UTF-8) about clients go to its report.
    ShareServer(Drehkreuz& kreuz, TcpAddress address);
    ~ShareServer() override;

    // A line about the clients: the hub's report (the protocol log, stderr throttled).
    void say(std::string_view line);
    bool isListening() const { return server_.isListening(); }
    int clientCount() const { return int(clients_.size()); }
    const TcpAddress& address() const { return address_; }

    // Listens while the link is open, closes everything when it is not. Runs every kFollowMs;
    // callable at once.
    void follow();

private:
    struct Client {
        QTcpSocket* socket;
        std::string peer; // HOST:PORT, for the report
    };

    void accept();
    void receive(int id);
    void deliver(int id, std::string_view piece);
    void drop(int id, const std::string& reason);
    void dropAll(const std::string& reason);
    void refuse(const std::string& line);

    Drehkreuz& kreuz_;
    Weitergabe relay_;
    TcpAddress address_;
    QTcpServer server_;
    QTimer follower_;
    std::map<int, Client> clients_;
    bool listenFailed_ = false; // reported once per opening of the link
    Drossel refusals_;
};

} // namespace vantiro::qt
