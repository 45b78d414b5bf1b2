/*
 * Starts the simulator with posix_spawn, its output on a pipe, and gives the tests helpers for any
 * open descriptor. spawnSim hands back the pid and the pipe's read end; a SimProcess keeps both
 * until stop(), while runToEnd drains the pipe first and reaps the child afterwards. Reading rests
 * on readFor and its deadline, which readUntilQuiet repeats until a round brings nothing. The
 * helpers leave their descriptor open, so closing it is up to the caller.
 */
#include "SimProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vantiro::sim::test {
namespace {

using Clock = std::chrono::steady_clock;

pid_t spawnSim(const std::vector<std::string>& args, int& readEnd, bool mergeStderr,
               const std::string& stderrFile = {}) {
    int pipeFds[2];
    // Both ends carry close-on-exec, so the child keeps just the copies dup2 makes on its standard
    // streams and not the read end.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // Merging takes precedence over stderrFile; with neither, the child writes to the test's own
    // stderr.
    if (mergeStderr) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    } else if (!stderrFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    std::vector<std::string> all = {VANTIRO_SIM_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, so that vector must stay unchanged until
    // posix_spawn has returned.
    for (auto& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, VANTIRO_SIM_EXE, &actions, nullptr, argv.data(), environ);
    // The parent's write end has to go as well: while it is open, a reader of the pipe sees no end
    // of file even after the child has exited.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        throw std::runtime_error("cannot start " VANTIRO_SIM_EXE);
    }
    readEnd = pipeFds[0];
    return pid;
}

// Polls every 10 ms to keep the wait bounded. A child that overruns is killed and then reaped, so
// no zombie stays; -1 stands for that and for a death by another signal.
int waitBounded(pid_t pid, std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    int status = 0;
    while (Clock::now() < deadline) {
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

} // namespace

std::string readFor(int fd, std::chrono::milliseconds timeout, char until) {
    std::string got;
    auto deadline = Clock::now() + timeout;
    while (true) {
        // Recomputed each round, so bytes trickling in cannot stretch the total; a rest under 1 ms
        // truncates to 0 and ends the loop.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) <= 0) {
            break;
        }
        char buf[256];
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) {
            break;
        }
        got.append(buf, std::size_t(n));
        // Bytes that came after `until` in the same read are returned too. A NUL as `until`
        // switches the check off, and the read lasts until timeout or end of file.
        if (until != '\0' && got.find(until) != std::string::npos) {
            break;
        }
    }
    return got;
}

std::string readUntilQuiet(int fd, std::chrono::milliseconds quiet) {
    std::string got;
    while (true) {
        std::string more = readFor(fd, quiet);
        if (more.empty()) {
            return got;
        }
        got += more;
    }
}

void writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            throw std::runtime_error("write failed");
        }
        done += std::size_t(n);
    }
}

Flood floodWithoutReading(int fd, const std::string& command, std::size_t maxBytes,
                          std::chrono::milliseconds timeout) {
    std::string chunk;
    // Needs a non-empty command, or the loop would not end. The five bytes of "#:GR#" give 820
    // copies, 4100 bytes.
    while (chunk.size() < 4096) {
        chunk += command;
    }
    Flood f;
    const auto deadline = Clock::now() + timeout;
    std::size_t offset = 0; // into the chunk, so commands stay whole across partial writes
    while (f.written < maxBytes && Clock::now() < deadline) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 50) < 0) {
            break;
        }
        if (p.revents & (POLLERR | POLLHUP)) {
            f.lineFailed = true;
            break;
        }
        if (!(p.revents & POLLOUT)) {
            continue;
        }
        // send() where it is a socket, so a dropped connection is an error, not SIGPIPE.
        ssize_t n =
            ::send(fd, chunk.data() + offset, chunk.size() - offset, MSG_NOSIGNAL | MSG_DONTWAIT);
        // write() has no per-call flag against blocking, so a descriptor that is no socket is made
        // non-blocking for this one call and then gets its old flags back.
        if (n < 0 && errno == ENOTSOCK) {
            int flags = ::fcntl(fd, F_GETFL);
            ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
            n = ::write(fd, chunk.data() + offset, chunk.size() - offset);
            ::fcntl(fd, F_SETFL, flags);
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            continue;
        }
        if (n <= 0) {
            f.lineFailed = true;
            break;
        }
        f.written += std::size_t(n);
        // n is at most what was left of the chunk, so the sum never passes its end: with 4100
        // bytes, offset 4000 and n = 100 wrap to 0.
        offset = (offset + std::size_t(n)) % chunk.size();
    }
    return f;
}

bool endsWithin(int fd, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) {
            continue;
        }
        char buf[4096];
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A reset connection counts as ended, just like an orderly close; an interrupted or empty
        // read goes round again.
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
            return true;
        }
    }
    return false;
}

SimProcess::SimProcess(const std::vector<std::string>& args, const std::string& stderrFile) {
    pid_ = spawnSim(args, out_, false, stderrFile);
    std::string line = readFor(out_, std::chrono::seconds(5), '\n');
    auto nl = line.find('\n');
    if (nl != std::string::npos) {
        where_ = line.substr(0, nl);
    }
}

SimProcess::~SimProcess() {
    stop();
}

int SimProcess::stop() {
    // Makes a second call harmless, as when the destructor runs after a test has called stop()
    // itself.
    if (pid_ < 0) {
        return -1;
    }
    ::kill(pid_, SIGTERM);
    int rc = waitBounded(pid_, std::chrono::seconds(3));
    pid_ = -1;
    ::close(out_);
    out_ = -1;
    return rc;
}

int runToEnd(const std::vector<std::string>& args, std::string& output) {
    int out = -1;
    pid_t pid = spawnSim(args, out, true);
    // Drained before the wait, since a child facing a full pipe would block in its write and not
    // get to exit.
    output = readFor(out, std::chrono::seconds(5), '\0');
    ::close(out);
    return waitBounded(pid, std::chrono::seconds(3));
}

} // namespace vantiro::sim::test
