#pragma once
// What the tests of the shared link (--share) have in common: the real panel inside this process,
// connected to vantiro-sim on a pseudo-terminal and sharing its link on a loopback TCP port, a
// watch over its telescope fields, and clients as they connect and ask.

#include "PanelSupport.h"

#include "app/VANTIRODEF.h"
#include "apps/panel/PanelApp.h"
#include "panel/MainUnit.h"
#include "qt/ShareServer.h"
#include "qt/StellariumServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vantiro::e2e {

using std::chrono::milliseconds;
using namespace std::chrono_literals;

inline quint16 freeLoopbackPort() {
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
    // With `stellarium`, Stellarium's door too, on a port of its own.
    explicit Shared(const std::vector<std::string>& simArgs = {}, milliseconds boxHeldOpen = 300ms,
                    bool stellarium = false)
        : session(simArgs), sharePort(freeLoopbackPort()),
          stellariumPort(stellarium ? freeLoopbackPort() : 0), app(options(), dir()),
          boxes(app, boxHeldOpen), p(app.programm().panel()), fields(p) {}

    qt::ProgramOptions options() const {
        qt::ProgramOptions o;
        o.ports = {session.simPath()};
        o.connect = true;
        o.share = "127.0.0.1:" + std::to_string(sharePort);
        if (stellariumPort != 0) {
            o.stellarium = "127.0.0.1:" + std::to_string(stellariumPort);
        }
        return o;
    }
    std::string dir() const { return session.dir().path().string(); }

    // Connected, polling and listening.
    void ready() {
        ASSERT_TRUE(waitForPolls(session, 2)) << shown(session.simLog());
        ASSERT_TRUE(runEventsUntil([&] {
            return app.share()->isListening() &&
                   (!app.stellarium() || app.stellarium()->isListening());
        }));
    }

    PanelSession session;
    quint16 sharePort;
    quint16 stellariumPort;
    qt::PanelApp app;
    BoxWatch boxes;
    TLX200Form& p;
    FieldWatch fields;
};

inline std::unique_ptr<QTcpSocket> client(quint16 port, milliseconds limit = 5s) {
    auto s = std::make_unique<QTcpSocket>();
    s->connectToHost(QHostAddress::LocalHost, port);
    runEventsUntil([&] { return s->state() == QAbstractSocket::ConnectedState; }, limit);
    return s;
}

inline bool closedByPeer(QTcpSocket& s, milliseconds limit = 10s) {
    return runEventsUntil([&] { return s.state() == QAbstractSocket::UnconnectedState; }, limit);
}

// One exchange as a client makes it: the command, then its reply up to `until`.
inline std::string ask(QTcpSocket& s, const QByteArray& command, char until = '#') {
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

// Whether the simulator has received `command` (within `limit`).
inline bool logged(const PanelSession& s, const std::string& command, milliseconds limit = 15s) {
    return s.waitForLog(
        [&](const std::vector<SimCommand>& log) {
            return std::any_of(log.begin(), log.end(),
                               [&](const SimCommand& c) { return c.command == command; });
        },
        limit);
}

} // namespace vantiro::e2e
