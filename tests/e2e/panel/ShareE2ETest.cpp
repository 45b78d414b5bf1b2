// The panel shares its link (--share): the real panel inside this process, connected to
// vantiro-sim on a pseudo-terminal, offers the telescope on a loopback TCP port. Hostile clients
// are cut off while the panel keeps polling with its fields right; a client's motions end with
// it; the panel's goto goes to the panel's target and its fields follow what a client set; a due
// tick goes before a client's slow commands. INDI's LX200 drivers (Classic, Autostar, GPS,
// OnStep), connected over TCP, read the position and slew, their commands between the panel's
// polls.

#include "FaultWatch.h"
#include "PanelSupport.h"

#include "app/VANTIRODEF.h"
#include "apps/panel/PanelApp.h"
#include "panel/MainUnit.h"
#include "qt/ShareServer.h"
#include "toolkit/Platform.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>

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
    explicit Shared(const std::vector<std::string>& simArgs = {}, milliseconds boxHeldOpen = 300ms)
        : session(simArgs), sharePort(freeLoopbackPort()), app(options(), dir()),
          boxes(app, boxHeldOpen), p(app.programm().panel()), fields(p) {}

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

std::unique_ptr<QTcpSocket> client(quint16 port, milliseconds limit = 5s) {
    auto s = std::make_unique<QTcpSocket>();
    s->connectToHost(QHostAddress::LocalHost, port);
    runEventsUntil([&] { return s->state() == QAbstractSocket::ConnectedState; }, limit);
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
        {"binary", QByteArray("\x00\x01\x02\xFF", 4)},
        {"a control byte in a command", ":GR\x01#"},
        {"an endless command", ":Sr" + QByteArray(200, '1')},
        {"kilobytes without a command", "GET / HTTP/1.0\r\n" + QByteArray(4096, 'x')},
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

bool logged(const PanelSession& s, const std::string& command, milliseconds limit = 15s) {
    return s.waitForLog(
        [&](const std::vector<SimCommand>& log) {
            return std::any_of(log.begin(), log.end(),
                               [&](const SimCommand& c) { return c.command == command; });
        },
        limit);
}

// The first entry from `from` on with this command, or the log's end.
std::size_t findCommand(const std::vector<SimCommand>& log, const std::string& command,
                        std::size_t from = 0) {
    for (std::size_t i = from; i < log.size(); ++i) {
        if (log[i].command == command) {
            return i;
        }
    }
    return log.size();
}

// How long after `since` the telescope received `command` (the first at or after `from`);
// nullopt when it did not within `limit`.
std::optional<milliseconds> loggedAfter(const PanelSession& s, const std::string& command,
                                        std::size_t from,
                                        std::chrono::system_clock::time_point since,
                                        milliseconds limit = 8s) {
    std::optional<milliseconds> after;
    s.waitForLog(
        [&](const std::vector<SimCommand>& log) {
            const std::size_t i = findCommand(log, command, from);
            if (i < log.size()) {
                after = std::chrono::duration_cast<milliseconds>(log[i].time - since);
            }
            return after.has_value();
        },
        limit);
    return after;
}

// A client that set a motion going and then leaves, however it leaves, has it halted at once.
TEST(ShareE2E, AClientsMotionEndsWithIt) {
    Shared run;
    run.ready();
    const struct {
        const char* what;
        QByteArray start;
        QByteArray leave; // sent before the close; empty: closes
        std::string motion;
        std::string halt;
    } cases[] = {
        {"north at slew rate, then closed", ":RS#:Mn#", "", ":Mn#", ":Qn#"},
        {"south, then cut off for junk", ":Ms#", QByteArray("\x01\x02", 2), ":Ms#", ":Qs#"},
        {"the focuser, then closed", ":F+#", "", ":F+#", ":FQ#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = client(run.sharePort);
        const std::size_t from = run.session.simLog().size();
        s->write(c.start);
        ASSERT_TRUE(logged(run.session, c.motion));
        runEventsFor(300ms);
        const auto left = std::chrono::system_clock::now();
        if (c.leave.isEmpty()) {
            s->disconnectFromHost();
        } else {
            s->write(c.leave);
            EXPECT_TRUE(closedByPeer(*s, 2s));
        }
        const auto after = loggedAfter(run.session, c.halt, from, left);
        ASSERT_TRUE(after.has_value()) << shown(run.session.simLog());
        EXPECT_LE(after->count(), 500);
    }

    // Silent for five seconds with a motion open: halted, and still connected.
    auto quiet = client(run.sharePort);
    const std::size_t from = run.session.simLog().size();
    const auto sent = std::chrono::system_clock::now();
    quiet->write(":Mn#");
    const auto after = loggedAfter(run.session, ":Qn#", from, sent, 10s);
    ASSERT_TRUE(after.has_value()) << shown(run.session.simLog());
    EXPECT_GE(after->count(), 4900);
    EXPECT_LE(after->count(), 5000 + 500);
    EXPECT_EQ(quiet->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(ask(*quiet, "\x06", 0), "P");
    EXPECT_EQ(run.boxes.errors(), 0) << run.boxes.list();
}

// A client's protocol detection and its identification queries pass as on a classic LX200.
TEST(ShareE2E, ProbesAndUnknownCommandsPassAsOnAClassic) {
    Shared run;
    run.ready();
    auto s = client(run.sharePort);
    s->write("Ka");
    s->write("#");
    EXPECT_EQ(ask(*s, "\x06", 0), "P");
    s->write(":GVP#");
    runEventsFor(500ms);
    EXPECT_EQ(s->readAll().toStdString(), ""); // nothing back
    const std::string ra = ask(*s, ":GR#");
    EXPECT_EQ(ra.size(), 9u) << ra;
    EXPECT_EQ(s->state(), QAbstractSocket::ConnectedState);
    for (const SimCommand& c : run.session.simLog()) {
        EXPECT_EQ(c.command.find("GVP"), std::string::npos);
        EXPECT_EQ(c.command.find("Ka"), std::string::npos);
    }
}

// The user's GoTo goes to the user's object, whatever a client set meanwhile.
TEST(ShareE2E, ThePanelsGotoGoesToThePanelsTarget) {
    Shared run({"--slew-rate", "20", "--settle", "300"});
    run.ready();
    V().MessierNummer = 31;
    V().TeleskopAuftraege.setzen(Auftrag::MessierWaehlen); // as the Messier dialog leaves it
    ASSERT_TRUE(logged(run.session, ":LM 031#"));
    ASSERT_TRUE(runEventsUntil([&] {
        return run.p.ObjektNameLabel.text().find("M31") != std::string::npos;
    })) << run.p.ObjektNameLabel.text();
    auto s = client(run.sharePort);
    EXPECT_EQ(ask(*s, ":Sr 02:00:00#", 0), "1");
    EXPECT_EQ(ask(*s, ":Sd +10*00:00#", 0), "1");
    const std::size_t from = run.session.simLog().size();
    run.p.GotoButton.click();
    ASSERT_TRUE(logged(run.session, ":MS#"));
    const auto log = run.session.simLog();
    const std::size_t again = findCommand(log, ":LM 031#", from);
    const std::size_t go = findCommand(log, ":MS#", from);
    EXPECT_LT(again, go) << shown(log);
    // The telescope ends on M31, where the object group has it (of date: 00h 44', +41 degrees).
    EXPECT_TRUE(run.p.ORektLabel.text().starts_with("00h 4")) << run.p.ORektLabel.text();
    EXPECT_TRUE(runEventsUntil(
        [&] {
            return run.p.RektLabel.text().substr(0, 7) == run.p.ORektLabel.text().substr(0, 7) &&
                   run.p.DeklLabel.text().substr(0, 7) == run.p.ODeklLabel.text().substr(0, 7);
        },
        30s))
        << run.p.RektLabel.text() << " " << run.p.DeklLabel.text() << " / "
        << run.p.ORektLabel.text() << " " << run.p.ODeklLabel.text();
}

// A client's zone shows in the panel within two ticks, read with the connect's query.
TEST(ShareE2E, AClientsZoneShowsInThePanel) {
    Shared run;
    run.ready();
    auto s = client(run.sharePort);
    const std::size_t from = run.session.simLog().size();
    const auto set = std::chrono::system_clock::now();
    EXPECT_EQ(ask(*s, ":SG -03#", 0), "1");
    const auto after = loggedAfter(run.session, ":GG#", from, set, 5s);
    ASSERT_TRUE(after.has_value()) << shown(run.session.simLog());
    EXPECT_LE(after->count(), 2 * 500 + 300);
    EXPECT_TRUE(runEventsUntil([&] { return run.p.ZoneLabel.text() == "UT -03"; }, 3s))
        << run.p.ZoneLabel.text();
}

// Three slow date changes queued by a client: the panel polls between them.
TEST(ShareE2E, ADueTickGoesBeforeAClientsSlowCommands) {
    constexpr int kPause = 1500; // the simulator's planet update after a date change, ms
    Shared run({"--date-pause", std::to_string(kPause)});
    run.ready();
    auto s = client(run.sharePort);
    const std::size_t from = run.session.simLog().size();
    s->write(QByteArray(":SC 06/21/01#").repeated(3));
    ASSERT_TRUE(run.session.waitForLog(
        [&](const std::vector<SimCommand>& log) {
            const std::size_t third = findCommand(
                log, ":SC 06/21/01#",
                findCommand(log, ":SC 06/21/01#", findCommand(log, ":SC 06/21/01#", from) + 1) + 1);
            return third < log.size() && fullPolls(log).back() > third;
        },
        20s))
        << shown(run.session.simLog());
    const auto log = run.session.simLog();
    const auto polls = fullPolls(log);
    milliseconds widest{0};
    for (std::size_t i = 1; i < polls.size(); ++i) {
        if (polls[i] > from) {
            widest = std::max(widest, std::chrono::duration_cast<milliseconds>(
                                          log[polls[i]].time - log[polls[i - 1]].time));
        }
    }
    EXPECT_LE(widest.count(), kPause + 500 + 400) << shown(log);
    EXPECT_EQ(run.fields.firstWrong(), "");
}

// A box of the panel whose handler does not hold the line leaves the clients served as before,
// while the ticks go on underneath it.
TEST(ShareE2E, ClientsAreServedWhileABoxIsOpen) {
    Shared run({}, 3s);
    run.ready();
    auto s = client(run.sharePort);
    // The box's own event loop runs everything from here: the client asks in turn while it is
    // open, each reply timed.
    bool open = false;
    int answered = 0;
    milliseconds slowest{0};
    std::chrono::steady_clock::time_point asked{};
    QByteArray got;
    QObject::connect(s.get(), &QTcpSocket::readyRead, [&] {
        got += s->readAll();
        if (got.endsWith('#')) {
            EXPECT_EQ(got.size(), 9) << got.toStdString();
            slowest = std::max(slowest, std::chrono::duration_cast<milliseconds>(
                                            std::chrono::steady_clock::now() - asked));
            ++answered;
            got.clear();
            if (open) {
                asked = std::chrono::steady_clock::now();
                s->write(":GR#");
            }
        }
    });
    QTimer::singleShot(0, [&] {
        tk::dispatch([&] {
            open = true;
            asked = std::chrono::steady_clock::now();
            s->write(":GR#");
            tk::showErrorBox("Probe");
            open = false;
        });
    });
    const std::size_t from = run.session.simLog().size();
    ASSERT_TRUE(runEventsUntil([&] { return answered > 0 && !open; }, 10s));
    EXPECT_GE(answered, 10);
    EXPECT_LE(slowest.count(), 700);
    // The ticks went on underneath.
    const auto log = run.session.simLog();
    EXPECT_GE(fullPolls(std::vector<SimCommand>(log.begin() + long(from), log.end())).size(), 4u);
}

// Many short visits: the protocol log keeps every one, stderr a line a second with a count.
TEST(ShareE2E, StderrGetsALineASecondAboutClientsAndTheLogEveryEvent) {
    PanelSession session;
    const quint16 port = freeLoopbackPort();
    const std::string log = (session.dir().path() / "protokoll.log").string();
    PanelProcess panel(session, {"--port", session.simPath(), "--connect", "--share",
                                 "127.0.0.1:" + std::to_string(port), "--log", log});
    ASSERT_TRUE(waitForPolls(session, 1)) << panel.output();
    std::unique_ptr<QTcpSocket> first;
    ASSERT_TRUE(runEventsUntil([&] {
        first = client(port, 200ms);
        return first->state() == QAbstractSocket::ConnectedState;
    }));
    first.reset();
    constexpr int kVisits = 60;
    for (int i = 0; i < kVisits; ++i) {
        auto s = client(port);
        ASSERT_EQ(s->state(), QAbstractSocket::ConnectedState) << i;
        s->disconnectFromHost();
        runEventsFor(20ms);
    }
    runEventsFor(1500ms); // the count of what was left out comes within a second
    const std::string out = panel.output();
    EXPECT_EQ(panel.terminate(), 0) << out;
    long lines = 0;
    for (std::size_t at = out.find("Teilen"); at != std::string::npos;
         at = out.find("Teilen", at + 1)) {
        ++lines;
    }
    EXPECT_LE(lines, 6) << out;
    EXPECT_NE(out.find("weitere Meldungen nur im Protokoll"), std::string::npos) << out;
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    long connects = 0;
    for (std::size_t at = text.find(" verbunden"); at != std::string::npos;
         at = text.find(" verbunden", at + 1)) {
        ++connects;
    }
    EXPECT_GE(connects, kVisits + 1) << text.substr(0, 2000);
}

// An address beyond loopback is warned of in the protocol log and shown in the panel's title.
// The link stays closed here, so nothing listens beyond this machine.
TEST(ShareE2E, SharingBeyondThisMachineIsWarnedOfAndShown) {
    testing::TempDir dir;
    qt::ProgramOptions o;
    o.share = "0.0.0.0:" + std::to_string(freeLoopbackPort());
    o.logFile = (dir.path() / "protokoll.log").string();
    {
        qt::PanelApp app(o, dir.path().string());
        runEventsFor(300ms);
        EXPECT_FALSE(app.share()->isListening());
        const QString title = app.window("LX200Form")->windowTitle();
        EXPECT_TRUE(title.contains("im Netz geteilt auf 0.0.0.0:")) << title.toStdString();
    }
    std::ifstream in(o.logFile);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("jeder in diesem Netz kann es bewegen"), std::string::npos) << log;

    // On loopback the title stays as it is.
    o.share = "127.0.0.1:" + std::to_string(freeLoopbackPort());
    o.logFile.clear();
    qt::PanelApp local(o, dir.path().string());
    runEventsFor(100ms);
    EXPECT_FALSE(local.window("LX200Form")->windowTitle().contains("geteilt"));
}

// --- INDI's LX200 drivers over TCP ---------------------------------------------------------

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
    // `driver` is the program, `device` the name it gives its device.
    explicit Indi(const std::string& home, QString driver = "indi_lx200classic",
                  std::string device = "LX200 Classic")
        : device_(std::move(device)) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(home)); // the driver's configuration
        for (int attempt = 0; attempt < 5 && port_ == 0; ++attempt) {
            const quint16 port = freeLoopbackPort();
            server_ = std::make_unique<QProcess>();
            server_->setProcessEnvironment(env);
            server_->setProcessChannelMode(QProcess::MergedChannels);
            // Its local socket is machine-wide unless named: one of its own for each run.
            server_->start("indiserver", {"-u", QString::fromStdString(home + "/indiserver"), "-p",
                                          QString::number(port), driver});
            // A loaded machine starts the driver slowly; a port taken ends the server at once.
            const bool up = runEventsUntil(
                [&] {
                    return server_->state() == QProcess::NotRunning ||
                           !runTool({"indi_getprop", "-p", QString::number(port), "-t", "2", "-1",
                                     QString::fromStdString(device_ + ".CONNECTION.CONNECT")})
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
                        "2", "-1", QString::fromStdString(device_ + "." + property)});
    }
    bool set(const std::string& assignment) const {
        QProcess p;
        p.start("indi_setprop",
                {"-p", QString::number(port_), QString::fromStdString(device_ + "." + assignment)});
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
    std::string device_;
    std::unique_ptr<QProcess> server_;
    quint16 port_ = 0;
};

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

// The drivers of later models send identification queries a classic does not know (":GVP#",
// ":GVD#", OnStep's own); over the shared link each connects, reads the position and slews.
// OnStep's driver reads the position only through its own status query (":GU#"), which neither a
// classic nor the simulator answers (straight to the simulator it shows 0/0 too): for it the
// slew is checked at the telescope, in the panel's fields.
struct LaterDriver {
    const char* driver;
    const char* device;
    bool readsPosition;
};

class LaterIndiDriver : public ::testing::TestWithParam<LaterDriver> {};

TEST_P(LaterIndiDriver, ConnectsReadsAndSlewsThroughThePanel) {
    const LaterDriver& d = GetParam();
    if (std::system((std::string("command -v indiserver >/dev/null && command -v ") + d.driver +
                     " >/dev/null && command -v indi_getprop >/dev/null")
                        .c_str()) != 0) {
        GTEST_SKIP() << "indi-bin is not installed (scripts/install-deps.sh installs it)";
    }
    Shared run({"--slew-rate", "20", "--settle", "300", "--date-pause", "300"});
    run.ready();
    Indi indi(run.dir(), d.driver, d.device);
    ASSERT_TRUE(indi.running()) << "indiserver does not start";
    ASSERT_TRUE(indi.waitFor("CONNECTION.CONNECT", "Off"));
    ASSERT_TRUE(indi.set("CONNECTION_MODE.CONNECTION_TCP=On"));
    ASSERT_TRUE(indi.set("DEVICE_ADDRESS.ADDRESS=127.0.0.1;PORT=" + std::to_string(run.sharePort)));
    ASSERT_TRUE(indi.set("CONNECTION.CONNECT=On"));
    // OnStep's connect waits seconds on each query a classic does not answer.
    ASSERT_TRUE(indi.waitFor("CONNECTION.CONNECT", "On", 60s)) << shown(run.session.simLog());
    if (d.readsPosition) {
        EXPECT_TRUE(indi.waitNear("EQUATORIAL_EOD_COORD.DEC", 8.55, 0.01, 40s));
    }
    ASSERT_TRUE(indi.set("ON_COORD_SET.TRACK=On"));
    ASSERT_TRUE(indi.set("EQUATORIAL_EOD_COORD.RA=15;DEC=35"));
    EXPECT_TRUE(logged(run.session, ":MS#", 40s)) << shown(run.session.simLog());
    if (d.readsPosition) {
        EXPECT_TRUE(indi.waitNear("EQUATORIAL_EOD_COORD.RA", 15, 0.01, 40s));
        EXPECT_TRUE(indi.waitNear("EQUATORIAL_EOD_COORD.DEC", 35, 0.1, 40s));
    }
    EXPECT_TRUE(runEventsUntil(
        [&] {
            return run.p.RektLabel.text() == "15h 00' 00\"" &&
                   run.p.DeklLabel.text() == "+35\xB0 00' 00\"";
        },
        30s))
        << run.p.RektLabel.text() << " " << run.p.DeklLabel.text();
    EXPECT_EQ(indi.get("CONNECTION.CONNECT"), "On");
    EXPECT_EQ(run.fields.firstWrong(), "");
}

INSTANTIATE_TEST_SUITE_P(ShareE2E, LaterIndiDriver,
                         ::testing::Values(LaterDriver{"indi_lx200autostar", "LX200 Autostar",
                                                       true},
                                           LaterDriver{"indi_lx200gps", "LX200 GPS", true},
                                           LaterDriver{"indi_lx200_OnStep", "LX200 OnStep", false}),
                         [](const auto& info) { return std::string(info.param.driver); });

} // namespace
} // namespace vantiro::e2e
