#include "sim/app/Server.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <ostream>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace vantiro::sim {
namespace {

volatile std::sig_atomic_t stopRequested = 0;
void onStopSignal(int) {
    stopRequested = 1;
}

std::string systemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// A file descriptor that closes itself.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    void reset(int fd = -1) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }
    int get() const { return fd_; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 1000);
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

bool openPty(Fd& master, Fd& slave, std::string& path, std::string& error) {
    int m = -1, s = -1;
    char name[256] = {};
    if (::openpty(&m, &s, name, nullptr, nullptr) != 0) {
        error = systemError("openpty");
        return false;
    }
    master.reset(m);
    slave.reset(s);
    path = name;
    // Raw 9600 8N1 like the telescope's port; keeping the slave open here means the
    // master never sees a hang-up between clients.
    termios tio{};
    if (::tcgetattr(s, &tio) == 0) {
        ::cfmakeraw(&tio);
        tio.c_cflag |= CLOCAL | CREAD;
        ::cfsetispeed(&tio, B9600);
        ::cfsetospeed(&tio, B9600);
        ::tcsetattr(s, TCSANOW, &tio);
    }
    ::fcntl(m, F_SETFL, ::fcntl(m, F_GETFL) | O_NONBLOCK);
    return true;
}

bool openListener(const Options& o, Fd& listener, std::string& where, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string port = std::to_string(o.tcpPort);
    if (int rc = ::getaddrinfo(o.listenAddress.c_str(), port.c_str(), &hints, &found); rc != 0) {
        error = "Ungültige Adresse " + o.listenAddress + ": " + ::gai_strerror(rc);
        return false;
    }
    Fd s(::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, 0));
    int one = 1;
    bool ok = s.valid() && ::setsockopt(s.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) == 0 &&
              ::bind(s.get(), found->ai_addr, found->ai_addrlen) == 0 && ::listen(s.get(), 4) == 0;
    ::freeaddrinfo(found);
    if (!ok) {
        error = systemError("TCP-Port nicht verfügbar");
        return false;
    }
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    ::getsockname(s.get(), reinterpret_cast<sockaddr*>(&addr), &len);
    char host[NI_MAXHOST] = {}, serv[NI_MAXSERV] = {};
    ::getnameinfo(reinterpret_cast<sockaddr*>(&addr), len, host, sizeof host, serv, sizeof serv,
                  NI_NUMERICHOST | NI_NUMERICSERV);
    where = std::string(host) + ":" + serv;
    listener.reset(s.release());
    return true;
}

int msUntil(SimTime due, SimTime now) {
    if (due <= now) {
        return 0;
    }
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
    return int(std::min<long long>(ms, 60000));
}

} // namespace

int runServer(const Options& o, std::ostream& out, std::ostream& err) {
    // Stop signals are blocked except inside ppoll, so none slips between check and wait.
    sigset_t block, waitMask;
    sigemptyset(&block);
    sigaddset(&block, SIGINT);
    sigaddset(&block, SIGTERM);
    sigprocmask(SIG_BLOCK, &block, &waitMask);
    sigdelset(&waitMask, SIGINT);
    sigdelset(&waitMask, SIGTERM);
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    SystemClock clock;
    SimSession session(clock.now(), o.engine, o.faults);
    std::ofstream logFile;
    if (!o.logFile.empty()) {
        logFile.open(o.logFile, std::ios::app);
        if (!logFile) {
            err << "Protokolldatei kann nicht geöffnet werden: " << o.logFile << "\n";
            return 1;
        }
        session.log().setListener([&logFile](const LoggedCommand& c) {
            logFile << formatLogLine(c) << '\n' << std::flush;
        });
    }

    Fd master, slave, listener, client;
    std::string where, error;
    bool ok = o.mode == Options::Mode::Pty ? openPty(master, slave, where, error)
                                           : openListener(o, listener, where, error);
    if (!ok) {
        err << error << "\n";
        return 1;
    }
    out << where << std::endl;
    err << "LX200-Simulator bereit an " << where << " (Ende mit Strg+C)\n";

    while (!stopRequested) {
        int peer = o.mode == Options::Mode::Pty ? master.get() : client.get();
        pollfd fds[2];
        nfds_t n = 0;
        if (peer >= 0) {
            fds[n++] = {peer, POLLIN, 0};
        }
        if (listener.valid()) {
            fds[n++] = {listener.get(), POLLIN, 0};
        }
        auto due = session.nextDue();
        int timeoutMs = due ? msUntil(*due, clock.now()) : -1;
        timespec ts{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
        int rc = ::ppoll(fds, n, timeoutMs < 0 ? nullptr : &ts, &waitMask);
        if (rc < 0 && errno != EINTR) {
            err << systemError("poll") << "\n";
            return 1;
        }
        for (nfds_t k = 0; rc > 0 && k < n; ++k) {
            if (fds[k].revents == 0) {
                continue;
            }
            if (fds[k].fd == listener.get()) {
                int c = ::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (c < 0) {
                    continue;
                }
                if (client.valid()) {
                    ::close(c); // one client at a time: a second one is turned away
                    continue;
                }
                int one = 1;
                ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                client.reset(c);
                session.discardDue(SimTime::max());
                continue;
            }
            char buf[512];
            ssize_t got = ::read(fds[k].fd, buf, sizeof buf);
            if (got > 0) {
                session.receive(std::string_view(buf, std::size_t(got)), clock.now());
            } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                if (o.mode == Options::Mode::Tcp) {
                    client.reset(); // the client left; the telescope keeps its state
                    session.discardDue(SimTime::max());
                }
            }
        }
        std::string ready = session.takeDue(clock.now());
        int target = o.mode == Options::Mode::Pty ? master.get() : client.get();
        if (!ready.empty() && target >= 0 && !writeAll(target, ready) &&
            o.mode == Options::Mode::Tcp) {
            client.reset();
        }
    }
    err << "LX200-Simulator beendet\n";
    return 0;
}

} // namespace vantiro::sim
