#include "sim/app/Server.h"

#include "sim/app/OutputQueue.h"

#include "app/Dateien.h"
#include "text/Cp1252.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <ostream>
#include <poll.h>
#include <pty.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace vantiro::sim {
namespace {

using namespace std::chrono_literals;

// A pseudo-terminal nobody has opened reports a hang-up at once, so it is not waited on; where
// the system cannot report its opening, this often the server looks whether a client has.
constexpr Duration kClientLookout = 10ms;

volatile std::sig_atomic_t stopRequested = 0;
void onStopSignal(int) {
    stopRequested = 1;
}

std::string systemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Why a listening socket could not be had, in German.
std::string netError(int e) {
    switch (e) {
    case EADDRINUSE:
        return "der Port wird schon verwendet";
    case EADDRNOTAVAIL:
        return "die Adresse gehört zu keiner Netzwerkschnittstelle dieses Rechners";
    case EACCES:
    case EPERM:
        return "keine Berechtigung (Ports unter 1024 nur mit Rechten)";
    case EAFNOSUPPORT:
        return "diese Adressfamilie ist hier abgeschaltet";
    default:
        return "Systemfehler " + std::to_string(e);
    }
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

bool openPty(Fd& master, std::string& path, std::string& error) {
    int m = -1, s = -1;
    char name[256] = {};
    if (::openpty(&m, &s, name, nullptr, nullptr) != 0) {
        error = systemError("openpty");
        return false;
    }
    master.reset(m);
    path = name;
    // Raw 9600 8N1 like the telescope's port. The settings stay with the terminal after the
    // slave is closed here: the server must see each client close its side, so that no
    // reply meant for one client reaches the next.
    termios tio{};
    if (::tcgetattr(s, &tio) == 0) {
        ::cfmakeraw(&tio);
        tio.c_cflag |= CLOCAL | CREAD;
        ::cfsetispeed(&tio, B9600);
        ::cfsetospeed(&tio, B9600);
        ::tcsetattr(s, TCSANOW, &tio);
    }
    ::close(s);
    ::fcntl(m, F_SETFL, ::fcntl(m, F_GETFL) | O_NONBLOCK);
    return true;
}

// True while a client holds the slave side of the pseudo-terminal open.
bool ptyClientPresent(int master) {
    pollfd p{master, POLLIN, 0};
    return ::poll(&p, 1, 0) >= 0 && (p.revents & POLLHUP) == 0;
}

bool openListener(const Options& o, Fd& listener, std::string& where, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string port = std::to_string(o.tcpPort);
    if (int rc = ::getaddrinfo(o.listenAddress.c_str(), port.c_str(), &hints, &found); rc != 0) {
        error = "Ungültige Adresse " + o.listenAddress +
                (rc == EAI_NONAME ? ": keine IPv4- oder IPv6-Adresse (etwa 127.0.0.1, 0.0.0.0 "
                                    "oder ::1)"
                                  : ": nicht verwendbar (Fehler " + std::to_string(rc) + ")");
        return false;
    }
    Fd s(::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, 0));
    int one = 1;
    bool ok = s.valid() && ::setsockopt(s.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) == 0 &&
              ::bind(s.get(), found->ai_addr, found->ai_addrlen) == 0 && ::listen(s.get(), 4) == 0;
    const int why = errno;
    ::freeaddrinfo(found);
    if (!ok) {
        error = "TCP-Port nicht verfügbar: " + netError(why);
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

// The one client of the moment, on the pseudo-terminal's master side or a TCP socket, and the
// replies on their way to it.
class Line {
public:
    Line(const Options& o, SimSession& session, SystemClock& clock, std::ostream& err)
        : tcp_(o.mode == Options::Mode::Tcp), session_(session), clock_(clock), err_(err) {}

    bool open(const Options& o, std::string& where, std::string& error) {
        if (tcp_) {
            return openListener(o, listener_, where, error);
        }
        if (!openPty(master_, where, error)) {
            return false;
        }
        // Every open and close of the slave device is reported here, even a close followed
        // at once by the next client's open, which the hang-up alone can miss.
        watch_.reset(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
        if (watch_.valid() &&
            ::inotify_add_watch(watch_.get(), where.c_str(), IN_OPEN | IN_CLOSE) < 0) {
            watch_.reset();
        }
        return true;
    }
    int listener() const { return listener_.get(); }
    int watch() const { return watch_.get(); }
    // The client's descriptor; -1 while there is none.
    int client() const { return tcp_ ? socket_.get() : ptyClient_ ? master_.get() : -1; }
    // How long the server may wait before it must look for a pseudo-terminal client again.
    std::optional<Duration> lookout() const {
        return !tcp_ && !ptyClient_ && !watch_.valid() ? std::optional(kClientLookout)
                                                       : std::nullopt;
    }
    bool hasOutput() const { return !queue_.empty(); }

    // The pseudo-terminal's comings and goings since the last look: a client that closed its
    // side has left, one that holds it open now is a new client.
    void lookForPtyClient() {
        if (tcp_) {
            return;
        }
        alignas(inotify_event) char events[4096];
        bool closed = false;
        while (watch_.valid()) {
            ssize_t n = ::read(watch_.get(), events, sizeof events);
            if (n <= 0) {
                break;
            }
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                closed = closed || (e->mask & IN_CLOSE) != 0;
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        const bool present = ptyClientPresent(master_.get());
        if (closed || (ptyClient_ && !present)) {
            // A client has gone, perhaps one that came and went between two looks. What it
            // sent still reaches the telescope; when the next one is already there, what
            // waits may be that one's first command, so it is left for it.
            if (!present) {
                take(master_.get(), SIZE_MAX); // nobody writes any more: the rest is finite
            }
            end();
        }
        if (!ptyClient_ && present) {
            begin();
            ptyClient_ = true;
        }
    }

    void accept() {
        int c = ::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (c < 0) {
            return;
        }
        if (socket_.valid()) {
            ::close(c); // one client at a time: a second one is turned away
            return;
        }
        int one = 1;
        ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        socket_.reset(c);
        begin();
    }

    // Reads what the client sent; notices when it has gone.
    void read() {
        if (client() >= 0 && !take(client())) {
            end(); // end of file, or the pseudo-terminal's hang-up (EIO)
        }
    }

    // Moves the reply bytes due by now towards the client and writes what it takes.
    void send() {
        SimTime now = clock_.now();
        if (client() < 0) {
            session_.discardDue(now); // nobody on the line hears the telescope
            return;
        }
        if (!queue_.add(session_.takeDue(now))) {
            if (tcp_) {
                err_ << "Client liest keine Antworten mehr: Verbindung getrennt\n";
                end();
                return;
            }
            // A pseudo-terminal cannot be taken from its client: its old replies go instead.
            err_ << "Client liest keine Antworten: " << queue_.size() << " Bytes verworfen\n";
            queue_.clear();
        }
        if (!queue_.writeTo(client())) {
            end();
        }
    }

private:
    // Hands what is readable on `fd` to the telescope, at most `limit` bytes, so that the
    // replies of a client that sends without pause are moved on between reads; false at end
    // of file or an error.
    bool take(int fd, std::size_t limit = 4096) {
        char buf[512];
        for (std::size_t done = 0; done < limit;) {
            ssize_t got = ::read(fd, buf, sizeof buf);
            if (got > 0) {
                session_.receive(std::string_view(buf, std::size_t(got)), clock_.now());
                done += std::size_t(got);
            } else if (got < 0 && errno == EINTR) {
                continue;
            } else {
                return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
            }
        }
        return true;
    }

    // A client comes: it starts with nothing of its predecessor on the line.
    void begin() {
        session_.newClient(clock_.now());
        queue_.clear();
    }

    void end() {
        if (tcp_) {
            socket_.reset(); // the client left; the telescope keeps its state
        } else {
            ptyClient_ = false;
            // What the client left unread in the terminal is dropped with the rest, and so are
            // the commands it sent that were not read yet: they are nobody's any more.
            ::tcflush(master_.get(), TCIOFLUSH);
        }
        session_.newClient(clock_.now());
        queue_.clear();
    }

    bool tcp_;
    SimSession& session_;
    SystemClock& clock_;
    std::ostream& err_;
    Fd master_, listener_, socket_, watch_;
    bool ptyClient_ = false;
    OutputQueue queue_;
};

} // namespace

std::optional<timespec> waitTime(std::optional<SimTime> due, SimTime now,
                                 std::optional<Duration> longest) {
    std::optional<Duration> wait = longest;
    if (due) {
        Duration left = std::max(Duration::zero(), *due - now);
        wait = wait ? std::min(*wait, left) : left;
    }
    if (!wait) {
        return std::nullopt;
    }
    auto seconds = std::chrono::floor<std::chrono::seconds>(*wait);
    return timespec{static_cast<std::time_t>(seconds.count()),
                    static_cast<long>((*wait - seconds).count())};
}

int runServer(const Options& o, std::ostream& out, std::ostream& err) {
    // Stop signals are blocked except inside ppoll, so none slips between check and wait;
    // every other call returns at once, so a stop is seen within one pass.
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
    // Paced replies are due to the microsecond: no timer slack on the waits.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);

    SystemClock clock;
    SimSession session(clock.now(), o.engine, o.faults);
    // The log opens as the panel's does, never waiting and never through another user's link;
    // where it cannot, the simulator serves without one.
    Fd logFile;
    if (!o.logFile.empty()) {
        std::string echt, grund;
        logFile.reset(protokollOeffnen(o.logFile, echt, grund));
        if (!logFile.valid()) {
            err << "vantiro-sim: Protokolldatei " << o.logFile
                << " kann nicht geöffnet werden: " << text::toUtf8(grund)
                << "; der Simulator läuft ohne Protokoll\n";
        }
    }
    if (const int logFd = logFile.get(); logFd >= 0) {
        session.log().setListener([logFd, &err, gemeldet = false](const LoggedCommand& c) mutable {
            const std::string zeile = formatLogLine(c) + '\n';
            const int fehler = allesSchreiben(
                logFd, reinterpret_cast<const unsigned char*>(zeile.data()), zeile.size());
            if (fehler != 0 && !gemeldet) {
                gemeldet = true;
                err << "vantiro-sim: Protokolldatei: Schreiben fehlgeschlagen ("
                    << text::toUtf8(ioFehlerText(fehler)) << ")\n";
            }
        });
    }

    Line line(o, session, clock, err);
    std::string where, error;
    if (!line.open(o, where, error)) {
        err << error << "\n";
        return 1;
    }
    out << where << std::endl;
    err << "LX200-Simulator bereit an " << where << " (Ende mit Strg+C)\n";

    while (!stopRequested) {
        line.lookForPtyClient();
        line.send();
        // The watch comes first: a client that has gone is dealt with before anything is read.
        pollfd fds[3];
        nfds_t n = 0;
        if (line.watch() >= 0) {
            fds[n++] = {line.watch(), POLLIN, 0};
        }
        if (line.client() >= 0) {
            fds[n++] = {line.client(), short(POLLIN | (line.hasOutput() ? POLLOUT : 0)), 0};
        }
        if (line.listener() >= 0) {
            fds[n++] = {line.listener(), POLLIN, 0};
        }
        auto wait = waitTime(session.nextDue(), clock.now(), line.lookout());
        int rc = ::ppoll(fds, n, wait ? &*wait : nullptr, &waitMask);
        if (rc < 0 && errno != EINTR) {
            err << systemError("poll") << "\n";
            return 1;
        }
        for (nfds_t k = 0; rc > 0 && k < n; ++k) {
            if (fds[k].revents == 0) {
                continue;
            }
            if (fds[k].fd == line.watch()) {
                line.lookForPtyClient();
            } else if (fds[k].fd == line.listener()) {
                line.accept();
            } else if (fds[k].fd == line.client()) {
                line.read(); // also notices a hang-up or an error
            }
        }
    }
    err << "LX200-Simulator beendet\n";
    return 0;
}

} // namespace vantiro::sim
