#pragma once
// Stellarium's door on a TCP port (control/StellariumTuer speaks the protocol): what Stellarium
// calls "External software or a remote computer". It listens only while the link is open and
// closes every client when the link closes; at most kMaxClients at once. A client is kept however
// long it is silent (Stellarium sends nothing between gotos); one whose input cannot be
// Stellarium's, or that leaves more than kMaxUnread bytes of positions untaken, is cut off with a
// line through the hub's report. Lives on the program thread.

#include "control/StellariumTuer.h"
#include "qt/QtTcpPort.h"
#include "qt/Tuerdienste.h"

#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <map>
#include <string>
#include <string_view>

class QTcpSocket;

namespace vantiro {
class Drehkreuz;
}

namespace vantiro::qt {

class StellariumServer : public QObject {
public:
    static constexpr int kMaxClients = 4;
    // Position bytes a client may leave untaken (beyond what the system buffers for it): some
    // seconds' worth.
    static constexpr qint64 kMaxUnread = 1024;
    // What is taken from a client's socket at a time; bounds what waits in this program.
    static constexpr qint64 kReadChunk = 256;
    // How often the link's state is looked at (listening while open).
    static constexpr int kFollowMs = 100;

    // Serves `address` as a door of `kreuz`; lines go to the hub's report.
    StellariumServer(Drehkreuz& kreuz, TcpAddress address);
    ~StellariumServer() override;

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

    void say(std::string_view line);
    void accept();
    void receive(int id);
    void send(int id, std::string_view bytes);
    void drop(int id, const std::string& reason);
    void dropAll(const std::string& reason);
    void refuse(const std::string& line);

    Drehkreuz& kreuz_;
    StellariumTuer door_;
    TcpAddress address_;
    QTcpServer server_;
    QTimer follower_;
    std::map<int, Client> clients_;
    bool listenFailed_ = false; // reported once per opening of the link
    Drossel refusals_;
};

} // namespace vantiro::qt
