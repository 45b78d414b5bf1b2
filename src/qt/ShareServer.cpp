#include "qt/ShareServer.h"

#include "text/Cp1252.h"
#include "toolkit/Platform.h"

#include <QAbstractSocket>
#include <QTcpSocket>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace vantiro::qt {
namespace {

using Clock = std::chrono::steady_clock;

std::string peerOf(const QTcpSocket& s) {
    const QHostAddress a = s.peerAddress();
    const QString host =
        a.protocol() == QAbstractSocket::IPv6Protocol ? "[" + a.toString() + "]" : a.toString();
    return (host + ":" + QString::number(s.peerPort())).toStdString();
}

} // namespace

ShareServer::ShareServer(Weitergabe& relay, TcpAddress address, Report report)
    : relay_(relay), address_(std::move(address)), report_(std::move(report)) {
    server_.setMaxPendingConnections(kMaxClients + 1);
    connect(&server_, &QTcpServer::newConnection, this, [this] { accept(); });
    follower_.setInterval(kFollowMs);
    connect(&follower_, &QTimer::timeout, this, [this] { follow(); });
    follower_.start();
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, [this] { serve(); });
    if (beyondLoopback()) {
        const std::string warning = beyondLoopbackWarning();
        std::fprintf(stderr, "vantiro: %s\n", warning.c_str());
        if (report_) {
            report_(warning);
        }
    }
}

ShareServer::~ShareServer() {
    follower_.stop();
    retry_.stop();
    dropAll("");
    server_.close();
}

void ShareServer::say(std::string_view line) {
    if (report_) {
        report_(line);
    }
    if (echo_) {
        echo(line);
    }
}

// A flood of clients must not flood the terminal: one line a second, the rest counted.
void ShareServer::echo(std::string_view line) {
    const auto now = Clock::now();
    if (lastEcho_ != Clock::time_point{} && now - lastEcho_ < kQuietTime) {
        ++echoLeft_;
        return;
    }
    lastEcho_ = now;
    std::string out(line);
    if (echoLeft_ > 0) {
        out += " (" + std::to_string(echoLeft_) + " weitere Meldungen nur im Protokoll)";
        echoLeft_ = 0;
    }
    std::fprintf(stderr, "vantiro: %s\n", out.c_str());
}

void ShareServer::flushEcho() {
    if (echoLeft_ > 0 && Clock::now() - lastEcho_ >= kQuietTime) {
        lastEcho_ = Clock::now();
        std::fprintf(stderr, "vantiro: Teilen: %lld weitere Meldungen nur im Protokoll\n",
                     echoLeft_);
        echoLeft_ = 0;
    }
}

// A newcomer turned away: one line a second at most, the next saying how many it stands for.
void ShareServer::refuse(const std::string& line) {
    const auto now = Clock::now();
    if (lastRefusal_ != Clock::time_point{} && now - lastRefusal_ < kQuietTime) {
        ++refusalsLeft_;
        return;
    }
    lastRefusal_ = now;
    std::string out = line;
    if (refusalsLeft_ > 0) {
        out += " (und " + std::to_string(refusalsLeft_) + " weitere seit der letzten Meldung)";
        refusalsLeft_ = 0;
    }
    say(out);
}

bool ShareServer::beyondLoopback() const {
    const QHostAddress a(QString::fromStdString(address_.host));
    return !a.isLoopback();
}

std::string ShareServer::beyondLoopbackWarning() const {
    return "Warnung: --share " + address_.text() +
           " öffnet das Teleskop über diesen Rechner hinaus; jeder in diesem Netz kann es bewegen "
           "(ohne Passwort)";
}

void ShareServer::follow() {
    flushEcho();
    if (!relay_.leitungOffen()) {
        listenFailed_ = false;
        if (server_.isListening()) {
            server_.close();
            say("Teilen: " + address_.text() + " geschlossen");
        }
        if (!clients_.empty()) {
            dropAll("Verbindung zum Teleskop getrennt");
        }
        return;
    }
    if (server_.isListening() || listenFailed_) {
        for (const auto& [id, reason] : relay_.pruefen()) {
            drop(id, reason);
        }
        serve(); // halts for a silent client
        return;
    }
    if (server_.listen(QHostAddress(QString::fromStdString(address_.host)), address_.port)) {
        say("Teilen: bietet das Teleskop auf " + address_.text() + " an");
        return;
    }
    // Once per opening of the link: the user asked for it and should know it is not there.
    listenFailed_ = true;
    const std::string text =
        "Teilen auf " + address_.text() + " nicht möglich: " + server_.errorString().toStdString();
    say(text);
    std::fprintf(stderr, "vantiro: %s\n", text.c_str());
    tk::dispatch([&] { tk::showErrorBox(text::cp(text)); });
}

