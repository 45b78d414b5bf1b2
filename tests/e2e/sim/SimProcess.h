#pragma once
// Runs vantiro-sim as a child process for end-to-end tests and reads from descriptors with
// bounded waits, so a silent or dead simulator fails a test instead of hanging it.

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vantiro::sim::test {

class SimProcess {
public:
    // Starts vantiro-sim with `args` and waits (bounded) for its first output line; its standard
    // error goes to `stderrFile` where one is named.
    explicit SimProcess(const std::vector<std::string>& args, const std::string& stderrFile = {});
    ~SimProcess(); // stops the child: SIGTERM, then SIGKILL if it lingers
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // The first line it printed: the device path or address:port; empty on failure.
    const std::string& where() const { return where_; }
    // Stops the child and returns its exit status (-1 when it had to be killed).
    int stop();

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string where_;
};

// Reads from `fd` until `until` is among the bytes read or `timeout` passes.
std::string readFor(int fd, std::chrono::milliseconds timeout, char until = '\0');
// Everything that arrives before `quiet` passes without a byte.
std::string readUntilQuiet(int fd, std::chrono::milliseconds quiet);
void writeAll(int fd, const std::string& bytes);

// What a client that sends and never reads achieves: `command` written over and over without
// blocking, until `maxBytes` are out, the line fails (the simulator dropped the client) or
// `timeout` passes.
struct Flood {
    std::size_t written = 0;
    bool lineFailed = false;
};
Flood floodWithoutReading(int fd, const std::string& command, std::size_t maxBytes,
                          std::chrono::milliseconds timeout);
// True when the peer ends the connection within `timeout`; what it sends first is read away.
bool endsWithin(int fd, std::chrono::milliseconds timeout);

// Runs vantiro-sim to its end (for --help and bad options); returns exit code and output.
int runToEnd(const std::vector<std::string>& args, std::string& output);

} // namespace vantiro::sim::test
