/*
 * Serves the HTTP door on Qt's server and keeps its own books on each connection. Listener bounds
 * and adopts connections, Http hands each request to Impl::take(), which queues a slot for it, and
 * serve() refuses it, answers with the page or passes it to the device. Replies may come later and
 * in any order; done() stores them in their slots and sends them in the order of the requests.
 * Connections are addressed by id and looked up anew on each event, because the client may have
 * gone in between.
 */
#include "qt/AlpacaServer.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QtHttpServer/qthttpserverversion.h>
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// Qt's HTTP server changed its handler signatures after 6.4 and again in 6.8 (bind instead of
// listen, QHttpHeaders): everything that differs is inside the guards of this file.
#if QTHTTPSERVER_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QHttpHeaders>
#endif

namespace vantiro::qt {

namespace {

using Responder = QHttpServerResponder;
using Header = std::pair<QByteArray, QByteArray>;

enum class Route { Device, Page, None };

// Which route a path takes and which methods it allows.
struct Way {
    Route route = Route::None;
    bool put = false; // GET always; PUT too
};

// The slash belongs to the prefix: "/api" alone matches nothing and ends as 404. The comparison is
// case-sensitive.
Way wayOf(const QString& path) {
    if (path.startsWith(u"/api/")) {
        return {Route::Device, true};
    }
    if (path.startsWith(u"/management/")) {
        return {Route::Device, false};
    }
    if (path == u"/setup" || path == u"/setup/v1/telescope/0/setup") {
        return {Route::Page, false};
    }
    return {};
}

// Only GET and PUT get as far as the device; the other names serve the report of a refused
// request.
std::string methodName(QHttpServerRequest::Method m) {
    switch (m) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    default:
        return "?";
    }
}

// serve() cuts exactly this one line break off again when it reports a refusal.
AlpacaAntwort plain(int status, std::string text) {
    return {status, "text/plain; charset=utf-8", std::move(text) + "\n"};
}

// An IPv4 address in IPv6 form is shown as plain IPv4. Other IPv6 addresses get brackets, so that
// their colons stay apart from the one before the port.
std::string peerText(const QHostAddress& address, quint16 port) {
    const QString host =
        address.protocol() == QAbstractSocket::IPv6Protocol && !address.toIPv4Address()
            ? "[" + address.toString() + "]"
            : QHostAddress(address.toIPv4Address()).toString();
    return host.toStdString() + ":" + std::to_string(port);
}

void send(Responder& r, const AlpacaAntwort& a, const std::vector<Header>& extra) {
    const QByteArray body = QByteArray::fromStdString(a.body);
    const auto status = static_cast<Responder::StatusCode>(a.status);
#if QTHTTPSERVER_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QHttpHeaders headers;
    headers.append(QHttpHeaders::WellKnownHeader::ContentType,
                   QByteArray::fromStdString(a.contentType));
    for (const auto& [name, value] : extra) {
        headers.append(name, value);
    }
    r.write(body, headers, status);
#else
    // These calls write in the order of the HTTP message, so the status line has to come first and
    // the body last.
    r.writeStatusLine(status);
    r.writeHeader("Content-Type", QByteArray::fromStdString(a.contentType));
    r.writeHeader("Content-Length", QByteArray::number(body.size()));
    for (const auto& [name, value] : extra) {
        r.writeHeader(name, value);
    }
    r.writeBody(body); // also the empty one: it ends the headers
#endif
}

} // namespace

struct AlpacaServer::Impl {
    // One request waiting for its reply, in its connection's order.
    struct Slot {
        // Counts from 1 within its connection; done() finds the slot by it.
        std::uint64_t number;
        std::unique_ptr<Responder> responder;
        // Empty while the reply is still due; done() stops sending at the first such slot.
        std::optional<AlpacaAntwort> reply;
        std::vector<Header> headers;
        bool close = false; // the client asked to close after this reply
    };
    struct Connection {
        int id = 0;
        // Becomes null by itself when the socket is destroyed, so it is tested before use in the
        // event handlers.
        QPointer<QTcpSocket> socket;
        std::string peer;
        std::deque<Slot> waiting;
        std::uint64_t next = 1;
        qint64 bytes = 0;     // received since the last whole request
        bool refused = false; // closing: what still comes is not served
        QTimer* idle = nullptr;
    };

