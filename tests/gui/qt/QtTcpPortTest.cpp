// The TCP port: its port names, the exchange against a small peer on the loopback (the adapter's
// side), purge, the peer leaving, the connect's failures within its bound, and vantiro-sim --tcp.
// Every connection goes to 127.0.0.1 or ::1.

#include "qt/QtTcpPort.h"
#include "tests/e2e/sim/SimProcess.h"
#include "tests/support/Antworten.h"
#include "text/Cp1252.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace vantiro::qt {
namespace {

using namespace std::chrono_literals;
using testing::fits;
using testing::kStatusMuster;
using testing::readReply;
using text::cp;
using Kind = TcpAddress::Kind;

// ---- Port names ------------------------------------------------------------------------------

TEST(TcpAddressNames, ParseStrictly) {
    // A row whose wanted is nullopt must be refused. An empty text leaves the display form
    // unchecked for that row.
    struct Case {
        std::string name;
        std::optional<TcpAddress> wanted;
        std::string text; // how error texts show it
    };
    // DNS allows at most 63 characters between two dots, so this label must pass; the row built
    // from 64 characters further down is its refused counterpart.
    const std::string label63(63, 'a');
    const Case cases[] = {
        {"127.0.0.1:4030", TcpAddress{Kind::IPv4, "127.0.0.1", 4030}, "127.0.0.1:4030"},
        {"tcp://192.168.4.1:9999", TcpAddress{Kind::IPv4, "192.168.4.1", 9999}, "192.168.4.1:9999"},
        {"teleskop.local:4030", TcpAddress{Kind::Name, "teleskop.local", 4030}, ""},
        {"TCP://Teleskop-1.Local:1", TcpAddress{Kind::Name, "Teleskop-1.Local", 1}, ""},
        {"localhost:65535", TcpAddress{Kind::Name, "localhost", 65535}, ""},
        {"host.123a:80", TcpAddress{Kind::Name, "host.123a", 80}, ""},
        {label63 + ".x:80", TcpAddress{Kind::Name, label63 + ".x", 80}, ""},
        {"[::1]:4030", TcpAddress{Kind::IPv6, "::1", 4030}, "[::1]:4030"},
        {"tcp://[fe80::a:1]:23", TcpAddress{Kind::IPv6, "fe80::a:1", 23}, "[fe80::a:1]:23"},
        {"[::ffff:10.0.0.1]:23", TcpAddress{Kind::IPv6, "::ffff:10.0.0.1", 23}, ""},
        // Not network addresses.
        {"", std::nullopt, ""},
        {"COM1", std::nullopt, ""},
        {"/dev/ttyUSB0", std::nullopt, ""},
        {"tcp://", std::nullopt, ""},
        {"tcp://teleskop.local", std::nullopt, ""},
        {":4030", std::nullopt, ""},
        {"teleskop.local:", std::nullopt, ""},
        {"teleskop.local:0", std::nullopt, ""},
        {"teleskop.local:65536", std::nullopt, ""},
        {"teleskop.local:123456", std::nullopt, ""},
        {"teleskop.local:+80", std::nullopt, ""},
        {"teleskop.local:80a", std::nullopt, ""},
        {"teleskop.local:4030/", std::nullopt, ""},
        {"teleskop.local:4030 ", std::nullopt, ""},
        {" teleskop.local:4030", std::nullopt, ""},
        {"tele skop:4030", std::nullopt, ""},
        {"tele_skop:4030", std::nullopt, ""},
        {cp("höhe:4030"), std::nullopt, ""},
        {"-host:80", std::nullopt, ""},
        {"host-:80", std::nullopt, ""},
        {"host..local:80", std::nullopt, ""},
        {"host.local.:80", std::nullopt, ""},
        {std::string(64, 'a') + ":80", std::nullopt, ""},
        {"http://host:80", std::nullopt, ""},
        {"tcp://tcp://host:80", std::nullopt, ""},
        {"1.2.3:80", std::nullopt, ""},
        {"256.1.1.1:80", std::nullopt, ""},
        {"01.2.3.4:80", std::nullopt, ""},
        {"::1:4030", std::nullopt, ""},
        {"[::1]4030", std::nullopt, ""},
        {"[::1:4030", std::nullopt, ""},
        {"[::1]:", std::nullopt, ""},
        {"[]:4030", std::nullopt, ""},
        {"[127.0.0.1]:4030", std::nullopt, ""},
        {"[teleskop]:4030", std::nullopt, ""},
        {"[1::2::3]:4030", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = parseTcpAddress(c.name);
        EXPECT_EQ(got, c.wanted);
        // EXPECT_EQ does not end the test, so got may still be empty here and has to be checked
        // before it is dereferenced.
        if (got && !c.text.empty()) {
            EXPECT_EQ(got->text(), c.text);
        }
    }
}

TEST(TcpAddressNames, NetworkNamesAreToldFromSerialPorts) {
    const struct {
        std::string name;
        bool network;
    } cases[] = {
        {"127.0.0.1:4030", true},
        {"teleskop.local:4030", true},
        {"tcp://teleskop.local", true}, // meant for the network, though malformed
        {"teleskop.local:abc", true},
        {"[::1]:4030", true},
        {"Simulator", false},
        {"COM1", false},
        {"/dev/ttyUSB0", false},
        {"/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isTcpPortName(c.name), c.network) << c.name;
    }
}

// ---- The adapter's side ----------------------------------------------------------------------

int openListener(int family, int backlog, std::uint16_t port = 0) {
    // Port 0 lets the system choose a free port, which portOf() reads back. A negative backlog
    // binds without listening, as closedPort() needs. A failure is recorded for the test, but the
    // function still returns, so the caller goes on with whatever descriptor there is.
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // sockaddr_storage has room for either family's address. Zeroing it leaves the fields not set
    // below, such as the IPv6 scope, at 0.
    sockaddr_storage address{};
    socklen_t length = 0;
    if (family == AF_INET) {
        auto* in = reinterpret_cast<sockaddr_in*>(&address);
        in->sin_family = AF_INET;
        in->sin_port = htons(port);
        in->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        length = sizeof(sockaddr_in);
    } else {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&address);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port);
        in6->sin6_addr = in6addr_loopback;
        length = sizeof(sockaddr_in6);
    }
    // The order matters: the address is bound first, and only a socket bound without error goes on
    // to listen.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        (backlog >= 0 && ::listen(fd, backlog) != 0)) {
        ADD_FAILURE() << "no listener on the loopback";
    }
    return fd;
}

