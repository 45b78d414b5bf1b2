// INDI's LX200 drivers (Classic, Autostar, GPS, OnStep), connected over TCP to the panel's shared
// link, read the position and slew, their commands between the panel's polls.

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