    // Qt's TCP server with the bounds on connections and on what each may buffer.
    class Listener : public QTcpServer {
    public:
        explicit Listener(Impl& impl) : impl_(impl) {}
        // Each new connection passes through here, which makes it the place for the limit. One too
        // many is dropped without an HTTP reply, and the loop goes on to the next; null means that
        // none is pending.
        QTcpSocket* nextPendingConnection() override {
            while (QTcpSocket* s = QTcpServer::nextPendingConnection()) {
                if (int(impl_.connections.size()) < kMaxConnections) {
                    impl_.adopt(s);
                    return s;
                }
                impl_.report("Alpaca: " + peerText(s->peerAddress(), s->peerPort()) +
                             " abgewiesen: schon " + std::to_string(kMaxConnections) +
                             " Verbindungen offen");
                s->abort();
                // Nobody else takes over the refused socket, and deleteLater() frees it only once
                // control is back in the event loop.
                s->deleteLater();
            }
            return nullptr;
        }

    private:
        Impl& impl_;
    };

    // Qt's HTTP server: every request is ours, none goes to its missing handler.
    class Http : public QAbstractHttpServer {
    public:
        explicit Http(Impl& impl) : impl_(impl) {}

    protected:
#if QTHTTPSERVER_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        bool handleRequest(const QHttpServerRequest& request, Responder& responder) override {
            // Moving the responder out keeps it usable after this call returns, which a late reply
            // needs.
            impl_.take(request, impl_.socketOf(request), std::move(responder));
            return true;
        }
#if QTHTTPSERVER_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        void missingHandler(const QHttpServerRequest&, Responder&) override {}
#else
        void missingHandler(const QHttpServerRequest&, Responder&&) override {}
#endif
#else
        bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
            impl_.take(request, socket, makeResponder(request, socket));
            return true;
        }
        void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}
