/*
 * Runs the two programs of an end-to-end test as children, a telescope simulator and the panel,
 * and checks what passed between them. The simulator's log file is parsed into timed commands, and
 * the poll and connect checks look for fixed command sequences by index in that list. Waits
 * re-read this state again and again while the test's own event loop keeps turning, so a panel
 * living inside the test process goes on working. A spawned panel writes its output into the
 * session's folder, where it is read back.
 */
#include "PanelSupport.h"

#include "app/VANTIRODEF.h"
#include "apps/panel/PanelApp.h"
#include "panel/MainUnit.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vantiro::e2e {
namespace {

// "2026-12-30T07:07:02.123Z > :GR#": a command the telescope received.
bool parseLine(const std::string& line, SimCommand& out) {
    std::tm tm{};
    int ms = 0;
    // The timestamp fills indexes 0 to 23, " > " 24 to 26, and the command starts at 27. The
    // length test must come first, as compare throws when its start lies past the end.
    if (line.size() < 27 || line.compare(24, 3, " > ") != 0 ||
        std::sscanf(line.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3dZ", &tm.tm_year, &tm.tm_mon,
                    &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &ms) != 7) {
        return false;
    }
    // tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11. timegm reads the
    // fields as UTC, so the machine's time zone shifts nothing.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    out.time = std::chrono::system_clock::from_time_t(timegm(&tm)) + std::chrono::milliseconds(ms);
    // As framed, from ":" on: the log shows a leading "#" as it came.
    out.command = line.substr(27);
    // "#:GR#" becomes ":GR#"; an entry without ":" stays as logged. Finding the ":" first also
    // keeps back() off an empty command.
    if (const auto doppelpunkt = out.command.find(':');
        doppelpunkt != std::string::npos && out.command.back() == '#') {
        out.command.erase(0, doppelpunkt);
    }
    return true;
}

} // namespace

// Lines that don't parse are dropped, so an index into the result counts commands, not log lines.
// A file that can't be opened gives an empty log.
std::vector<SimCommand> readSimLog(const std::string& path) {
    std::vector<SimCommand> log;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        SimCommand c;
        if (parseLine(line, c)) {
            log.push_back(std::move(c));
        }
    }
    return log;
}

std::vector<std::string> commandsOf(const std::vector<SimCommand>& log) {
    std::vector<std::string> out;
    for (const SimCommand& c : log) {
        out.push_back(c.command);
    }
    return out;
}

// Gives the index at which each uninterrupted run of the eight poll commands starts; a foreign
// command in between makes that run not count.
std::vector<std::size_t> fullPolls(const std::vector<SimCommand>& log) {
    static const char* const kPoll[] = {":GT#", ":GR#", ":GD#", ":GZ#",
                                        ":GA#", ":GC#", ":GL#", ":GS#"};
    constexpr std::size_t n = std::size(kPoll);
    std::vector<std::size_t> starts;
    // Written as a sum because the sizes are unsigned: log.size() - n would wrap around for a log
    // shorter than a poll.
    for (std::size_t i = 0; i + n <= log.size(); ++i) {
        bool all = true;
        for (std::size_t k = 0; k < n && all; ++k) {
            all = log[i + k].command == kPoll[k];
        }
        if (all) {
            starts.push_back(i);
            // The loop's own ++i adds the last step: a poll found at 16 sets i to 23, and the
            // search goes on at 24.
            i += n - 1;
        }
    }
    return starts;
}

// Requires the first poll right after the connect and each next one exactly 8 commands later, so
// any extra command between polls fails. The checks are non-fatal, and the indexes are returned
// even then.
std::vector<std::size_t> backToBackPolls(const std::vector<SimCommand>& log) {
    const std::vector<std::size_t> polls = fullPolls(log);
    if (polls.empty()) {
        ADD_FAILURE() << "no whole poll\n" << shown(log);
        return polls;
    }
    EXPECT_EQ(polls.front(), kConnectLength) << shown(log);
    for (std::size_t k = 1; k < polls.size(); ++k) {
        EXPECT_EQ(polls[k], polls[k - 1] + 8) << shown(log);
    }
    return polls;
}

bool waitForPolls(const PanelSession& session, std::size_t count, std::size_t from,
                  std::chrono::milliseconds limit) {
    return session.waitForLog(
        [count, from](const std::vector<SimCommand>& log) {
            // The size test keeps begin() + from inside the log. As the search starts at `from`, a
            // poll already under way there isn't counted.
            return log.size() > from &&
                   fullPolls(
                       std::vector<SimCommand>(log.begin() + static_cast<long>(from), log.end()))
                           .size() >= count;
        },
        limit);
}

std::vector<QString> errorTexts(const std::vector<qt::QtPlatform::Box>& boxes) {
    std::vector<QString> texts;
    for (const auto& box : boxes) {
        if (box.kind == qt::QtPlatform::BoxKind::Error) {
            texts.push_back(box.text);
        }
    }
    return texts;
}

void expectLinkClosed(qt::PanelApp& app) {
    const TLX200Form& panel = app.programm().panel();
    EXPECT_FALSE(V().TeleskopVerbunden);
    EXPECT_FALSE(panel.TeleskopTimer.enabled());
    EXPECT_TRUE(panel.SystemTimer.enabled());
    EXPECT_EQ(panel.PortLabel.text(), "getrennt");
    EXPECT_EQ(panel.PortLabel.color(), tk::kRed);
    EXPECT_TRUE(panel.aufbauen1.enabled());
    EXPECT_FALSE(panel.trennen1.enabled());
    EXPECT_FALSE(app.port().isOpen());
}

