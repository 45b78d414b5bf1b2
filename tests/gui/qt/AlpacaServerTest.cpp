// The Alpaca door's HTTP server against a device of the test's own: routes and methods, what
// the device is handed, replies that come later and in order, the bounds; and the discovery.

#include "qt/AlpacaServer.h"
#include "qt/AlpacaDiscovery.h"
#include "tests/support/HttpKunde.h"

#include <QNetworkInterface>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vantiro::qt {
namespace {

using testing::HttpKunde;
using namespace std::chrono_literals;

// A device that answers each request with its method and path, or keeps the reply back.
struct Device {
    std::vector<AlpacaAnfrage> requests;
    // Reply callbacks kept while `hold` is set. They stay here after being called, so a test can
    // call one twice or after the server is gone.
    std::vector<AlpacaGeraet::Antworten> held;
    bool hold = false;
    void operator()(const AlpacaAnfrage& a, AlpacaGeraet::Antworten antworten) {
        // Recorded before `hold` is looked at, so a test can wait for the number of requests in
        // either mode.
        requests.push_back(a);
        if (hold) {
            held.push_back(std::move(antworten));
            return;
        }
        antworten(
            {200, "application/json; charset=utf-8", "{\"" + a.methode + "\":\"" + a.pfad + "\"}"});
    }
};

// A running server with its device and log. The callbacks capture `this`, so a Served must stay
// where it was built. `server` is declared last and thus destroyed first, while the device and the
// lines its callbacks use still exist.
struct Served {
    Device device;
    std::vector<std::string> lines;
    // Port 0 lets the system choose, and port() gives the result. The callbacks are, in order, the
    // device, the setup page and the log.
    std::unique_ptr<AlpacaServer> server = std::make_unique<AlpacaServer>(
        TcpAddress{TcpAddress::Kind::IPv4, "127.0.0.1", 0},
        [this](const AlpacaAnfrage& a, AlpacaGeraet::Antworten r) { device(a, std::move(r)); },
        [] { return std::string("<p>Seite</p>"); },
        [this](std::string_view l) { lines.emplace_back(l); });
    Served() {
        std::string error;
        EXPECT_TRUE(server->listen(error)) << error;
    }
    quint16 port() const { return server->port(); }
};

// Covers the three outcomes of routing: a known path with a fitting method is served, a known path
// with another method gets 405 and an Allow header, an unknown path gets 404 whatever the method.
TEST(AlpacaServer, RoutesTakeOnlyTheirMethods) {
    Served s;
    struct Case {
        std::string method, target;
        int status;
        std::string body; // the reply's body, or "" when not looked at
        std::string allow;
    } cases[] = {
        {"GET", "/api/v1/telescope/0/rightascension?ClientID=1", 200,
         "{\"GET\":\"/api/v1/telescope/0/rightascension\"}", ""},
        {"PUT", "/api/v1/telescope/0/abortslew", 200, "{\"PUT\":\"/api/v1/telescope/0/abortslew\"}",
         ""},
        {"GET", "/api/v1/telescope/7/connected", 200, "{\"GET\":\"/api/v1/telescope/7/connected\"}",
         ""}, // the device judges device numbers and members
        {"GET", "/management/v1/description", 200, "{\"GET\":\"/management/v1/description\"}", ""},
        {"GET", "/setup", 200, "<p>Seite</p>", ""},
        {"GET", "/setup/v1/telescope/0/setup", 200, "<p>Seite</p>", ""},
        {"POST", "/api/v1/telescope/0/abortslew", 405, "", "GET, PUT"},
        {"DELETE", "/api/v1/telescope/0/connected", 405, "", "GET, PUT"},
        {"HEAD", "/api/v1/telescope/0/connected", 405, "", "GET, PUT"},
        {"PUT", "/management/apiversions", 405, "", "GET"},
        {"PUT", "/setup", 405, "", "GET"},
        {"OPTIONS", "/setup", 405, "", "GET"},
        {"GET", "/", 404, "", ""},
        {"GET", "/setup/v1/telescope/1/setup", 404, "", ""},
        {"PUT", "/index.html", 404, "", ""},
    };
    HttpKunde c(s.port());
    for (const Case& k : cases) {
        // The explicit length of 0 marks the request as complete after its headers, also for PUT
        // and POST, which may carry a body.
        c.send(QByteArray::fromStdString(k.method + " " + k.target +
                                         " HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n"));
        auto r = c.reply();
        ASSERT_TRUE(r) << k.method << " " << k.target;
        EXPECT_EQ(r->status, k.status) << k.method << " " << k.target;
        if (!k.body.empty()) {
            EXPECT_EQ(r->body, k.body) << k.target;
        }
        if (!k.allow.empty()) {
            EXPECT_EQ(r->headers["allow"], k.allow) << k.method << " " << k.target;
        }
        if (k.status >= 400) {
            EXPECT_EQ(r->headers["content-type"], "text/plain; charset=utf-8");
        }
    }
    // Six of the fifteen cases are served, but the two setup pages come from the page callback,
    // which leaves four for the device.
    EXPECT_EQ(s.device.requests.size(), 4u); // the refused ones never reach it
    // Six replies with 405 and three with 404. Served requests add no line, so the first line
    // belongs to the first refused case, the POST.
    EXPECT_EQ(s.lines.size(), 9u);           // every refusal logged
    EXPECT_NE(s.lines.front().find("POST /api/v1/telescope/0/abortslew: 405"), std::string::npos)
        << s.lines.front();
}

TEST(AlpacaServer, HandsTheRequestAsItCame) {
    Served s;
    HttpKunde c(s.port());
    // The escapes must survive: decoded too early, a%26b would turn into a&b and split the
    // parameter X in two. The mixed case of the names has to stay as well.
    c.get("/api/v1/telescope/0/declination?ClientID=5&clientTransactionID=9&X=a%26b+c%20d");
    ASSERT_TRUE(c.reply());
    c.put("/api/v1/telescope/0/targetrightascension", "TargetRightAscension=5.5&ClientID=5",
          "application/x-www-form-urlencoded; charset=utf-8");
    ASSERT_TRUE(c.reply());
    ASSERT_EQ(s.device.requests.size(), 2u);
    const AlpacaAnfrage& get = s.device.requests[0];
    EXPECT_EQ(get.methode, "GET");
    EXPECT_EQ(get.pfad, "/api/v1/telescope/0/declination");
    EXPECT_EQ(get.query, "ClientID=5&clientTransactionID=9&X=a%26b+c%20d"); // still encoded
    EXPECT_EQ(get.body, "");
    // The peer is the client's end of the connection, so its port is the one the client's socket
    // was given locally.
    EXPECT_EQ(get.peer, "127.0.0.1:" + std::to_string(c.socket().localPort()));
    const AlpacaAnfrage& put = s.device.requests[1];
    EXPECT_EQ(put.methode, "PUT");
    EXPECT_EQ(put.query, "");
    EXPECT_EQ(put.body, "TargetRightAscension=5.5&ClientID=5");
    EXPECT_EQ(put.contentType, "application/x-www-form-urlencoded; charset=utf-8");
}

// Two requests go out on one connection. The device keeps the first reply back and gives the
// second at once, yet the client must get them in the order it asked.
TEST(AlpacaServer, ALaterReplyKeepsTheConnectionsOrder) {
    Served s;
    s.device.hold = true;
    HttpKunde c(s.port());
    c.put("/api/v1/telescope/0/slewtocoordinatesasync", "RightAscension=1&Declination=75");
    // Waits until the device holds the first request; clearing `hold` sooner could let that one be
    // answered directly.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.device.held.size() == 1; }, 5000));
    s.device.hold = false;
    c.get("/api/v1/telescope/0/slewing"); // answered at once, sent after the first
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.device.requests.size() == 2; }, 5000));
    // The second reply exists by now but has to wait behind the first, so nothing may arrive.
    EXPECT_FALSE(c.reply(100ms));
    // Filling the gap at the head releases both replies, the held one and the one queued behind
    // it.
    s.device.held.front()({200, "application/json", "{\"erst\":1}"});
    const auto first = c.reply();
    const auto second = c.reply();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->body, "{\"erst\":1}");
    EXPECT_EQ(second->body, "{\"GET\":\"/api/v1/telescope/0/slewing\"}");
    s.device.held.front()({200, "application/json", "{\"nochmal\":1}"}); // a second call is none
    EXPECT_FALSE(c.reply(100ms));
}