#endif

    private:
        Impl& impl_;
    };

    // `http` must be built before `listener` becomes its child. `alive` holds this object's
    // address and goes away with it; late replies see by that whether the server still exists.
    Impl(Device d, Page p, Report r)
        : device(std::move(d)), page(std::move(p)), reportTo(std::move(r)), http(*this),
          listener(new Listener(*this)), alive(std::make_shared<Impl*>(this)) {
        listener->setParent(&http); // as bind() would; also when listen() fails
    }

    void report(const std::string& line) const {
        if (reportTo) {
            reportTo(line);
        }
    }

    void adopt(QTcpSocket* s) {
        const int id = nextId++;
        Connection& c = connections[id];
        c.id = id;
        c.socket = s;
        c.peer = peerText(s->peerAddress(), s->peerPort());
        // A hard bound whatever the parser keeps; room above the request's bound to see it passed.
        s->setReadBufferSize(2 * kMaxRequestBytes);
        // A child of the socket, so it is deleted along with it. The handlers below capture the id
        // and not the map entry, which may be gone when they run.
        c.idle = new QTimer(s);
        c.idle->setSingleShot(true);
        c.idle->setInterval(int(kIdle.count()));
        QObject::connect(c.idle, &QTimer::timeout, s, [this, id] { idleOut(id); });
        c.idle->start();
        // Before the server's own: it counts what arrives before the parser takes it.
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, id] { arrived(id); });
        QObject::connect(s, &QObject::destroyed, &http, [this, id] { connections.erase(id); });
    }

    QTcpSocket* socketOf([[maybe_unused]] const QHttpServerRequest& request) const {
#if QTHTTPSERVER_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        // From Qt 6.5 on the handler is not given the socket, so it is found again by the client's
        // address and port. When nothing fits, take() treats the request as one without a
        // connection.
        for (const auto& [id, c] : connections) {
            if (c.socket && c.socket->peerPort() == request.remotePort() &&
                c.socket->peerAddress() == request.remoteAddress()) {
                return c.socket;
            }
        }
#endif
        return nullptr;
    }

    Connection* connectionOf(QTcpSocket* s) {
        for (auto& [id, c] : connections) {
            // Without the test of `s`, a null argument would match an entry whose own socket
            // pointer has already become null.
            if (s && c.socket == s) {
                return &c;
            }
        }
        return nullptr;
    }

    void arrived(int id) {
        const auto it = connections.find(id);
        if (it == connections.end() || !it->second.socket) {
            return;
        }
        Connection& c = it->second;
        c.idle->start();
        // Adds up over several arrivals until take() sets it back to 0 at a whole request: 1000
        // bytes and then 500 make 1500 if the parser emptied the buffer in between.
        c.bytes += c.socket->bytesAvailable();
        // `refused` keeps the report and the closing to one time, although more data may still
        // arrive.
        if (c.bytes > kMaxRequestBytes && !c.refused) {
            report("Alpaca: " + c.peer + ": Anfrage über " + std::to_string(kMaxRequestBytes) +
                   " Bytes, Verbindung geschlossen");
            refuse(c, "HTTP/1.1 413 Request Entity Too Large\r\n");
        }
    }

    void idleOut(int id) {
        const auto it = connections.find(id);
        if (it == connections.end() || !it->second.socket) {
            return;
        }
        if (!it->second.waiting.empty()) {
            it->second.idle->start(); // waits for the telescope, not for the client
            return;
        }
        // Set before closing, because a request that still arrives is then dropped by take().
        // disconnectFromHost() first sends what is already written, unlike abort().
        it->second.refused = true;
        it->second.socket->disconnectFromHost();
    }

    // Ends a connection with a status line of our own (only when no reply is still due on it:
    // it would come before them).
    void refuse(Connection& c, const char* statusLine) {
        c.refused = true;
        if (c.waiting.empty() && c.socket->state() == QAbstractSocket::ConnectedState) {
            // The caller's status line brings its own line end. Length 0 and the blank line
            // complete the reply, so the client waits for no body.
            c.socket->write(statusLine);
            c.socket->write("Content-Length: 0\r\nConnection: close\r\n\r\n");
            c.socket->disconnectFromHost();
        } else {
            // Replies still due are lost here, and abort() also throws away unsent data.
            c.socket->abort();
        }
    }

    // Books the request before it is served: it checks the connection, appends a slot and only
    // then calls serve(). A request on a refused connection gets no reply at all.
    void take(const QHttpServerRequest& request, QTcpSocket* socket, Responder&& responder) {
        Connection* c = connectionOf(socket);
        if (c && c->refused) {
            return;
        }
        const std::string peer =
            c ? c->peer : peerText(request.remoteAddress(), socket ? socket->peerPort() : 0);
        // Slots that have a reply but stand behind an open one count too. If kMaxWaiting slots are
        // queued, the next request ends the connection and all of them go unanswered.
        if (c && int(c->waiting.size()) >= kMaxWaiting) {
            report("Alpaca: " + peer + ": mehr als " + std::to_string(kMaxWaiting) +
                   " Anfragen ohne Antwort, Verbindung geschlossen");
            c->refused = true;
            c->socket->abort();
            return;
        }
        // Number 0 is a placeholder: a connection's own numbers begin at 1, and slots in `loose`
        // are found by id alone.
        Slot slot{0, std::make_unique<Responder>(std::move(responder)), {}, {}, false};
        slot.close = request.value("connection").toLower().contains("close");
        int id = 0;
        if (c) {
            // The request is complete, so the byte count starts afresh for the next one.
            c->bytes = 0;
            c->idle->start();
            slot.number = c->next++;
            id = c->id;
            c->waiting.push_back(std::move(slot));
        } else {
            // No connection of ours to order it in (a newer Qt orders replies itself).
            id = -(nextId++);
            // The negative id marks a slot in `loose`: with nextId at 7 it becomes -7. As nextId
            // starts at 1 and is shared with adopt(), no id is 0 and none is used twice.
            loose.emplace(id, std::move(slot));
        }
        // The slot must be queued by now, since serve() may call done() before it returns. next -
        // 1 is the number just given: the first request takes 1, leaves next at 2 and passes 1.
        serve(request, peer, id, c ? c->next - 1 : 0);
    }

    // Checks run from the request's size to its path and then its method, and the first failure
    // answers. Every refusal also goes through done(), so it waits its turn behind earlier replies
    // on the connection.
    void serve(const QHttpServerRequest& request, const std::string& peer, int id,
               std::uint64_t number) {
        const std::string path = request.url().path(QUrl::FullyEncoded).toStdString();
        const std::string method = methodName(request.method());
        const auto refused = [&](AlpacaAntwort a, std::vector<Header> extra = {}) {
            if (path == "/favicon.ico") { // every browser's first question: no client's error
                done(id, number, std::move(a), std::move(extra));
                return;
            }
            // The last character of the body is the line break from plain(), which would split the
            // report line.
            report("Alpaca: " + peer + " " + method + " " + path + ": " + std::to_string(a.status) +
                   " " + a.body.substr(0, a.body.size() - 1));
            done(id, number, std::move(a), std::move(extra));
        };
        if (request.headers().size() > kMaxHeaders) {
            refused(plain(431, "Mehr als " + std::to_string(kMaxHeaders) + " Kopfzeilen"));
            return;
        }
        if (request.body().size() > kMaxRequestBytes) {
            refused(plain(413, "Anfrage zu groß"));
            return;
        }
        const Way way = wayOf(request.url().path(QUrl::FullyEncoded));
        if (way.route == Route::None) {
            refused(plain(404, "Unbekannter Pfad"));
            return;
        }
        const bool allowed = request.method() == QHttpServerRequest::Method::Get ||
                             (way.put && request.method() == QHttpServerRequest::Method::Put);
        if (!allowed) {
            // HTTP requires a 405 to name the methods that are allowed. HEAD is refused here like
            // the others.
            refused(plain(405, "Methode nicht erlaubt"), {{"Allow", way.put ? "GET, PUT" : "GET"}});
            return;
        }
        // Without a page function the reply is still 200, with an empty body.
        if (way.route == Route::Page) {
            done(id, number, {200, "text/html; charset=utf-8", page ? page() : std::string()}, {});
            return;
        }
        AlpacaAnfrage a;
        // Path and query are passed on percent-encoded, so a space still arrives as %20 at the
        // device.
        a.methode = method;
        a.pfad = path;
        a.query = request.url().query(QUrl::FullyEncoded).toStdString();
        a.body = request.body().toStdString();
        a.contentType = request.value("content-type").toStdString();
        a.peer = peer;
        // The device may keep the callback longer than the server lives. It therefore holds only a
        // weak reference and does nothing once that has expired.
        std::weak_ptr<Impl*> weak = alive;
        // Shared by all copies of the callback, so only the first reply counts even if the device
        // calls it twice.
        auto once = std::make_shared<bool>(false);
        device(a, [weak, id, number, once](AlpacaAntwort reply) {
            const auto p = weak.lock();
            if (!p || !*p || *once) {
                return;
            }
            *once = true;
            (*p)->done(id, number, std::move(reply), {});
        });
    }

    // Stores the reply and then sends whatever is ready from the front. If requests 1, 2 and 3
    // wait and reply 2 comes first, it is only stored; reply 1 then sends 1 and 2, and 3 keeps
    // waiting.
    void done(int id, std::uint64_t number, AlpacaAntwort reply, std::vector<Header> extra) {
        if (id < 0) {
            const auto it = loose.find(id);
            if (it != loose.end()) {
                send(*it->second.responder, reply, extra);
                loose.erase(it);
            }
            return;
        }
        const auto it = connections.find(id);
        if (it == connections.end()) {
            return; // the client went before its reply
        }
        Connection& c = it->second;
        // If no slot has the number, the reply is simply dropped.
        for (Slot& s : c.waiting) {
            if (s.number == number) {
                s.reply = std::move(reply);
                s.headers = std::move(extra);
            }
        }
        while (!c.waiting.empty() && c.waiting.front().reply && c.socket &&
               c.socket->state() == QAbstractSocket::ConnectedState) {
            // Moved out first, because pop_front() destroys the slot with its responder and reply.
            Slot s = std::move(c.waiting.front());
            c.waiting.pop_front();
            send(*s.responder, *s.reply, s.headers);
            // Slots behind this one get no reply. `refused` keeps further requests out while the
            // socket still sends its rest.
            if (s.close) {
                c.refused = true;
                c.socket->disconnectFromHost();
                return;
            }
        }
        // Gives the client the full idle time again, counted from the reply and not from its
        // request.
        c.idle->start();
    }

    Device device;
    Page page;
    Report reportTo;
    // Before the server: its sockets go with it, and each takes its entry here along.
    std::map<int, Connection> connections;
    // Requests without a known connection, under negative ids; done() answers them at once and in
    // no order.
    std::map<int, Slot> loose;
    int nextId = 1;
    Http http;
    Listener* listener;           // a child of `http`
    std::shared_ptr<Impl*> alive; // replies that come after the server went find nobody
};