void ShareServer::accept() {
    while (server_.hasPendingConnections()) {
        QTcpSocket* socket = server_.nextPendingConnection();
        if (socket->state() != QAbstractSocket::ConnectedState || socket->peerPort() == 0) {
            refuse("Teilen: ein Programm war schon wieder fort, als es angenommen wurde");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        const std::string peer = peerOf(*socket);
        std::string refused;
        if (!relay_.leitungOffen()) {
            refused = "keine Verbindung zum Teleskop";
        } else if (clients_.size() >= std::size_t(kMaxClients)) {
            refused = "schon " + std::to_string(kMaxClients) + " Programme verbunden";
        }
        if (!refused.empty()) {
            refuse("Teilen: " + peer + " abgewiesen: " + refused);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        const int id = nextId_++;
        socket->setReadBufferSize(kReadChunk);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, int(kMaxUnread));
        clients_[id] = {socket, peer};
        relay_.kundeNeu(id, peer);
        connect(socket, &QTcpSocket::readyRead, this, [this, id] { receive(id); });
        connect(socket, &QTcpSocket::disconnected, this, [this, id] { drop(id, ""); });
        say("Teilen: " + peer + " verbunden");
        receive(id); // bytes that came with the connection
    }
}

void ShareServer::receive(int id) {
    for (;;) {
        const auto it = clients_.find(id);
        if (it == clients_.end() || it->second.socket->bytesAvailable() <= 0) {
            break;
        }
        const QByteArray chunk = it->second.socket->read(kReadChunk);
        std::string reason;
        if (!relay_.empfangen(id, std::string_view(chunk.constData(), std::size_t(chunk.size())),
                              reason)) {
            drop(id, reason);
            return;
        }
    }
    serve();
}

void ShareServer::serve() {
    if (!relay_.wartet()) {
        relay_.ausfuehren({}); // halts that waited for an exchange
        return;
    }
    if (!relay_.bereit()) {
        // A handler of the panel runs (or waits under a box), or its tick is due: look again
        // shortly.
        if (!retry_.isActive()) {
            retry_.start();
        }
        return;
    }
    const auto served = relay_.ausfuehren([this](int id, std::string_view piece) {
        const auto it = clients_.find(id);
        if (it != clients_.end()) {
            QTcpSocket& s = *it->second.socket;
            s.write(piece.data(), qint64(piece.size()));
            s.flush(); // now: the event loop may be seconds away (a date change)
        }
    });
    if (served) {
        const auto it = clients_.find(*served);
        if (it != clients_.end() && it->second.socket->bytesToWrite() > kMaxUnread) {
            drop(*served, "liest seine Antworten nicht");
        }
    }
    if (relay_.wartet()) {
        // One exchange at a time; a tick that has come due goes first (the relay waits for it).
        if (served && relay_.bereit()) {
            QTimer::singleShot(0, this, [this] { serve(); });
        } else if (!retry_.isActive()) {
            retry_.start();
        }
    }
}

void ShareServer::drop(int id, const std::string& reason) {
    const auto it = clients_.find(id);
    if (it == clients_.end()) {
        return;
    }
    QTcpSocket* socket = it->second.socket;
    const std::string peer = it->second.peer;
    clients_.erase(it); // first: abort() below reports the disconnect again
    socket->disconnect(this);
    if (reason.empty()) {
        say("Teilen: " + peer + " hat sich abgemeldet");
    } else {
        say("Teilen: " + peer + " getrennt: " + reason);
    }
    // Its motions halted at once, the line saying why.
    relay_.kundeWeg(id, reason.empty() ? "hat sich abgemeldet" : "wurde getrennt");
    socket->abort();
    socket->deleteLater();
}

void ShareServer::dropAll(const std::string& reason) {
    std::vector<int> ids;
    for (const auto& [id, client] : clients_) {
        ids.push_back(id);
    }
    for (int id : ids) {
        drop(id, reason.empty() ? "Panel beendet" : reason);
    }
}

} // namespace vantiro::qt
