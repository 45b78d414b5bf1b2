#pragma once
// Support for end-to-end tests of the real panel program against vantiro-sim on a
// pseudo-terminal or a TCP port. Every *Test.cpp of this folder is built into one test binary
// (panel_e2e_test) whose main() runs GoogleTest inside a QApplication on the offscreen platform, so
// a test may drive the program as a separate process or inside its own process.
//
// A session (PanelSession) gives each test:
//   - a fresh temporary folder, used as the program's working directory (Vantiro.ini,
//     Bahnelem.dat: write files there before the program starts) and as its HOME;
//   - vantiro-sim --pty --log <folder>/sim.log (plus any options of the test), whose device
//     path simPath() is, and whose command log simLog() reads: one entry per command the
//     telescope received, as the simulator frames it (":GR#", the acknowledge byte as "\x06"),
//     with its arrival time; with SimLink::Tcp, vantiro-sim --tcp on a free port of 127.0.0.1
//     instead, simPath() being 127.0.0.1:PORT;
//   - waitForLog(): waits (bounded, generous) until the log satisfies a condition.
//
// Two ways to run the program against it:
//   - As the user does: PanelProcess starts the built `vantiro` with QT_QPA_PLATFORM=offscreen,
//     the session's folder as working directory and HOME, and the options given (for example
//     {"--port", simPath(), "--connect"}); its output goes to <folder>/panel.log. terminate()
//     sends SIGTERM, which closes the panel as its close box does, and waits (bounded) for the
//     end; it gives the exit code, or -1 when it had to be killed.
//   - Inside the test's process, to look at and drive the panel's model and widgets: build a
//     qt::PanelApp with the same options (the session's folder as working directory), then let
//     its event loop run with runEventsFor() / runEventsUntil(). Its boxes are real modal boxes
//     unless the test sets app.platform().boxPresenter. One PanelApp per test (shared state).
//
// Waits are generous (seconds) and never assert on wall-clock speed: tests must hold on a
// loaded 2-core machine.

#include "qt/QtPlatform.h"
#include "tests/e2e/sim/SimProcess.h"
#include "tests/support/TempDir.h"

#include <QString>

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vantiro::qt {
class PanelApp;
}

namespace vantiro::e2e {

using namespace std::chrono_literals;

// One command the simulator received.
struct SimCommand {
    std::chrono::system_clock::time_point time;
    std::string command; // escaped as in the log file: bytes outside 0x20..0x7E as \xNN
};

// The entries of a vantiro-sim --log file (a missing file: none).
std::vector<SimCommand> readSimLog(const std::string& path);
// Only the commands, in order.
std::vector<std::string> commandsOf(const std::vector<SimCommand>& log);

// How the program reaches the simulator: its pseudo-terminal, or a TCP port on the loopback.
enum class SimLink { Pty, Tcp };

class PanelSession {
public:
    // Starts vantiro-sim with its command log in the session's folder.
    explicit PanelSession(const std::vector<std::string>& simArgs = {},
                          SimLink link = SimLink::Pty);

    const std::string& simPath() const { return sim_->where(); }
    const testing::TempDir& dir() const { return dir_; }
    std::string logPath() const { return dir_.file("sim.log"); }
    std::vector<SimCommand> simLog() const { return readSimLog(logPath()); }
    // Waits until `done` holds for the log, checking every 20 ms, at most `limit`. While it
    // waits, the Qt event loop of this process runs (for a program inside it).
    bool waitForLog(const std::function<bool(const std::vector<SimCommand>&)>& done,
                    std::chrono::milliseconds limit = 20s) const;
    // Stops the simulator (SIGTERM; it closes its pseudo-terminal or its connection: the port
    // vanishes).
    int stopSim() { return sim_->stop(); }
    // A new simulator after stopSim(), with the same options and log; over TCP on the same port
    // (a pseudo-terminal gets a new path).
    void restartSim();

private:
    std::vector<std::string> simArgs_;
    testing::TempDir dir_;
    std::unique_ptr<sim::test::SimProcess> sim_;
};

// The built panel program as a child process.
class PanelProcess {
public:
    PanelProcess(const PanelSession& session, const std::vector<std::string>& args);
    ~PanelProcess(); // kills it if it still runs
    PanelProcess(const PanelProcess&) = delete;
    PanelProcess& operator=(const PanelProcess&) = delete;

    bool running();
    // The process id while it runs, -1 after its end.
    pid_t pid() const { return pid_; }
    // SIGTERM, then a bounded wait: the exit code, or -1 when it had to be killed.
    int terminate(std::chrono::milliseconds limit = 15s);
    // What it wrote to stdout and stderr so far.
    std::string output() const;

private:
    const PanelSession& session_;
    pid_t pid_ = -1;
    int status_ = -1;
};

// Run this process's event loop for a while, or until `done` holds (at most `limit`).
void runEventsFor(std::chrono::milliseconds span);
bool runEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s);

// The start of every poll of the telescope tick in the log: the indexes where the eight status
// queries ":GT#" ... ":GS#" follow one another in full.
std::vector<std::size_t> fullPolls(const std::vector<SimCommand>& log);

// The polls of the log, expected to follow the connect at once and one another back to back.
std::vector<std::size_t> backToBackPolls(const std::vector<SimCommand>& log);

// Waits until the log holds `count` whole polls from its entry `from` on, at most `limit`.
bool waitForPolls(const PanelSession& session, std::size_t count, std::size_t from = 0,
                  std::chrono::milliseconds limit = 30s);

// The texts of the error boxes among `boxes`, in order.
std::vector<QString> errorTexts(const std::vector<qt::QtPlatform::Box>& boxes);

// The link of a program inside this process as a disconnect leaves it: the flag, the tick off,
// the system tick on, the port label and the menu, the port closed.
void expectLinkClosed(qt::PanelApp& app);

// The log in one readable piece, for failure messages.
std::string shown(const std::vector<SimCommand>& log);

// How many commands the connect sends: up to the eighth find-limit query.
constexpr std::size_t kConnectLength = 16;
// The connect's commands from `from` on: acknowledge, precision (the simulator starts in low
// precision), site 1, zone, site, the find limits in any order.
void expectConnectSequence(const std::vector<SimCommand>& log, std::size_t from = 0);

} // namespace vantiro::e2e