// The reply callback can outlive its connection and even the server. Both are tried in turn, and
// the calls must pass without a crash or a reply to the wrong client.
TEST(AlpacaServer, AReplyAfterItsClientOrTheServerWentGoesNowhere) {
    Served s;
    s.device.hold = true;
    {
        HttpKunde c(s.port());
        c.get("/api/v1/telescope/0/slewing");
        ASSERT_TRUE(QTest::qWaitFor([&] { return s.device.held.size() == 1; }, 5000));
    }
    // The server learns of the hang-up through the event loop, so the late reply is sent only
    // after the connection has left its count.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.server->connectionCount() == 0; }, 5000));
    s.device.held[0]({200, "application/json", "{}"});
    HttpKunde c(s.port());
    c.get("/api/v1/telescope/0/slewing");
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.device.held.size() == 2; }, 5000));
    // Destroys the server while the second request is unanswered. The callback survives in the
    // device, which belongs to Served and not to the server.
    s.server.reset();
    s.device.held[1]({200, "application/json", "{}"});
}

TEST(AlpacaServer, ConnectionCloseIsHonoured) {
    Served s;
    HttpKunde c(s.port());
    c.get("/management/apiversions", "Connection: close\r\n");
    ASSERT_TRUE(c.reply());
    EXPECT_TRUE(c.closedByPeer());
}

