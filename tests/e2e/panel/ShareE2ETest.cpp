// The panel shares its link (--share): the real panel inside this process, connected to
// vantiro-sim on a pseudo-terminal, offers the telescope on a loopback TCP port. Hostile clients
// are cut off while the panel keeps polling with its fields right; INDI's indi_lx200classic,
// connected over TCP, reads the position, syncs and slews, its commands between the panel's polls.

#include "FaultWatch.h"
#include "PanelSupport.h"

#include "app/VANTIRODEF.h"
#include "apps/panel/PanelApp.h"
#include "panel/MainUnit.h"
#include "qt/ShareServer.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace vantiro::e2e {
namespace {

using std::chrono::milliseconds;

quint16 freeLoopbackPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Every 50 ms once the panel has polled: the telescope's fields in the layout of a sound reply
// (a reply taken for another's breaks it: the date in the clock, a declination as frequency).
class FieldWatch {
public:
    explicit FieldWatch(const TLX200Form& p) : p_(p) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (V().TeleskopVerbunden && p_.TrackingLabel.text() != "" &&
                p_.TrackingLabel.text() != "?") {
                const std::string wrong = telescopeFieldsWrong(p_);
                if (!wrong.empty() && first_.empty()) {
                    first_ = wrong;
                }
                ++looks_;
            }
        });
        timer_.start(50);
    }
    const std::string& firstWrong() const { return first_; }
    int looks() const { return looks_; }

private:
    const TLX200Form& p_;
    QTimer timer_;
    std::string first_;
    int looks_ = 0;
};

struct Shared {
    explicit Shared(const std::vector<std::string>& simArgs = {})
        : session(simArgs), sharePort(freeLoopbackPort()), app(options(), dir()), boxes(app, 300ms),
          p(app.programm().panel()), fields(p) {}

    qt::ProgramOptions options() const {
        qt::ProgramOptions o;
        o.ports = {session.simPath()};
        o.connect = true;
        o.share = "127.0.0.1:" + std::to_string(sharePort);
        return o;
    }
    std::string dir() const { return session.dir().path().string(); }

    // Connected, polling and listening.
    void ready() {
        ASSERT_TRUE(waitForPolls(session, 2)) << shown(session.simLog());
        ASSERT_TRUE(runEventsUntil([&] { return app.share()->isListening(); }));
    }

    PanelSession session;
    quint16 sharePort;
    qt::PanelApp app;
    BoxWatch boxes;
    TLX200Form& p;
    FieldWatch fields;
};

std::unique_ptr<QTcpSocket> client(quint16 port) {
    auto s = std::make_unique<QTcpSocket>();
    s->connectToHost(QHostAddress::LocalHost, port);
    runEventsUntil([&] { return s->state() == QAbstractSocket::ConnectedState; }, 5s);
    return s;
}

bool closedByPeer(QTcpSocket& s, milliseconds limit = 10s) {
    return runEventsUntil([&] { return s.state() == QAbstractSocket::UnconnectedState; }, limit);
}

// One exchange as a client makes it: the command, then its reply up to `until`.
std::string ask(QTcpSocket& s, const QByteArray& command, char until = '#') {
    s.write(command);
    QByteArray got;
    runEventsUntil(
        [&] {
            got += s.readAll();
            return !got.isEmpty() && (until == 0 || got.endsWith(until));
        },
        5s);
    return got.toStdString();
}

