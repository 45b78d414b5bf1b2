/*
 * Runs the TCP side of a door and leaves the protocol to the subclass's virtual methods. A timer
 * calls follow(), which opens and closes the listener with the hub's link and drops the clients
 * due() names. accept() files each client in clients_ under the id from joined(); its bytes then
 * go from receive() to received(), and output returns through send(). drop() ends a client
 * whatever the cause and tells left() once. The subclass must call closeAll() in its own
 * destructor, because its overrides are gone when the base destructor runs.
 */
#include "qt/TcpTuerServer.h"

#include "control/Drehkreuz.h"
#include "text/Cp1252.h"
#include "toolkit/Platform.h"

#include <QAbstractSocket>
#include <QTcpSocket>

namespace vantiro::qt {

TcpTuerServer::TcpTuerServer(Drehkreuz& kreuz, TcpAddress address, Art art)
    : kreuz_(kreuz), address_(std::move(address)), art_(std::move(art)) {
    // One more than the 4 allowed: when five arrive together, accept() takes four and refuses the
    // fifth with a line.
    server_.setMaxPendingConnections(kMaxClients + 1);
    connect(&server_, &QTcpServer::newConnection, this, [this] { accept(); });
    follower_.setInterval(kFollowMs);
    connect(&follower_, &QTimer::timeout, this, [this] { follow(); });
    follower_.start();
}

TcpTuerServer::~TcpTuerServer() {
    follower_.stop();
    server_.close();
}

void TcpTuerServer::closeAll() {
    follower_.stop();
    dropAll("Panel beendet");
    server_.close();
}

void TcpTuerServer::say(std::string_view line) {
    kreuz_.melden(line);
}

// A newcomer turned away: one line a second at most, the next saying how many it stands for.
void TcpTuerServer::refuse(const std::string& line) {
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

void TcpTuerServer::follow() {
    // The count of a storm that has ended is not lost with it.
    if (const long long left = refusals_.nachzuholen(); left > 0) {
        say(art_.name + ": " + std::to_string(left) +
            " weitere abgewiesen seit der letzten Meldung");
    }
    if (!kreuz_.leitungOffen()) {
        listenFailed_ = false;
        if (server_.isListening()) {
            server_.close();
            say(art_.name + ": " + address_.text() + " geschlossen");
        }
        if (!clients_.empty()) {
            dropAll("Verbindung zum Teleskop getrennt");
        }
        return;
    }
    // A failed listen also ends here, so neither the attempt nor the error box repeats every 100
    // ms; listenFailed_ is cleared once the link is seen closed.
    if (server_.isListening() || listenFailed_) {
        for (const auto& [id, reason] : due()) {
            drop(id, reason);
        }
        return;
    }
    if (server_.listen(QHostAddress(QString::fromStdString(address_.host)), address_.port)) {
        say(art_.name + ": bietet das Teleskop auf " + address_.text() + " an");
        return;
    }
    // Once per opening of the link: the user asked for it and should know it is not there.
    listenFailed_ = true;
    const std::string text = art_.name + " auf " + address_.text() +
                             " nicht möglich: " + server_.errorString().toStdString();
    say(text);
    tk::dispatch([&] { tk::showErrorBox(text::cp(text)); });
}

void TcpTuerServer::accept() {
    while (server_.hasPendingConnections()) {
        QTcpSocket* socket = server_.nextPendingConnection();
        if (socket->state() != QAbstractSocket::ConnectedState || socket->peerPort() == 0) {
            refuse(art_.name + ": ein Programm war schon wieder fort, als es angenommen wurde");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        const std::string peer = gegenstelle(*socket);
        std::string refused;
        if (!kreuz_.leitungOffen()) {
            refused = "keine Verbindung zum Teleskop";
        } else if (clients_.size() >= std::size_t(kMaxClients)) {
            refused = "schon " + std::to_string(kMaxClients) + " Programme verbunden";
        }
        if (!refused.empty()) {
            refuse(art_.name + ": " + peer + " abgewiesen: " + refused);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Qt buffers no more than one chunk; the rest waits in the system's buffers, where TCP
        // flow control slows a client that sends too fast.
        socket->setReadBufferSize(art_.readChunk);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, int(art_.maxUnread));
        // Until the id is in clients_, send() discards bytes for it, so a greeting belongs in
        // welcome() and not in joined().
        const int id = joined(peer);
        clients_[id] = {socket, peer};
        connect(socket, &QTcpSocket::readyRead, this, [this, id] { receive(id); });
        connect(socket, &QTcpSocket::disconnected, this, [this, id] { drop(id, ""); });
        say(art_.name + ": " + peer + " verbunden");
        welcome(id);
        receive(id); // bytes that came with the connection
    }
}

void TcpTuerServer::receive(int id) {
    // The client is looked up anew each round, since a drop() during received() would erase its
    // entry and leave an old iterator dangling.
    for (;;) {
        const auto it = clients_.find(id);
        if (it == clients_.end() || it->second.socket->bytesAvailable() <= 0) {
            break;
        }
        const QByteArray chunk = it->second.socket->read(art_.readChunk);
        std::string reason;
        if (!received(id, std::string_view(chunk.constData(), std::size_t(chunk.size())), reason)) {
            drop(id, reason);
            return;
        }
    }
}

void TcpTuerServer::send(int id, std::string_view bytes) {
    const auto it = clients_.find(id);
    if (it == clients_.end()) {
        return;
    }
    QTcpSocket& s = *it->second.socket;
    s.write(bytes.data(), qint64(bytes.size()));
    s.flush(); // now: the event loop may be seconds away (a date change)
    // Counts only what the system did not take in flush(). With a maxUnread of 1024, 1024 bytes
    // left over are tolerated and 1025 end the client. Several such timers for one id do no harm:
    // drop() ignores an id it no longer finds.
    if (s.bytesToWrite() > art_.maxUnread) {
        // Not amid the hub's exchange or the panel's tick: once it has ended.
        QTimer::singleShot(0, this, [this, id] { drop(id, art_.unread); });
    }
}

void TcpTuerServer::drop(int id, const std::string& reason) {
    const auto it = clients_.find(id);
    if (it == clients_.end()) {
        return;
    }
    QTcpSocket* socket = it->second.socket;
    // Copied, because the erase destroys the entry that holds it.
    const std::string peer = it->second.peer;
    clients_.erase(it); // first: abort() below reports the disconnect again
    socket->disconnect(this);
    if (reason.empty()) {
        say(art_.name + ": " + peer + " hat sich abgemeldet");
    } else {
        say(art_.name + ": " + peer + " getrennt: " + reason);
    }
    // Its motions halted at once, the line saying why.
    left(id, reason.empty() ? "hat sich abgemeldet" : "wurde getrennt");
    socket->abort();
    // Not deleted directly: drop() can run inside this socket's own readyRead or disconnected
    // signal, and the sender must outlive that call.
    socket->deleteLater();
}

void TcpTuerServer::dropAll(const std::string& reason) {
    // The ids are gathered first because drop() erases from clients_, which would invalidate the
    // loop's iterator.
    std::vector<int> ids;
    for (const auto& [id, client] : clients_) {
        ids.push_back(id);
    }
    for (int id : ids) {
        drop(id, reason);
    }
}

} // namespace vantiro::qt