TEST(AlpacaServer, BoundsWhatAClientMaySend) {
    Served s;
    {
        HttpKunde c(s.port());
        std::string headers;
        // With <= the loop writes kMaxHeaders + 1 lines, so these alone pass the limit, whatever
        // else the client sends.
        for (int i = 0; i <= AlpacaServer::kMaxHeaders; ++i) {
            headers += "X-" + std::to_string(i) + ": 1\r\n";
        }
        c.get("/management/apiversions", headers);
        const auto r = c.reply();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 431);
    }
    {
        HttpKunde c(s.port());
        // The body alone is over the limit for a whole request, so the size of the headers does
        // not matter.
        const std::string big(AlpacaServer::kMaxRequestBytes + 100, 'a');
        c.put("/api/v1/telescope/0/action", "Action=" + big);
        const auto r = c.reply();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 413);
        EXPECT_TRUE(c.closedByPeer());
    }
    {
        HttpKunde c(s.port()); // a header line that never ends
        c.send("GET /management/apiversions HTTP/1.1\r\nX: ");
        // Sends at most 20 x 1024 bytes and stops as soon as the server hangs up. The short waits
        // run the event loop, without which neither side would see the other's data or the close.
        for (int i = 0; i < 20 && c.connected(); ++i) {
            c.send(QByteArray(1024, 'b'));
            QTest::qWait(5);
        }
        EXPECT_TRUE(c.closedByPeer());
    }
    // None of the three requests may reach the device, not even the one whose path belongs to it.
    EXPECT_TRUE(s.device.requests.empty());
}

TEST(AlpacaServer, BoundsOpenConnections) {
    Served s;
    std::vector<std::unique_ptr<HttpKunde>> clients;
    for (int i = 0; i < AlpacaServer::kMaxConnections; ++i) {
        clients.push_back(std::make_unique<HttpKunde>(s.port()));
        // A complete exchange shows that the server has accepted this client and counts it, so the
        // limit is reached exactly when the loop ends.
        ASSERT_TRUE(clients.back()->ask("/management/apiversions")) << i;
    }
    HttpKunde extra(s.port());
    EXPECT_TRUE(extra.closedByPeer());
    EXPECT_NE(s.lines.back().find("abgewiesen"), std::string::npos) << s.lines.back();
    // Frees one place. The wait that follows is needed because the server notices the departure
    // later; a new client before that would be turned away like the extra one.
    clients.front().reset();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return s.server->connectionCount() < AlpacaServer::kMaxConnections; }, 5000));
    HttpKunde again(s.port());
    EXPECT_TRUE(again.ask("/management/apiversions"));
}

TEST(AlpacaServer, AnAddressInUseIsSaid) {
    Served s;
    // Empty callbacks will do, since this server fails in listen() and gets no request to pass on.
    AlpacaServer second(TcpAddress{TcpAddress::Kind::IPv4, "127.0.0.1", s.port()}, {}, {});
    std::string error;
    EXPECT_FALSE(second.listen(error));
    EXPECT_EQ(error, "--alpaca 127.0.0.1:" + std::to_string(s.port()) +
                         ": der Port ist belegt (läuft schon ein Alpaca-Server?)");
}