// Asks the system for the address the socket is really bound to, since the listeners are usually
// opened with port 0. The stored family decides which structure the port is read from, and ntohs()
// turns it into the machine's byte order.
std::uint16_t portOf(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.ss_family == AF_INET
                     ? reinterpret_cast<sockaddr_in*>(&address)->sin_port
                     : reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
}

// Builds a name that parseTcpAddress accepts. IPv6 needs the brackets to set the address apart
// from the port: port 4030 gives "[::1]:4030", whereas "::1:4030" is refused.
std::string nameOf(int family, std::uint16_t port) {
    return (family == AF_INET ? "127.0.0.1:" : "[::1]:") + std::to_string(port);
}

// A listener on the loopback and the one connection it accepts.
class Peer {
public:
    // The backlog of 4 lets the system complete a connection before accept() is called, so one
    // thread can open the port first and accept afterwards.
    explicit Peer(int family = AF_INET) : family_(family), listener_(openListener(family, 4)) {}
    // The unqualified close() is the member, which ends the accepted connection if there is one;
    // ::close() then releases the listener.
    ~Peer() {
        close();
        ::close(listener_);
    }
    std::string name() const { return nameOf(family_, portOf(listener_)); }
    std::uint16_t port() const { return portOf(listener_); }

    void accept() {
        // Waiting in poll() for at most 5 s keeps a missing connection from hanging the test in
        // accept4(). A failed ASSERT leaves just this method, not the test that called it.
        pollfd p{listener_, POLLIN, 0};
        ASSERT_GT(::poll(&p, 1, 5000), 0) << "nobody connected";
        connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        ASSERT_GE(connection_, 0);
    }
    void send(const std::string& bytes) {
        // MSG_NOSIGNAL turns a write to a connection that has ended into an error return;
        // otherwise SIGPIPE would end the whole test program. The short texts used here are
        // expected to go out in one call.
        ASSERT_EQ(::send(connection_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  ssize_t(bytes.size()));
    }
    // Until the other side's system has acknowledged every byte sent: they wait there now.
    void awaitDelivered() {
        // Up to 5000 looks 1 ms apart, so roughly 5 s before it gives up. SIOCOUTQ reports the
        // bytes in the send queue that the other side has not yet acknowledged.
        for (int i = 0; i < 5000; ++i) {
            int unacknowledged = 0;
            ::ioctl(connection_, SIOCOUTQ, &unacknowledged);
            if (unacknowledged == 0) {
                return;
            }
            std::this_thread::sleep_for(1ms);
        }
        ADD_FAILURE() << "bytes were not delivered";
    }
    std::string received(std::size_t count) {
        std::string got;
        // TCP may deliver a message in pieces, so this collects until count bytes are there. It
        // can return more, since recv() takes what is waiting, and a surplus then fails the
        // caller's comparison. On a time-out, an end or an error it returns what it has, possibly
        // nothing.
        while (got.size() < count) {
            pollfd p{connection_, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) {
                break;
            }
            char buffer[256];
            const ssize_t n = ::recv(connection_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                break;
            }
            got.append(buffer, std::size_t(n));
        }
        return got;
    }
    // Everything until the other side ends the connection; false when it ended with a reset.
    bool receivedToTheEnd(std::string& got) {
        while (true) {
            pollfd p{connection_, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) {
                ADD_FAILURE() << "the connection did not end";
                return false;
            }
            char buffer[256];
            const ssize_t n = ::recv(connection_, buffer, sizeof buffer, 0);
            // recv() returns 0 after an orderly end and a negative value after a reset. Bytes
            // received before either are already in got.
            if (n == 0) {
                return true;
            }
            if (n < 0) {
                return false;
            }
            got.append(buffer, std::size_t(n));
        }
    }
    // Leaves in order (FIN), or at once with a reset (RST), as a switched-off adapter may.
    void close() {
        // The check allows repeated calls: a test may close the connection itself before the
        // destructor does so again.
        if (connection_ >= 0) {
            ::close(connection_);
            connection_ = -1;
        }
    }
    void reset() {
        // Lingering switched on with a time of 0 makes close() discard the connection and send a
        // reset instead of a FIN. It has to be set before the descriptor is closed.
        const linger abrupt{1, 0};
        ::setsockopt(connection_, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
        close();
    }

private:
    int family_;
    int listener_;
    // -1 means that no connection is held, either because none was accepted yet or because it was
    // closed.
    int connection_ = -1;
};

// Gives each test a port already connected to its own peer. The parameter is the address family,
// so the same tests run over IPv4 and IPv6.
class TcpPeer : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // open() comes before accept() in the same thread. This works because the system finishes
        // the handshake from the listener's queue without waiting for accept().
        port.open(peer.name());
        peer.accept();
    }
    // Declared before port, so it is destroyed after it: the port still has its peer while it
    // shuts down.
    Peer peer{GetParam()};
    QtTcpPort port;
};