TEST(ShareE2E, HostileClientsAreCutOffWhileThePanelKeepsPolling) {
    Shared run;
    run.ready();
    const std::size_t from = run.session.simLog().size();

    auto good = client(run.sharePort);
    const std::string ra = ask(*good, ":GR#");
    EXPECT_EQ(ra.size(), 9u) << ra; // HH:MM:SS#
    EXPECT_EQ(ask(*good, "\x06", 0), "P");

    const struct {
        const char* what;
        QByteArray bytes;
    } hostile[] = {
        {"junk", "GET / HTTP/1.0\r\n\r\n"},
        {"binary", QByteArray("\x00\x01\x02\xFF", 4)},
        {"an unknown command", ":XY#"},
        {"an endless command", ":Sr" + QByteArray(200, '1')},
        {"a flood without reading", QByteArray(":GR#").repeated(20000)},
    };
    for (const auto& h : hostile) {
        auto s = client(run.sharePort);
        ASSERT_EQ(s->state(), QAbstractSocket::ConnectedState) << h.what;
        s->write(h.bytes);
        EXPECT_TRUE(closedByPeer(*s)) << h.what;
    }

    // Many at once: four are served, the others are turned away.
    std::vector<std::unique_ptr<QTcpSocket>> many;
    for (int i = 0; i < 6; ++i) {
        many.push_back(client(run.sharePort));
    }
    runEventsFor(500ms);
    const long open = std::count_if(many.begin(), many.end(), [](const auto& s) {
        return s->state() == QAbstractSocket::ConnectedState;
    });
    EXPECT_EQ(open, qt::ShareServer::kMaxClients - 1); // the good client holds one place
    many.clear();

    // The good client is still served, and the panel polled throughout with its fields right.
    EXPECT_EQ(ask(*good, ":GD#").back(), '#');
    EXPECT_TRUE(waitForPolls(run.session, 6, from));
    EXPECT_EQ(run.fields.firstWrong(), "");
    EXPECT_GT(run.fields.looks(), 20);
    EXPECT_EQ(run.boxes.errors(), 0) << run.boxes.list();
    for (const SimCommand& c : run.session.simLog()) {
        EXPECT_EQ(c.command.find("XY"), std::string::npos);
        EXPECT_EQ(c.command.find("HTTP"), std::string::npos);
        EXPECT_EQ(c.command.find("111111111111"), std::string::npos);
    }

    // The disconnect closes the clients and the port.
    run.p.trennen1.click();
    EXPECT_TRUE(closedByPeer(*good, 5s));
    runEventsFor(300ms);
    EXPECT_FALSE(run.app.share()->isListening());
    auto late = client(run.sharePort);
    EXPECT_NE(late->state(), QAbstractSocket::ConnectedState);
}

// --- INDI's classic LX200 driver over TCP --------------------------------------------------

// A program run to its end while this process's event loop goes on (the panel serves the driver
// meanwhile). Its standard output; empty when it failed.
std::string runTool(const QStringList& args, milliseconds limit = 8s) {
    QProcess p;
    p.start(args.front(), args.mid(1));
    if (!runEventsUntil([&] { return p.state() == QProcess::NotRunning; }, limit)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return p.exitCode() == 0 ? p.readAllStandardOutput().trimmed().toStdString() : std::string{};
}

class Indi {
public:
    static constexpr const char* kDevice = "LX200 Classic";

    explicit Indi(const std::string& home) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(home)); // the driver's configuration
        for (int attempt = 0; attempt < 5 && port_ == 0; ++attempt) {
            const quint16 port = freeLoopbackPort();
            server_ = std::make_unique<QProcess>();
            server_->setProcessEnvironment(env);
            server_->setProcessChannelMode(QProcess::MergedChannels);
            // Its local socket is machine-wide unless named: one of its own for each run.
            server_->start("indiserver", {"-u", QString::fromStdString(home + "/indiserver"), "-p",
                                          QString::number(port), "indi_lx200classic"});
            // A loaded machine starts the driver slowly; a port taken ends the server at once.
            const bool up = runEventsUntil(
                [&] {
                    return server_->state() == QProcess::NotRunning ||
                           !runTool({"indi_getprop", "-p", QString::number(port), "-t", "2", "-1",
                                     QString("%1.CONNECTION.CONNECT").arg(kDevice)})
                                .empty();
                },
                10s);
            if (up && server_->state() == QProcess::Running) {
                port_ = port;
            } else {
                stop();
            }
        }
    }
    ~Indi() { stop(); }
    bool running() const { return port_ != 0; }

    std::string get(const std::string& property) const {
        return runTool({"indi_getprop", "-p", QString::number(port_ ? port_ : lastPort()), "-t",
                        "2", "-1", QString::fromStdString(std::string(kDevice) + "." + property)});
    }
    bool set(const std::string& assignment) const {
        QProcess p;
        p.start("indi_setprop", {"-p", QString::number(port_),
                                 QString::fromStdString(std::string(kDevice) + "." + assignment)});
        return runEventsUntil([&] { return p.state() == QProcess::NotRunning; }, 8s) &&
               p.exitCode() == 0;
    }
    bool waitFor(const std::string& property, const std::string& value,
                 milliseconds limit = 20s) const {
        return runEventsUntil([&] { return get(property) == value; }, limit);
    }
    bool waitNear(const std::string& property, double value, double tolerance,
                  milliseconds limit = 30s) const {
        return runEventsUntil(
            [&] {
                const std::string v = get(property);
                return !v.empty() && std::fabs(std::atof(v.c_str()) - value) <= tolerance;
            },
            limit);
    }