// -- Discovery.

quint16 freeUdpPort() {
    // The system picks the port for the probe, whose socket closes on return and so leaves the
    // number for the test to use.
    QUdpSocket probe;
    probe.bind(QHostAddress::AnyIPv4, 0);
    return probe.localPort();
}

TEST(AlpacaDiscovery, AnswersABroadcastOnTheLoopbackWithThePort) {
    const quint16 port = freeUdpPort();
    AlpacaDiscovery d(TcpAddress{TcpAddress::Kind::IPv4, "127.0.0.1", 11111}, port);
    std::string error;
    ASSERT_TRUE(d.start(error)) << error;
    {
        // Both sockets are bound to one port and a broadcast is delivered to each, so both answers
        // are expected, exactly once each. The inner scope then closes this one, leaving a single
        // receiver for the direct datagrams.
        AlpacaDiscovery other(TcpAddress{TcpAddress::Kind::IPv4, "127.0.0.1", 22222}, port);
        ASSERT_TRUE(other.start(error)) << error; // another Alpaca server on the same port
        const auto answers = testing::alpacaSuchen(QHostAddress("127.255.255.255"), port, 300ms);
        EXPECT_EQ(std::count(answers.begin(), answers.end(), "{\"AlpacaPort\":11111}"), 1);
        EXPECT_EQ(std::count(answers.begin(), answers.end(), "{\"AlpacaPort\":22222}"), 1);
    }
    // A datagram to one address reaches one of the sockets that share the port: here the one.
    const auto direct =
        testing::alpacaSuchen(QHostAddress::LocalHost, port, 3s, "{\"AlpacaPort\":11111}");
    EXPECT_FALSE(direct.empty());
    // The query text must match in full: neither another final digit nor an extra character after
    // the right text gets an answer.
    EXPECT_TRUE(testing::alpacaSuchen(QHostAddress::LocalHost, port, 200ms, {}, "alpacadiscovery2")
                    .empty());
    EXPECT_TRUE(testing::alpacaSuchen(QHostAddress::LocalHost, port, 200ms, {}, "alpacadiscovery1x")
                    .empty());
}

// Calls the decision itself, without sockets: given the door's HTTP address, the datagram's
// destination and the index of the interface it came in on, may discovery answer?
TEST(AlpacaDiscovery, AnswersOnlyForTheDoorsInterface) {
    const QHostAddress loop("127.0.0.1");
    struct Case {
        QHostAddress http, destination;
        bool answered;
    } cases[] = {
        {loop, QHostAddress("127.255.255.255"), true},
        {loop, QHostAddress("127.0.0.1"), true},
        {loop, QHostAddress("255.255.255.255"), false}, // from the network, not this machine
        {loop, QHostAddress("192.168.1.5"), false},
        {QHostAddress::AnyIPv4, QHostAddress("192.168.1.255"), true},
        {QHostAddress::Any, QHostAddress("255.255.255.255"), true},
        {QHostAddress("::1"), QHostAddress("127.255.255.255"), false},
        {QHostAddress("192.0.2.7"), QHostAddress("127.255.255.255"), false}, // no such interface
        {QHostAddress("192.0.2.7"), QHostAddress("192.0.2.7"), true},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(AlpacaDiscovery::forDoor(k.http, k.destination, 0), k.answered)
            << k.http.toString().toStdString() << " <- " << k.destination.toString().toStdString();
    }
    // An interface of this machine with a broadcast address: its broadcast on it is answered.
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            // Keeps IPv4 entries with a broadcast address outside the loopback; a machine that has
            // none runs through without a check.
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.broadcast().isNull() &&
                !e.ip().isLoopback()) {
                EXPECT_TRUE(AlpacaDiscovery::forDoor(e.ip(), e.broadcast(), i.index()));
                EXPECT_TRUE(AlpacaDiscovery::forDoor(e.ip(), QHostAddress::Broadcast, i.index()));
                EXPECT_FALSE(
                    AlpacaDiscovery::forDoor(e.ip(), QHostAddress::Broadcast, i.index() + 1000));
            }
        }
    }
}

} // namespace
} // namespace vantiro::qt