TEST_P(TcpPeer, ConnectsWithoutDelayThenWritesAndReads) {
    ASSERT_TRUE(port.isOpen());
    EXPECT_FALSE(port.gone());
    EXPECT_TRUE(port.portNames().empty());
    // TCP_NODELAY sends short commands at once instead of holding them back until earlier data is
    // acknowledged. Starting from 0 makes sure a nonzero value came from the system.
    int noDelay = 0;
    socklen_t length = sizeof noDelay;
    ASSERT_EQ(::getsockopt(int(port.descriptor()), IPPROTO_TCP, TCP_NODELAY, &noDelay, &length), 0);
    EXPECT_NE(noDelay, 0);
    // TCP_USER_TIMEOUT is how long sent data may stay unacknowledged before the system gives the
    // connection up. The system counts it in milliseconds, so the plain count() comparison needs
    // the constant in that unit too.
    unsigned limit = 0;
    length = sizeof limit;
    ASSERT_EQ(::getsockopt(int(port.descriptor()), IPPROTO_TCP, TCP_USER_TIMEOUT, &limit, &length),
              0);
    EXPECT_EQ(limit, unsigned(QtTcpPort::kUnacknowledgedLimit.count()));

    EXPECT_EQ(port.write("#:GR#"), 5U);
    EXPECT_EQ(peer.received(5), "#:GR#");
    EXPECT_EQ(port.write(""), 0U);
    peer.send("12:34:56#");
    EXPECT_EQ(readReply(port), "12:34:56#");
    // The degree mark and a NUL are bytes like any other.
    const std::string site("+53\xDF"
                           "35\0#",
                           8);
    // The literal is split after \xDF because the escape would otherwise swallow the hex digits
    // "35". The explicit length 8 covers the NUL and the "#" behind it, where a plain C string
    // would end at the NUL.
    peer.send(site);
    EXPECT_EQ(readReply(port), site);
    EXPECT_EQ(port.write("\x06"), 1U);
    EXPECT_EQ(peer.received(1), "\x06");
}

