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

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
    // While commands wait for a busy line (or a due tick), how soon it is looked at again.
    static constexpr int kRetryMs = 10;
    // At most one line of a kind (a refusal, a line on stderr) in this time; the rest are counted.
    static constexpr std::chrono::milliseconds kQuietTime{1000};

    using Report = std::function<void(std::string_view line)>;

    // Serves `address` through `relay`; lines (UTF-8) about clients go to `report`.
    ShareServer(Weitergabe& relay, TcpAddress address, Report report = {});
    ~ShareServer() override;

    void setReport(Report report) { report_ = std::move(report); }
    // Lines also to stderr, at most one per kQuietTime.
    void setEcho(bool echo) { echo_ = echo; }
    // A line about the clients (the relay's too): to the report, and to stderr with the echo.
    void say(std::string_view line);
    // The address reaches beyond this machine: anyone on that network can move the telescope.
    bool beyondLoopback() const;
    // The warning for such an address (German, UTF-8).
    std::string beyondLoopbackWarning() const;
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
    void serve();
    void drop(int id, const std::string& reason);
    void dropAll(const std::string& reason);
    void refuse(const std::string& line);
    void echo(std::string_view line);
    void flushEcho();

    Weitergabe& relay_;
    TcpAddress address_;
    Report report_;
    QTcpServer server_;
    QTimer follower_;
    QTimer retry_; // while commands wait for a busy link
    std::map<int, Client> clients_;
    int nextId_ = 1;
    bool listenFailed_ = false; // reported once per opening of the link
    bool echo_ = false;
    std::chrono::steady_clock::time_point lastEcho_{};
    long long echoLeft_ = 0; // lines not echoed since the last
    std::chrono::steady_clock::time_point lastRefusal_{};
    long long refusalsLeft_ = 0; // refusals not logged since the last
};

} // namespace vantiro::qt