AlpacaServer::AlpacaServer(TcpAddress address, Device device, Page page, Report report)
    : address_(std::move(address)),
      impl_(std::make_unique<Impl>(std::move(device), std::move(page), std::move(report))) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
AlpacaServer::~AlpacaServer() = default;

// Listening and binding are separate steps, so a failure can be put into words from the listener's
// own error before the HTTP server is involved.
bool AlpacaServer::listen(std::string& error) {
    const QHostAddress host(QString::fromStdString(address_.host));
    if (!impl_->listener->listen(host, address_.port)) {
        std::string why;
        switch (impl_->listener->serverError()) {
        case QAbstractSocket::AddressInUseError:
            why = "der Port ist belegt (läuft schon ein Alpaca-Server?)";
            break;
        case QAbstractSocket::SocketAddressNotAvailableError:
            why = "keine Adresse dieses Rechners";
            break;
        case QAbstractSocket::SocketAccessError:
            why = "keine Berechtigung für diesen Port";
            break;
        default:
            why = impl_->listener->errorString().toStdString();
        }
        error = "--alpaca " + address_.text() + ": " + why;
        return false;
    }
    impl_->http.bind(impl_->listener);
    return true;
}

bool AlpacaServer::isListening() const {
    return impl_->listener->isListening();
}

quint16 AlpacaServer::port() const {
    // The port really in use: if port 0 was asked for, the system chose one and it is found only
    // here.
    return impl_->listener->serverPort();
}

int AlpacaServer::connectionCount() const {
    // Connections that are closing still count until their socket object is destroyed.
    return int(impl_->connections.size());
}

} // namespace vantiro::qt
