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
    retry_.setInterval(10);
    connect(&retry_, &QTimer::timeout, this, [this] { serve(); });
}

ShareServer::~ShareServer() {
    follower_.stop();
    retry_.stop();
    dropAll("");
    server_.close();
}

void ShareServer::say(const std::string& line) {
    if (report_) {
        report_(line);
    }
}

void ShareServer::follow() {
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
        const std::string peer = peerOf(*socket);
        std::string refused;
        if (!relay_.leitungOffen()) {
            refused = "keine Verbindung zum Teleskop";
        } else if (clients_.size() >= std::size_t(kMaxClients)) {
            refused = "schon " + std::to_string(kMaxClients) + " Programme verbunden";
        }
        if (!refused.empty()) {
            say("Teilen: " + peer + " abgewiesen: " + refused);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        const int id = nextId_++;
        socket->setReadBufferSize(kReadChunk);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, int(kMaxUnread));
        clients_[id] = {socket, peer};
        relay_.kundeNeu(id);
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
        return;
    }
    if (!relay_.leitungFrei()) {
        // A handler of the panel runs (or waits under a box): look again shortly.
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
        // One exchange at a time: a tick that has come due goes first.
        QTimer::singleShot(0, this, [this] { serve(); });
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
    relay_.kundeWeg(id);
    socket->disconnect(this);
    if (reason.empty()) {
        say("Teilen: " + peer + " hat sich abgemeldet");
    } else {
        say("Teilen: " + peer + " getrennt: " + reason);
    }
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
