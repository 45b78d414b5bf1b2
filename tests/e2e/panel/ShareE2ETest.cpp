// The panel shares its link (--share): the real panel inside this process, connected to
// vantiro-sim on a pseudo-terminal, offers the telescope on a loopback TCP port. Hostile clients
// are cut off while the panel keeps polling with its fields right; a client's motions end with
// it; the panel's goto goes to the panel's target and its fields follow what a client set; a due
// tick goes before a client's slow commands.

#include "FaultWatch.h"
#include "ShareSupport.h"

#include "app/VANTIRODEF.h"
#include "apps/panel/PanelApp.h"
#include "panel/MainUnit.h"
#include "qt/ShareServer.h"
#include "toolkit/Platform.h"

#include <QProcess>
#include <QTcpSocket>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>

namespace vantiro::e2e {
namespace {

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

// The user's GoTo goes to the user's object, and "Synchron." syncs on it, whatever a client set
// meanwhile: its coordinates or a catalogue object of its own.
TEST(ShareE2E, ThePanelsGotoAndSyncGoToThePanelsTarget) {
    const struct {
        const char* was;
        std::vector<QByteArray> kunde;
        bool gehe; // GoTo, else Synchron.
        const char* befehl;
    } faelle[] = {
        {"GoTo after a client's coordinates", {":Sr 02:00:00#", ":Sd +10*00:00#"}, true, ":MS#"},
        {"Synchron. after a client's coordinates",
         {":Sr 02:00:00#", ":Sd +10*00:00#"},
         false,
         ":CM#"},
        {"Synchron. after a client's star", {":LS 0002#"}, false, ":CM#"},
    };
    for (const auto& f : faelle) {
        Shared run({"--slew-rate", "20", "--settle", "300"});
        run.ready();
        V().MessierNummer = 31;
        V().TeleskopAuftraege.setzen(Auftrag::MessierWaehlen); // as the Messier dialog leaves it
        ASSERT_TRUE(logged(run.session, ":LM 031#")) << f.was;
        ASSERT_TRUE(runEventsUntil([&] {
            return run.p.ObjektNameLabel.text().find("M31") != std::string::npos;
        })) << f.was
            << ": " << run.p.ObjektNameLabel.text();
        auto s = client(run.sharePort);
        for (const QByteArray& b : f.kunde) {
            s->write(b);
            ASSERT_TRUE(logged(run.session, b.toStdString())) << f.was;
        }
        runEventsFor(100ms); // its reply read: the line is the panel's again
        const std::size_t from = run.session.simLog().size();
        (f.gehe ? run.p.GotoButton : run.p.SyncButton).click();
        ASSERT_TRUE(run.session.waitForLog([&](const std::vector<SimCommand>& log) {
            return findCommand(log, f.befehl, from) < log.size();
        })) << f.was;
        const auto log = run.session.simLog();
        const std::size_t again = findCommand(log, ":LM 031#", from);
        EXPECT_LT(again, findCommand(log, f.befehl, from)) << f.was << shown(log);
        // The telescope ends on M31, or believes it points there, where the object group has it
        // (of date: 00h 44', +41 degrees; at the simulator's site never lower than 4.8 degrees,
        // so reachable at any hour).
        EXPECT_TRUE(run.p.ORektLabel.text().starts_with("00h 4")) << run.p.ORektLabel.text();
        EXPECT_TRUE(runEventsUntil(
            [&] {
                return run.p.RektLabel.text().substr(0, 7) ==
                           run.p.ORektLabel.text().substr(0, 7) &&
                       run.p.DeklLabel.text().substr(0, 7) == run.p.ODeklLabel.text().substr(0, 7);
            },
            30s))
            << f.was << ": " << run.p.RektLabel.text() << " " << run.p.DeklLabel.text() << " / "
            << run.p.ORektLabel.text() << " " << run.p.ODeklLabel.text();
    }
}

// A's right ascension, then B's whole target and goto (held, then let through), then A's
// declination and goto: A's target goes again before A's goto, and the telescope holds A's.
TEST(ShareE2E, AClientsGotoGoesToItsOwnTargetWhenAnotherCameBetween) {
    Shared run;
    run.ready();
    auto a = client(run.sharePort);
    auto b = client(run.sharePort);
    EXPECT_EQ(ask(*a, ":Sr 03:00:00#", 0), "1");
    const std::size_t from = run.session.simLog().size();
    b->write(":Sr 05:00:00#:Sd +30*00:00#:MS#"); // held until A's hold runs out
    ASSERT_TRUE(run.session.waitForLog(
        [&](const std::vector<SimCommand>& log) {
            return findCommand(log, ":MS#", from) < log.size();
        },
        10s))
        << shown(run.session.simLog());
    EXPECT_EQ(ask(*a, ":Sd +20*00:00#", 0), "1");
    const std::size_t mitte = run.session.simLog().size();
    // Its reply whole: "0", or a refusal's digit and text (the target may be below the horizon
    // now; it is the telescope's target all the same).
    a->write(":MS#");
    QByteArray gehe;
    EXPECT_TRUE(runEventsUntil([&] {
        gehe += a->readAll();
        return gehe == "0" || gehe.endsWith('#');
    }));
    const auto log = run.session.simLog();
    EXPECT_LT(findCommand(log, ":Sr 03:00:00#", mitte), findCommand(log, ":MS#", mitte))
        << shown(log);
    EXPECT_EQ(ask(*a, ":Gr#"), "03:00:00#");
    EXPECT_EQ(ask(*a, ":Gd#"), "+20\xdf"
                               "00:00#");
}

// A storm of connects beyond the clients allowed: the report gets a line a second, and the count
// of the rest comes after the storm too, so every refusal is told.
TEST(ShareE2E, RefusalsAreFoldedAndTheirCountIsNotLost) {
    Shared run;
    run.ready();
    std::vector<std::string> lines;
    run.app.programm().kreuz().setMelden([&](std::string_view l) { lines.emplace_back(l); });
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int i = 0; i < qt::ShareServer::kMaxClients; ++i) {
        held.push_back(client(run.sharePort));
    }
    constexpr long kStorm = 12;
    for (long i = 0; i < kStorm; ++i) {
        auto s = client(run.sharePort, 300ms);
        runEventsFor(20ms);
    }
    const auto told = [&] {
        long n = 0;
        for (const std::string& l : lines) {
            if (l.find("abgewiesen: schon") != std::string::npos) {
                ++n;
            }
            if (const auto at = l.find("(und "); at != std::string::npos) {
                n += std::stol(l.substr(at + 5));
            }
            if (const auto at = l.find(" weitere abgewiesen"); at != std::string::npos) {
                n += std::stol(l.substr(l.rfind(' ', at - 1) + 1));
            }
        }
        return n;
    };
    EXPECT_TRUE(runEventsUntil([&] { return told() == kStorm; }, 3s)) << told();
    EXPECT_LT(long(lines.size()), kStorm);
    run.app.programm().kreuz().setMelden({}); // `lines` goes before the panel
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

} // namespace
} // namespace vantiro::e2e