PanelSession::PanelSession(const std::vector<std::string>& simArgs, SimLink link) {
    if (link == SimLink::Pty) {
        simArgs_ = {"--pty"};
    } else {
        simArgs_ = {"--tcp", "0", "--listen", "127.0.0.1"};
    }
    // The caller's arguments go last because restartSim expects "--tcp" at index 0 and the port at
    // index 1.
    simArgs_.insert(simArgs_.end(), {"--log", logPath()});
    simArgs_.insert(simArgs_.end(), simArgs.begin(), simArgs.end());
    restartSim();
}

void PanelSession::restartSim() {
    if (sim_ && simArgs_.front() == "--tcp") {
        const std::string& where = sim_->where();
        simArgs_[1] = where.substr(where.rfind(':') + 1); // the port it had
    }
    // Destroys the old simulator first; the assignment alone would construct the new one while the
    // old still existed, both with the same port and log.
    sim_.reset();
    sim_ = std::make_unique<sim::test::SimProcess>(simArgs_);
    if (sim_->where().empty()) {
        throw std::runtime_error("vantiro-sim printed no device path or address");
    }
}

bool PanelSession::waitForLog(const std::function<bool(const std::vector<SimCommand>&)>& done,
                              std::chrono::milliseconds limit) const {
    // The log is fetched afresh each round, and `done` sees all of it, not just what is new.
    return runEventsUntil([&] { return done(simLog()); }, limit);
}

void runEventsFor(std::chrono::milliseconds span) {
    const QDeadlineTimer end(span);
    while (!end.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

bool runEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const QDeadlineTimer end(limit);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // zero limit. The limit isn't exact: a slow `done` or event handler can overrun it.
    while (!done()) {
        if (end.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(20);
    }
    return true;
}

std::string shown(const std::vector<SimCommand>& log) {
    std::ostringstream out;
    for (const SimCommand& c : log) {
        out << c.command << ' ';
    }
    return out.str();
}

void expectConnectSequence(const std::vector<SimCommand>& log, std::size_t from) {
    // Guards the indexing below. A failed ASSERT leaves just this function, and the caller's test
    // continues.
    ASSERT_GE(log.size(), from + kConnectLength) << shown(log);
    // The first entry is the four-character text \x06 as the log shows it, not the control byte.
    const std::vector<std::string> start = {"\\x06", ":GR#", ":U#",  ":W1#",
                                            ":GG#",  ":GM#", ":Gt#", ":Gg#"};
    std::vector<std::string> sent;
    for (std::size_t i = from; i < from + start.size(); ++i) {
        sent.push_back(log[i].command);
    }
    EXPECT_EQ(sent, start) << shown(log);
    // Compared as sets, so the limits may be read in any order; a missing or foreign command still
    // fails.
    const std::set<std::string> limits = {":Gy#", ":Gq#", ":Gh#", ":Gf#",
                                          ":Gb#", ":Gl#", ":Gs#", ":GF#"};
    std::set<std::string> read;
    for (std::size_t i = from + start.size(); i < from + kConnectLength; ++i) {
        read.insert(log[i].command);
    }
    EXPECT_EQ(read, limits) << shown(log);
}

PanelProcess::PanelProcess(const PanelSession& session, const std::vector<std::string>& args)
    : session_(session) {
    const std::string folder = session.dir().path().string();
    const std::string output = session.dir().file("panel.log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Makes relative arguments such as "--dir sub" resolve in the session's folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open: stderr then shares stdout's file and offset, so neither stream
    // overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // The old entries are removed rather than followed by a second one, as a lookup could find
        // the first. Others pass through, so an XDG_DATA_HOME set by a test reaches the panel.
        if (entry.rfind("HOME=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
            entry.rfind("XDG_CONFIG_HOME=", 0) != 0) {
            env.push_back(entry);
        }
    }
    env.push_back("HOME=" + folder);
    env.push_back("XDG_CONFIG_HOME=" + folder);
    env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<std::string> all = {VANTIRO_PANEL_EXE};
    all.insert(all.end(), args.begin(), args.end());
    // argv and envp point into the strings of `all` and `env`, which must stay unchanged until the
    // spawn; both arrays need a closing null.
    std::vector<char*> argv;
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    const int rc =
        posix_spawn(&pid_, VANTIRO_PANEL_EXE, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " VANTIRO_PANEL_EXE);
    }
}

PanelProcess::~PanelProcess() {
    // running() also collects a panel that has already ended; otherwise it is killed and waited
    // for, leaving no zombie.
    if (running()) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool PanelProcess::running() {
    if (pid_ < 0) {
        return false;
    }
    int status = 0;
    // A child can be collected once only, so its exit code is kept in status_ and pid_ cleared,
    // which also prevents signalling a reused process id. Death by a signal is stored as -1.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
        return false;
    }
    return true;
}

// Returns the panel's exit code, or -1 if a signal ended it or the limit ran out. A panel that
// ended by itself gets no signal: one that exited with 2 still gives 2.
int PanelProcess::terminate(std::chrono::milliseconds limit) {
    if (!running()) {
        return status_;
    }
    ::kill(pid_, SIGTERM);
    const QDeadlineTimer end(limit);
    while (running()) {
        if (end.hasExpired()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
            return -1;
        }
        QThread::msleep(10);
    }
    return status_;
}

std::string PanelProcess::output() const {
    return session_.dir().read("panel.log");
}

} // namespace vantiro::e2e
