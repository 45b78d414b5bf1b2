#pragma once
// A small HTTP/1.1 client of the tests' own over Qt's TCP socket: requests written as raw bytes
// (so a test can send what no library would), replies read whole by their Content-Length. It
// waits in the event loop, so a server in the same process keeps running. And a datagram to
// Alpaca's discovery with the answers it brings.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest/QTest>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vantiro::testing {

struct HttpReply {
    int status = 0;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
};

class HttpKunde {
public:
    explicit HttpKunde(quint16 port, QHostAddress host = QHostAddress::LocalHost) {
        socket_.connectToHost(host, port);
        socket_.waitForConnected(5000);
    }
    bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    QTcpSocket& socket() { return socket_; }

    // Writes `raw` as it is.
    void send(const QByteArray& raw) {
        socket_.write(raw);
        socket_.flush();
    }
    void get(const std::string& target, const std::string& extra = {}) {
        send(QByteArray::fromStdString("GET " + target + " HTTP/1.1\r\nHost: localhost\r\n" +
                                       extra + "\r\n"));
    }
    void put(const std::string& target, const std::string& form,
             const std::string& type = "application/x-www-form-urlencoded") {
        send(QByteArray::fromStdString(
            "PUT " + target + " HTTP/1.1\r\nHost: localhost\r\nContent-Type: " + type +
            "\r\nContent-Length: " + std::to_string(form.size()) + "\r\n\r\n" + form));
    }

    // The next whole reply, or nothing within `limit`.
    std::optional<HttpReply> reply(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::optional<HttpReply> r;
        (void)QTest::qWaitFor(
            [&] {
                buffer_ += socket_.readAll();
                r = cut();
                return r.has_value();
            },
            int(limit.count()));
        return r;
    }

    std::optional<HttpReply> ask(const std::string& target) {
        get(target);
        return reply();
    }

    bool closedByPeer(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        return QTest::qWaitFor(
            [&] {
                buffer_ += socket_.readAll();
                return socket_.state() == QAbstractSocket::UnconnectedState;
            },
            int(limit.count()));
    }

private:
    std::optional<HttpReply> cut() {
        const qsizetype end = buffer_.indexOf("\r\n\r\n");
        if (end < 0) {
            return std::nullopt;
        }
        HttpReply r;
        const QList<QByteArray> lines = buffer_.left(end).split('\n');
        const QList<QByteArray> status = lines.front().trimmed().split(' ');
        r.status = status.size() > 1 ? status[1].toInt() : 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) {
                r.headers[lines[i].left(colon).trimmed().toLower().toStdString()] =
                    lines[i].mid(colon + 1).trimmed().toStdString();
            }
        }
        const auto length = r.headers.find("content-length");
        const qsizetype size = length == r.headers.end() ? 0 : std::stoll(length->second);
        if (buffer_.size() < end + 4 + size) {
            return std::nullopt;
        }
        r.body = buffer_.mid(end + 4, size).toStdString();
        buffer_.remove(0, end + 4 + size);
        return r;
    }

    QTcpSocket socket_;
    QByteArray buffer_;
};

// Sends Alpaca's discovery datagram to `to`:`port` and collects the answers for `wait`, or
// until one is `gesucht` (other Alpaca servers on the machine may answer too).
inline std::vector<std::string> alpacaSuchen(const QHostAddress& to, quint16 port,
                                             std::chrono::milliseconds wait,
                                             const std::string& gesucht = {},
                                             const QByteArray& question = "alpacadiscovery1") {
    QUdpSocket s;
    s.bind(QHostAddress::AnyIPv4, 0);
    s.writeDatagram(question, to, port);
    std::vector<std::string> answers;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < wait.count()) {
        QTest::qWait(5);
        while (s.hasPendingDatagrams()) {
            answers.push_back(s.receiveDatagram().data().toStdString());
            if (!gesucht.empty() && answers.back() == gesucht) {
                return answers;
            }
        }
    }
    return answers;
}

} // namespace vantiro::testing