private:
    quint16 lastPort() const { return server_ ? quint16(server_->arguments().at(1).toUInt()) : 0; }
    void stop() {
        if (server_) {
            server_->terminate();
            if (!server_->waitForFinished(3000)) {
                server_->kill();
                server_->waitForFinished(1000);
            }
            server_.reset();
        }
    }
    std::unique_ptr<QProcess> server_;
    quint16 port_ = 0;
};

bool logged(const PanelSession& s, const std::string& command, milliseconds limit = 15s) {
    return s.waitForLog(
        [&](const std::vector<SimCommand>& log) {
            return std::any_of(log.begin(), log.end(),
                               [&](const SimCommand& c) { return c.command == command; });
        },
        limit);
}

TEST(ShareE2E, IndiConnectsReadsSyncsAndSlewsThroughThePanel) {
    if (std::system("command -v indiserver >/dev/null && command -v indi_lx200classic "
                    ">/dev/null && command -v indi_getprop >/dev/null") != 0) {
        GTEST_SKIP() << "indi-bin is not installed (scripts/install-deps.sh installs it)";
    }
    Shared run({"--slew-rate", "20", "--settle", "300", "--date-pause", "300"});
    run.ready();
    Indi indi(run.dir());
    ASSERT_TRUE(indi.running()) << "indiserver does not start";
    ASSERT_TRUE(indi.waitFor("CONNECTION.CONNECT", "Off"));
    ASSERT_TRUE(indi.set("CONNECTION_MODE.CONNECTION_TCP=On"));
    ASSERT_TRUE(indi.set("DEVICE_ADDRESS.ADDRESS=127.0.0.1;PORT=" + std::to_string(run.sharePort)));
    ASSERT_TRUE(indi.set("CONNECTION.CONNECT=On"));
    ASSERT_TRUE(indi.waitFor("CONNECTION.CONNECT", "On")) << shown(run.session.simLog());
    // The simulator starts 45 degrees above the southern horizon of its first site (53d33' N).
    EXPECT_TRUE(indi.waitNear("EQUATORIAL_EOD_COORD.DEC", 8.55, 0.01));

    ASSERT_TRUE(indi.set("ON_COORD_SET.SYNC=On"));
    ASSERT_TRUE(indi.set("EQUATORIAL_EOD_COORD.RA=14.5;DEC=30"));
    EXPECT_TRUE(logged(run.session, ":CM#"));
    EXPECT_TRUE(indi.waitNear("EQUATORIAL_EOD_COORD.RA", 14.5, 0.001));
    EXPECT_TRUE(indi.waitNear("EQUATORIAL_EOD_COORD.DEC", 30, 0.01));

    ASSERT_TRUE(indi.set("ON_COORD_SET.TRACK=On"));
    ASSERT_TRUE(indi.set("EQUATORIAL_EOD_COORD.RA=15;DEC=35"));
    EXPECT_TRUE(logged(run.session, ":MS#"));
    EXPECT_TRUE(indi.waitNear("EQUATORIAL_EOD_COORD.RA", 15, 0.001));
    EXPECT_TRUE(indi.waitNear("EQUATORIAL_EOD_COORD.DEC", 35, 0.01));
    EXPECT_TRUE(indi.waitFor("EQUATORIAL_EOD_COORD._STATE", "Ok", 30s));

    // The client's goto shows in the panel's polls, as the telescope has it.
    EXPECT_TRUE(runEventsUntil([&] {
        return run.p.RektLabel.text() == "15h 00' 00\"" &&
               run.p.DeklLabel.text() == "+35\xB0 00' 00\"";
    }));
    EXPECT_EQ(run.fields.firstWrong(), "");
    EXPECT_EQ(run.boxes.errors(), 0) << run.boxes.list();

    // Every query of the panel's poll that the driver does not send itself sits in a whole poll:
    // nothing of the driver's came between the poll's eight queries.
    const auto log = run.session.simLog();
    const auto polls = fullPolls(log);
    std::vector<bool> inPoll(log.size(), false);
    for (std::size_t start : polls) {
        std::fill(inPoll.begin() + long(start), inPoll.begin() + long(start + 8), true);
    }
    std::size_t driver = 0;
    for (std::size_t i = kConnectLength; i < log.size(); ++i) {
        const std::string& c = log[i].command;
        if (c == ":GZ#" || c == ":GA#" || c == ":GS#") {
            EXPECT_TRUE(inPoll[i]) << "broken poll at " << i << "\n" << shown(log);
        } else if (!inPoll[i]) {
            ++driver;
        }
    }
    EXPECT_GT(driver, 10u) << shown(log);
    EXPECT_GT(polls.size(), 4u);
}

} // namespace
} // namespace vantiro::e2e