TEST_P(TcpPeer, BufferedBytesAreTakenWithoutWaiting) {
    peer.send("1#2#");
    // Both replies must be waiting before the first read. That read then has to stop at its "#"
    // and leave "2#" for the second one.
    peer.awaitDelivered();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(readReply(port, 20'000ms), "1#");
    EXPECT_EQ(readReply(port, 20'000ms), "2#");
    // Waiting for the second reply although it was buffered would take 20 s.
    EXPECT_LT(clock.elapsed(), 10'000);
}

TEST_P(TcpPeer, SilenceEndsTheReadAfterItsTimeOutAndIsNoError) {
    // A time-out is reported as an empty value, while a lost connection throws PortError. A wait
    // of 0 ms just looks for a byte already there.
    EXPECT_EQ(port.readByte(30ms), std::nullopt);
    EXPECT_EQ(port.readByte(0ms), std::nullopt);
    EXPECT_TRUE(port.isOpen());
    EXPECT_FALSE(port.gone());
    peer.send("A");
    EXPECT_EQ(port.readByte(2000ms), 'A');
}

TEST_P(TcpPeer, PurgeDropsAStaleReplyThatArrivedBeforeTheCommand) {
    // A late "1" of an earlier command, still in the system's queue.
    peer.send("1");
    // Without this wait the "1" could arrive after purge() and be read in front of the next reply,
    // as "1HAM#".
    peer.awaitDelivered();
    port.purge();
    EXPECT_EQ(port.write("#:GM#"), 5U);
    EXPECT_EQ(peer.received(5), "#:GM#");
    peer.send("HAM#");
    EXPECT_EQ(readReply(port), "HAM#");
    // Part of a reply already taken in by the port.
    peer.send("xyz");
    peer.awaitDelivered();
    // Taking "x" may already have moved "yz" from the system's queue into the port. purge()
    // therefore has to empty both places, or the next read would return "y".
    EXPECT_EQ(port.readByte(2000ms), 'x');
    port.purge();
    EXPECT_EQ(port.readByte(30ms), std::nullopt);
    EXPECT_TRUE(port.isOpen());
    peer.send("q");
    EXPECT_EQ(port.readByte(2000ms), 'q');
}

TEST_P(TcpPeer, OpeningAnOpenPortDoesNothingAndAClosedOneRefusesEveryExchange) {
    port.open("127.0.0.1:1"); // would be refused
    EXPECT_TRUE(port.isOpen());
    port.close();
    port.close(); // closing a closed port does nothing
    EXPECT_FALSE(port.isOpen());
    // gone() tells a lost connection from one closed on purpose, so it stays false here.
    EXPECT_FALSE(port.gone());
    EXPECT_EQ(port.descriptor(), -1);
    EXPECT_EQ(peer.received(1), ""); // the peer saw the connection end
    const std::string closed = cp("Keine Netzwerkverbindung offen");
    // Runs one exchange and requires a PortError with exactly the closed port's text. Returning
    // normally counts as a failure too.
    const auto refuses = [&](const std::function<void()>& exchange) {
        try {
            exchange();
            ADD_FAILURE() << "a closed port took part in an exchange";
        } catch (const PortError& e) {
            EXPECT_EQ(e.what(), closed);
        }
    };
    refuses([&] { port.write("#:GR#"); });
    refuses([&] { port.readByte(10ms); });
    refuses([&] { port.purge(); });
}

// The disconnect's last command reaches the telescope although an unread reply is still there
// (closing a socket with unread bytes would reset the connection and may drop what was sent).
TEST_P(TcpPeer, CloseEndsInOrderAfterTheLastCommand) {
    EXPECT_EQ(port.write("#:U#"), 4U);
    peer.send("1"); // a reply the panel does not read
    // The reply has to lie unread in the port's queue before close(). If it were still on its way,
    // the case that provokes a reset might not arise.
    peer.awaitDelivered();
    port.close();
    std::string got;
    EXPECT_TRUE(peer.receivedToTheEnd(got));
    EXPECT_EQ(got, "#:U#");
}

TEST_P(TcpPeer, RepliesSentBeforeThePeerLeftAreReadFirst) {
    peer.send("1#");
    peer.close();
    // Data sent ahead of the FIN stays readable, so the end of the connection surfaces as an error
    // once the queue is drained, not before.
    EXPECT_EQ(readReply(port), "1#");
    EXPECT_THROW(port.readByte(2000ms), PortError);
    EXPECT_TRUE(port.gone());
}

// The last argument names the runs, so a failure shows IPv4 or IPv6 instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Loopback, TcpPeer, ::testing::Values(AF_INET, AF_INET6),
                         [](const auto& info) { return info.param == AF_INET ? "IPv4" : "IPv6"; });

// The peer leaving, in order or with a reset, seen by whichever operation comes next: the port
// is gone, released, and says so once with its reason.
TEST(TcpPeerLeaving, MeansThePortIsGone) {
    enum class Leaves { InOrder, WithReset };
    enum class Next { Read, Purge, WriteThenRead };
    const struct {
        Leaves leaves;
        Next next;
    } cases[] = {
        {Leaves::InOrder, Next::Read},          {Leaves::InOrder, Next::Purge},
        {Leaves::InOrder, Next::WriteThenRead}, {Leaves::WithReset, Next::Read},
        {Leaves::WithReset, Next::Purge},       {Leaves::WithReset, Next::WriteThenRead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "leaves " << int(c.leaves) << ", next " << int(c.next));
        Peer peer;
        QtTcpPort port;
        port.open(peer.name());
        peer.accept();
        // Both branches return nothing; the conditional just picks how the peer leaves.
        c.leaves == Leaves::InOrder ? peer.close() : peer.reset();
        std::string text;
        try {
            // The leaving travels like a byte: give it time to arrive, then look.
            for (int i = 0; i < 100; ++i) {
                if (c.next == Next::Read) {
                    port.readByte(50ms);
                } else if (c.next == Next::Purge) {
                    port.purge();
                    // purge() has no time-out of its own, so the pause gives the peer's leaving
                    // time to arrive: 100 rounds of 20 ms make about 2 s.
                    std::this_thread::sleep_for(20ms);
                } else {
                    port.write("#:GT#"); // the system may still take it
                    port.readByte(50ms);
                }
            }
            ADD_FAILURE() << "the port did not notice the peer leaving";
        } catch (const PortError& e) {
            text = e.what();
        }
        // rfind(prefix, 0) looks at position 0 alone, so a result of 0 means the text starts with
        // prefix.
        const std::string prefix = "Verbindung zu " + peer.name() + " unterbrochen (";
        EXPECT_EQ(text.rfind(prefix, 0), 0U) << text;
        // The exact reason is fixed for an orderly end noticed by a read or a purge. A write to a
        // peer that has closed can draw a reset in answer, so there, as with WithReset, just the
        // prefix is checked.
        if (c.leaves == Leaves::InOrder && c.next != Next::WriteThenRead) {
            EXPECT_EQ(text, prefix + "Gegenstelle hat die Verbindung beendet)");
        }
        EXPECT_TRUE(port.gone());
        EXPECT_FALSE(port.isOpen());
        EXPECT_THROW(port.write("#:GT#"), PortError); // released: no second report of the loss
        EXPECT_TRUE(port.gone());
        // The next successful open is a fresh start.
        Peer next;
        // The new peer need not accept: the connection is complete once it waits in the listener's
        // queue.
        port.open(next.name());
        EXPECT_FALSE(port.gone());
        EXPECT_TRUE(port.isOpen());
    }
}

// ---- The connect -----------------------------------------------------------------------------

// A port on the loopback where nobody listens.
std::uint16_t closedPort(int family) {
    // Binds without listening to obtain a port number, then gives it back. A connect to that
    // number is answered with a refusal.
    const int fd = openListener(family, -1);
    const std::uint16_t port = portOf(fd);
    ::close(fd);
    return port;
}

// A listener whose queue of connections is full: a further connect gets no answer at all.
class FullListener {
public:
    FullListener() : listener_(openListener(AF_INET, 0)) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(portOf(listener_));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // How many connections fit into a queue of backlog 0 is left to the system, so connections
        // are added until one goes unanswered, with 64 as the limit.
        for (int i = 0; i < 64 && !full_; ++i) {
            // Non-blocking, so connect() returns at once and poll() can bound the wait for the
            // handshake.
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            fillers_.push_back(fd);
            ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
            pollfd p{fd, POLLOUT, 0};
            // poll() returning 0 means 300 ms passed without an answer, so the queue is full.
            // Connections that do succeed return at once, leaving the last one to cost the full
            // wait.
            full_ = ::poll(&p, 1, 300) == 0;
        }
    }
    ~FullListener() {
        for (int fd : fillers_) {
            ::close(fd);
        }
        ::close(listener_);
    }
    bool full() const { return full_; }
    std::string name() const { return nameOf(AF_INET, portOf(listener_)); }

private:
    int listener_;
    // Kept open for the listener's lifetime, because these connections are what holds the queue
    // full.
    std::vector<int> fillers_;
    bool full_ = false;
};

TEST(TcpOpen, FailuresGiveTheReasonWithinTheBound) {
    // A lookup that never answers in time; released at the end so its thread can finish.
    std::promise<void> release;
    // A shared_future can be copied, and so can the lambda that captures it; a plain future would
    // make the lambda move-only.
    std::shared_future<void> released = release.get_future().share();
    const auto hanging = [released](const std::string&) {
        // 30 s lies beyond the 20 s the test allows, so an open() that waited for the lookup would
        // fail. The promise set at the end cuts the wait short.
        released.wait_for(30s);
        return std::vector<QHostAddress>{};
    };
    const auto unknown = [](const std::string&) { return std::vector<QHostAddress>{}; };
    FullListener full;
    ASSERT_TRUE(full.full()) << "the listener's queue did not fill";
    // Found before the table because the expected texts contain the port numbers.
    const std::uint16_t closed4 = closedPort(AF_INET);
    const std::uint16_t closed6 = closedPort(AF_INET6);

    // An empty resolver leaves the port to its default lookup. takesTheBound marks rows that get
    // no answer and so have to use up kConnectTimeout; the others may fail at once.
    const struct Case {
        std::string name;
        QtTcpPort::Resolver resolver;
        std::string text;
        bool takesTheBound;
    } cases[] = {
        {nameOf(AF_INET, closed4),
         {},
         "Keine Verbindung zu 127.0.0.1:" + std::to_string(closed4) + " (Verbindung abgelehnt)",
         false},
        {"tcp://" + nameOf(AF_INET6, closed6),
         {},
         "Keine Verbindung zu [::1]:" + std::to_string(closed6) + " (Verbindung abgelehnt)",
         false},
        {full.name(), {}, "Keine Verbindung zu " + full.name() + cp(" (Zeitüberschreitung)"), true},
        {"nicht-vorhanden.invalid:4030", unknown,
         "Keine Verbindung zu nicht-vorhanden.invalid:4030 (Rechner nicht gefunden)", false},
        {"teleskop.local:4030", hanging,
         cp("Keine Verbindung zu teleskop.local:4030 (Zeitüberschreitung)"), true},
        {"tcp://teleskop.local",
         {},
         cp("Ungültige Netzwerkadresse: tcp://teleskop.local (erwartet RECHNER:PORT, z. B. "
            "teleskop.local:4030)"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtTcpPort port(c.resolver);
        QElapsedTimer clock;
        clock.start();
        try {
            port.open(c.name);
            ADD_FAILURE() << "opened";
        } catch (const PortError& e) {
            EXPECT_EQ(e.what(), c.text);
        }
        const qint64 took = clock.elapsed();
        EXPECT_LT(took, 20'000); // bounded: not the system's minutes of retries
        if (c.takesTheBound) {
            // The 100 ms of slack allow for timers that fire slightly early.
            EXPECT_GE(took, QtTcpPort::kConnectTimeout.count() - 100);
        }
        EXPECT_FALSE(port.isOpen());
        // A connection that never came about is not a lost one, so gone() stays false.
        EXPECT_FALSE(port.gone());
    }
    // Comes after the loop, since releasing the lookup earlier would turn the time-out case into
    // an unknown host.
    release.set_value();
}

TEST(TcpOpen, EachAddressOfANameIsTriedInTurn) {
    Peer peer; // on 127.0.0.1 only: ::1 refuses the same port
    // The resolver receives the host without its port. It lists ::1 first, so reaching the peer
    // shows that a refused address leads on to the next.
    const auto both = [](const std::string& host) {
        EXPECT_EQ(host, "teleskop");
        return std::vector<QHostAddress>{QHostAddress::LocalHostIPv6, QHostAddress::LocalHost};
    };
    QtTcpPort port(both);
    port.open("teleskop:" + std::to_string(peer.port()));
    peer.accept();
    EXPECT_TRUE(port.isOpen());
}

TEST(TcpOpen, TheSystemsResolverFindsLocalhost) {
    Peer peer;
    QtTcpPort port;
    // localhost may resolve to ::1 as well, where this peer does not listen, so the connect has to
    // get through to 127.0.0.1.
    port.open("tcp://localhost:" + std::to_string(peer.port()));
    peer.accept();
    port.write("#:GT#");
    EXPECT_EQ(peer.received(5), "#:GT#");
}

// ---- vantiro-sim -----------------------------------------------------------------------------

class SimOverTcp : public ::testing::TestWithParam<const char*> {};

TEST_P(SimOverTcp, ConnectSequenceStatusPollAndTheSimulatorLeaving) {
    const std::string listen = GetParam();
    // Port 0 lets the system choose, so runs do not collide; where() then tells the port actually
    // taken.
    sim::test::SimProcess sim({"--tcp", "0", "--listen", listen});
    const std::string where = sim.where(); // ADDRESS:PORT
    ASSERT_EQ(where.rfind(listen + ":", 0), 0U) << where;
    const std::string port = where.substr(listen.size() + 1);
    QtTcpPort tcp;
    // The simulator reports IPv6 without brackets, a form parseTcpAddress refuses, so the name is
    // put together anew.
    tcp.open(listen == "::1" ? "tcp://[::1]:" + port : listen + ":" + port);
    tcp.purge();
    ASSERT_EQ(tcp.write("\x06"), 1U);
    // This answer is a single byte without a closing "#", so it is read with readByte() rather
    // than readReply().
    EXPECT_EQ(tcp.readByte(2000ms), 'P');
    ASSERT_EQ(tcp.write("#:GR#"), 5U);
    EXPECT_TRUE(fits(readReply(tcp), "99:99.9#"));
    ASSERT_EQ(tcp.write("#:U#"), 4U); // no reply
    // Repeating the poll shows that replies stay matched to their commands: a byte left over from
    // one would spoil the next.
    for (int round = 0; round < 3; ++round) {
        for (const auto& p : kStatusMuster) {
            // The expected count of 5 requires each command in kStatusMuster to be five bytes
            // long, like "#:GR#".
            ASSERT_EQ(tcp.write(p.command), 5U);
            const std::string reply = readReply(tcp);
            EXPECT_TRUE(fits(reply, p.pattern)) << p.command << " -> " << reply;
        }
    }
    EXPECT_FALSE(tcp.gone());

    sim.stop();
    // The loss may show in the write or in the read that follows, depending on when it arrives.
    // Either exception is accepted, and just the middle of the text is checked because the reason
    // can differ.
    try {
        tcp.write("#:GT#");
        readReply(tcp);
        ADD_FAILURE() << "the simulator's end went unnoticed";
    } catch (const PortError& e) {
        EXPECT_NE(std::string(e.what()).find(" unterbrochen ("), std::string::npos) << e.what();
    }
    EXPECT_TRUE(tcp.gone());
    EXPECT_FALSE(tcp.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Loopback, SimOverTcp, ::testing::Values("127.0.0.1", "::1"),
                         [](const auto& info) {
                             // The parameter is a const char*, so it is made a std::string first;
                             // == on the pointers would compare addresses, not text.
                             return std::string(info.param) == "::1" ? "IPv6" : "IPv4";
                         });

} // namespace
} // namespace vantiro::qt
