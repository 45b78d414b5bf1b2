#pragma once
// One of INDI's telescope drivers under an indiserver of its own, driven as a user's client
// would: its properties read and set with INDI's command-line tools, and everything the driver
// tells its clients recorded by one more client of the server. A wait on the position ends at
// once when the driver answers the coordinates it was given with an alert (a goto the telescope
// refused): its failure gives the driver's own messages and the simulator's log.

#include "ShareSupport.h"

#include <QProcess>
#include <QTcpSocket>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <regex>
#include <string>

namespace vantiro::e2e {

using std::chrono::milliseconds;

// A program run to its end while this process's event loop goes on (the panel serves the driver
// meanwhile). Its standard output; empty when it failed.
inline std::string runTool(const QStringList& args, milliseconds limit = 8s) {
    QProcess p;
    p.start(args.front(), args.mid(1));
    if (!runEventsUntil([&] { return p.state() == QProcess::NotRunning; }, limit)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return p.exitCode() == 0 ? p.readAllStandardOutput().trimmed().toStdString() : std::string{};
}

// The XML the server sends a client that asked for every property, from its connect on.
class IndiStream {
public:
    explicit IndiStream(quint16 port) {
        QObject::connect(&socket_, &QTcpSocket::readyRead,
                         [this] { text_ += socket_.readAll().toStdString(); });
        socket_.connectToHost(QHostAddress::LocalHost, port);
        socket_.write("<getProperties version=\"1.7\"/>\n");
    }
    std::size_t size() const { return text_.size(); }

    // Whether `vector` turned Alert from `from` on: an update in Alert after one in another state
    // (some drivers keep their position in Alert while they cannot read all of it).
    bool turnedAlertSince(const std::string& vector, std::size_t from) const {
        const std::string name = "name=\"" + vector + "\"";
        const std::regex state("state=\"([A-Za-z]+)\"");
        std::string before;
        for (std::size_t at = text_.find("<setNumberVector"); at != std::string::npos;
             at = text_.find("<setNumberVector", at + 1)) {
            const std::size_t end = text_.find('>', at);
            if (end == std::string::npos) {
                break;
            }
            const std::string tag = text_.substr(at, end - at);
            std::smatch m;
            if (tag.find(name) == std::string::npos || !std::regex_search(tag, m, state)) {
                continue;
            }
            if (at >= from && m[1] == "Alert" && before != "Alert") {
                return true;
            }
            before = m[1];
        }
        return false;
    }

    // The driver's messages from `from` on, one a line.
    std::string messagesSince(std::size_t from) const {
        std::string out;
        const std::regex message("message=\"([^\"]*)\"");
        for (auto m = std::sregex_iterator(text_.begin() + long(from), text_.end(), message);
             m != std::sregex_iterator(); ++m) {
            out += "  " + (*m)[1].str() + "\n";
        }
        return out;
    }

private:
    QTcpSocket socket_;
    std::string text_;
};

class Indi {
public:
    // `driver` is the program, `device` the name it gives its device; its configuration lives in
    // the session's folder.
    explicit Indi(const PanelSession& session, QString driver = "indi_lx200classic",
                  std::string device = "LX200 Classic")
        : session_(session), device_(std::move(device)) {
        const std::string home = session.dir().path().string();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(home));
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
                stream_ = std::make_unique<IndiStream>(port);
            } else {
                stop();
            }
        }
    }
    ~Indi() { stop(); }
    bool running() const { return port_ != 0; }

    // Over TCP to the panel's shared link.
    ::testing::AssertionResult connectTo(quint16 port, milliseconds limit = 20s) {
        if (!waitFor("CONNECTION.CONNECT", "Off") || !set("CONNECTION_MODE.CONNECTION_TCP=On") ||
            !set("DEVICE_ADDRESS.ADDRESS=127.0.0.1;PORT=" + std::to_string(port)) ||
            !set("CONNECTION.CONNECT=On")) {
            return ::testing::AssertionFailure() << "the driver takes no connection settings";
        }
        return waitFor("CONNECTION.CONNECT", "On", limit);
    }

    std::string get(const std::string& property) const {
        return runTool({"indi_getprop", "-p", QString::number(port_), "-t", "2", "-1",
                        QString::fromStdString(device_ + "." + property)});
    }
    // Coordinates set are a goto or a sync: the driver's answer to them is watched from here.
    bool set(const std::string& assignment) {
        if (!stream_) {
            return false;
        }
        if (assignment.starts_with(kPosition)) {
            asked_ = stream_->size();
        }
        QProcess p;
        p.start("indi_setprop",
                {"-p", QString::number(port_), QString::fromStdString(device_ + "." + assignment)});
        return runEventsUntil([&] { return p.state() == QProcess::NotRunning; }, 8s) &&
               p.exitCode() == 0;
    }

    // Until `done` holds, at most `limit`; at once when the driver refused the coordinates.
    ::testing::AssertionResult waitUntil(const std::function<bool()>& done, const std::string& what,
                                         milliseconds limit) const {
        if (runEventsUntil([&] { return done() || refused(); }, limit) && !refused()) {
            return ::testing::AssertionSuccess();
        }
        if (refused()) {
            return ::testing::AssertionFailure()
                   << "waiting for " << what
                   << ": the driver refused the coordinates (an error, or " << kPosition
                   << " in Alert); its messages since:\n"
                   << stream_->messagesSince(*asked_) << "the simulator's log:\n"
                   << shown(session_.simLog());
        }
        return ::testing::AssertionFailure()
               << what << " not within " << limit.count() << " ms; the driver's messages since "
               << "the last coordinates:\n"
               << (stream_ ? stream_->messagesSince(asked_.value_or(0)) : "");
    }
    ::testing::AssertionResult waitFor(const std::string& property, const std::string& value,
                                       milliseconds limit = 20s) const {
        return waitUntil([&] { return get(property) == value; }, property + " = " + value, limit);
    }
    ::testing::AssertionResult waitNear(const std::string& property, double value, double tolerance,
                                        milliseconds limit = 30s) const {
        return waitUntil(
            [&] {
                const std::string v = get(property);
                return !v.empty() && std::fabs(std::atof(v.c_str()) - value) <= tolerance;
            },
            property + " near " + std::to_string(value), limit);
    }

private:
    static constexpr const char* kPosition = "EQUATORIAL_EOD_COORD";

    // Since the coordinates were last set, the driver has reported an error or put its position
    // into Alert.
    bool refused() const {
        return asked_ && (stream_->turnedAlertSince(kPosition, *asked_) ||
                          stream_->messagesSince(*asked_).find("[ERROR]") != std::string::npos);
    }
    void stop() {
        stream_.reset();
        if (server_) {
            server_->terminate();
            if (!server_->waitForFinished(3000)) {
                server_->kill();
                server_->waitForFinished(1000);
            }
            server_.reset();
        }
    }

    const PanelSession& session_;
    std::string device_;
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<IndiStream> stream_;
    std::optional<std::size_t> asked_; // where the stream stood when coordinates were set
    quint16 port_ = 0;
};

} // namespace vantiro::e2e
