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

ShareServer::ShareServer(Drehkreuz& kreuz, TcpAddress address)
    : kreuz_(kreuz), relay_(kreuz, [this](int id, std::string_view piece) { deliver(id, piece); }),
      address_(std::move(address)) {
    server_.setMaxPendingConnections(kMaxClients + 1);
    connect(&server_, &QTcpServer::newConnection, this, [this] { accept(); });
    follower_.setInterval(kFollowMs);
    connect(&follower_, &QTimer::timeout, this, [this] { follow(); });
    follower_.start();
}

ShareServer::~ShareServer() {
    follower_.stop();
    dropAll("");
    server_.close();
}

void ShareServer::say(std::string_view line) {
    kreuz_.melden(line);
}

// A newcomer turned away: one line a second at most, the next saying how many it stands for.
void ShareServer::refuse(const std::string& line) {
    long long left = 0;
    if (!refusals_.durchlassen(left)) {
        return;
    }
    std::string out = line;
    if (left > 0) {
        out += " (und " + std::to_string(left) + " weitere seit der letzten Meldung)";
    }
    say(out);
}

void ShareServer::follow() {
    if (!kreuz_.leitungOffen()) {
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
        if (!kreuz_.leitungOffen()) {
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
        const int id = relay_.kundeNeu(peer);
        socket->setReadBufferSize(kReadChunk);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, int(kMaxUnread));
        clients_[id] = {socket, peer};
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
}

void ShareServer::deliver(int id, std::string_view piece) {
    const auto it = clients_.find(id);
    if (it == clients_.end()) {
        return;
    }
    QTcpSocket& s = *it->second.socket;
    s.write(piece.data(), qint64(piece.size()));
    s.flush(); // now: the event loop may be seconds away (a date change)
    if (s.bytesToWrite() > kMaxUnread) {
        // Not amid the hub's exchange: once it has ended.
        QTimer::singleShot(0, this, [this, id] { drop(id, "liest seine Antworten nicht"); });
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
