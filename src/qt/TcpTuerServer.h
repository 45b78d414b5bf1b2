#pragma once
// What a door of the shared link on a TCP port does whatever its protocol: it listens only while
// the link is open and closes every client when the link closes; at most a few clients at once,
// a newcomer beyond them (or one that was already gone) turned away with a line at most a second;
// each client's bytes taken a chunk at a time and handed to the door's translator; a client that
// leaves more than a bound of its output untaken, or whose input the translator refuses, is cut
// off with its reason. Every event through the hub's report. Lives on the program thread.

#include "qt/QtTcpPort.h"
#include "qt/Tuerdienste.h"

#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QTcpSocket;

namespace vantiro {
class Drehkreuz;
}

namespace vantiro::qt {

class TcpTuerServer : public QObject {
public:
    static constexpr int kMaxClients = 4;
    // How often the link's state and the clients' clocks are looked at (listening while open).
    static constexpr int kFollowMs = 100;

    struct Art {
        std::string name;   // the door in its lines: "Teilen", "Stellarium"
        qint64 maxUnread;   // output bytes a client may leave untaken (beyond the system's)
        qint64 readChunk;   // what is taken from a client's socket at a time
        std::string unread; // why such a client is cut off
    };

    TcpTuerServer(Drehkreuz& kreuz, TcpAddress address, Art art);
    ~TcpTuerServer() override;

    bool isListening() const { return server_.isListening(); }
    int clientCount() const { return int(clients_.size()); }
    const TcpAddress& address() const { return address_; }
    // A line about the clients: the hub's report (the protocol log, stderr throttled).
    void say(std::string_view line);
    // Listens while the link is open, closes everything when it is not. Runs every kFollowMs;
    // callable at once.
    void follow();

protected:
    // The door's translator: a new client (its number), its bytes (false: cut it off, with
    // `reason`), its end (`why` for the hub's halt line), and the clients to cut off now.
    virtual int joined(const std::string& peer) = 0;
    virtual void welcome(int id) { (void)id; }
    virtual bool received(int id, std::string_view bytes, std::string& reason) = 0;
    virtual void left(int id, std::string_view why) = 0;
    virtual std::vector<std::pair<int, std::string>> due() { return {}; }

    // Bytes for a client, sent now; one that reads too little is cut off after the running
    // exchange.
    void send(int id, std::string_view bytes);
    // Called by the subclass's destructor, while its translator is still there.
    void closeAll();

private:
    struct Client {
        QTcpSocket* socket;
        std::string peer; // HOST:PORT, for the report
    };

    void accept();
    void receive(int id);
    void drop(int id, const std::string& reason);
    void dropAll(const std::string& reason);
    void refuse(const std::string& line);

    Drehkreuz& kreuz_;
    TcpAddress address_;
    Art art_;
    QTcpServer server_;
    QTimer follower_;
    std::map<int, Client> clients_;
    bool listenFailed_ = false; // reported once per opening of the link
    Drossel refusals_;
};

} // namespace vantiro::qt
