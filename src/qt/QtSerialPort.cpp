#include "qt/QtSerialPort.h"

#include <QDeadlineTimer>
#include <QSerialPortInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace vantiro::qt {
namespace {

using namespace std::chrono_literals;

// Qt keeps only its own error kind; when errno no longer tells the system's reason, the kind
// stands for the nearest one.
int errnoOf(QSerialPort::SerialPortError error, int savedErrno) {
    if (savedErrno != 0) {
        return savedErrno;
    }
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return ENOENT;
    case QSerialPort::PermissionError:
        return EACCES;
    case QSerialPort::OpenError:
        return EBUSY;
    case QSerialPort::NotOpenError:
        return EBADF;
    case QSerialPort::UnsupportedOperationError:
        return ENOTSUP;
    case QSerialPort::TimeoutError:
        return ETIMEDOUT;
    default:
        return EIO;
    }
}

PortError portError(const char* what, int code) {
    char text[96];
    std::snprintf(text, sizeof text, "%s (win error code: %d)", what, code);
    return PortError(text);
}

constexpr const char* kOpenFailed = "Unable to open com port";
constexpr const char* kWriteFailed = "WriteFile function failed";
constexpr const char* kReadFailed = "ReadFile function failed";
constexpr const char* kPurgeFailed = "PurgeComm function failed";

// Where the name leads: a port of the machine's list, or (Linux) a full device path.
QString locationOf(const std::string& name) {
    const QString wanted = QString::fromStdString(name);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (info.portName() == wanted) {
            return info.systemLocation();
        }
    }
#ifdef Q_OS_LINUX
    if (wanted.startsWith('/')) {
        return wanted;
    }
#endif
    return {};
}

} // namespace

QtSerialPort::QtSerialPort() : port_(std::make_unique<QSerialPort>()) {}

QtSerialPort::~QtSerialPort() {
    close();
}

std::chrono::milliseconds QtSerialPort::writeTimeout(std::size_t characters) {
    return std::chrono::milliseconds(1000 + 100 * static_cast<long long>(characters));
}

void QtSerialPort::fail(const char* what, int savedErrno) {
    const int code = errnoOf(port_->error(), savedErrno);
    port_->clearError();
    throw portError(what, code);
}

void QtSerialPort::portGone(const char* what, int savedErrno) {
    // A hang-up can leave reading switched off for good: release the port, so that the next
    // connect opens it afresh.
    const int code = errnoOf(port_->error(), savedErrno);
    gone_ = true;
    port_->close();
    port_->clearError();
    throw portError(what, code);
}

void QtSerialPort::failOrGone(const char* what, int savedErrno) {
    bool hungUp = port_->error() == QSerialPort::ResourceError;
#ifdef Q_OS_UNIX
    pollfd p{static_cast<int>(port_->handle()), POLLOUT, 0};
    hungUp = hungUp || (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0);
#endif
    if (hungUp) {
        portGone(what, savedErrno);
    }
    fail(what, savedErrno);
}

void QtSerialPort::open(const std::string& name) {
    if (port_->isOpen()) {
        return;
    }
    const QString location = locationOf(name);
    if (location.isEmpty()) {
        throw portError(kOpenFailed, ENOENT);
    }
    port_->setPortName(location);
    port_->setBaudRate(QSerialPort::Baud9600);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    // What Qt reads for us while an event loop runs (under a modal box) stays bounded; beyond
    // it the bytes wait in the system, whose buffer is bounded too.
    port_->setReadBufferSize(qint64(kEingangsgrenze));
    errno = 0;
    if (!port_->open(QIODevice::ReadWrite)) {
        int code = errno;
        // Qt refuses a port whose lock file another program holds as a permission error and
        // leaves the errno of its look at the lock file: that port is busy, not missing.
        if (port_->error() == QSerialPort::PermissionError && code != EACCES && code != EPERM) {
            code = EBUSY;
        }
        fail(kOpenFailed, code);
    }
    gone_ = false;
    // A pseudo-terminal has no modem lines: setting them fails there, and that is no error.
    port_->setDataTerminalReady(true);
    port_->setRequestToSend(false);
    port_->clearError();
    // Bytes that came before the open would otherwise be read as the first reply.
    port_->clear(QSerialPort::AllDirections);
    port_->clearError();
    arrived_.clear();
    next_ = 0;
    expected_ = 0;
    minimum_ = ::tcgetattr(static_cast<int>(port_->handle()), &settings_) == 0
                   ? std::max<std::size_t>(settings_.c_cc[VMIN], 1)
                   : 0;
    if (minimum_ != 1) {
        setMinimum(1);
    }
}

bool QtSerialPort::setMinimum(std::size_t bytes) {
    if (minimum_ == 0) {
        return false;
    }
    // At most what the count holds; the rest of a longer reply is waited for afterwards.
    bytes = std::clamp<std::size_t>(bytes, 1, 255);
    if (bytes == minimum_) {
        return true;
    }
    // With no inter-byte timer the system reports input ready only once the count is there.
    settings_.c_cc[VMIN] = static_cast<cc_t>(bytes);
    settings_.c_cc[VTIME] = 0;
    if (::tcsetattr(static_cast<int>(port_->handle()), TCSANOW, &settings_) != 0) {
        minimum_ = 0;
        return false;
    }
    minimum_ = bytes;
    return true;
}

namespace {

void sleepUntil(std::chrono::steady_clock::time_point when) {
    const auto since = when.time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    const timespec t{static_cast<std::time_t>(seconds.count()),
                     static_cast<long>(std::chrono::nanoseconds(since - seconds).count())};
    // steady_clock is the system's monotonic clock.
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

} // namespace

char QtSerialPort::take() {
    if (expected_ > 0) {
        --expected_;
    }
    return arrived_[next_++];
}

void QtSerialPort::close() {
    arrived_.clear();
    next_ = 0;
    expected_ = 0;
    minimum_ = 0;
    if (port_->isOpen()) {
        port_->close();
    }
    port_->clearError();
}

bool QtSerialPort::isOpen() const {
    return port_->isOpen();
}

void QtSerialPort::purge() {
    if (!port_->isOpen()) {
        throw portError(kPurgeFailed, EBADF);
    }
    arrived_.clear();
    next_ = 0;
    expected_ = 0;
    // Only what came in is discarded. Every write has completed when it returns (what missed
    // its time-out was dropped then), so nothing of ours waits unsent; the system's output queue
    // holds only bytes on their way, and flushing it would lose a command just written
    // ("#:W1#" right before the next exchange's purge), on a pseudo-terminal and at 9600 baud.
    errno = 0;
    if (!port_->clear(QSerialPort::Input)) {
        failOrGone(kPurgeFailed, errno);
    }
}

std::string QtSerialPort::purgeAndReport() {
    if (!port_->isOpen()) {
        throw portError(kPurgeFailed, EBADF);
    }
    std::string dropped = arrived_.substr(next_);
    dropped += port_->read(qint64(kEingangsgrenze)).toStdString();
    if (dropped.size() < kEingangsgrenze) {
        // What the system holds: read (without waiting) only to tell it, the clear drops it.
        const int fd = static_cast<int>(port_->handle());
        char chunk[kEingangsgrenze];
        const ssize_t n = ::read(fd, chunk, kEingangsgrenze - dropped.size());
        if (n > 0) {
            dropped.append(chunk, static_cast<std::size_t>(n));
        }
    }
    purge();
    return dropped;
}

std::size_t QtSerialPort::write(std::string_view bytes) {
    if (!port_->isOpen()) {
        throw portError(kWriteFailed, EBADF);
    }
    if (bytes.empty()) {
        return 0;
    }
    expected_ = 0; // what comes next answers this command
    lastWrite_ = std::chrono::steady_clock::now();
    lastWriteBytes_ = bytes.size();
    // Straight to the system, as the reads: Qt's write buffer is never used, so nothing of ours
    // waits there. What the system does not take within the time-out is never sent, so it cannot
    // arrive later inside another command.
    const int fd = static_cast<int>(port_->handle());
    const auto end = std::chrono::steady_clock::now() + writeTimeout(bytes.size());
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno != EAGAIN) {
            failOrGone(kWriteFailed, errno);
        }
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left <= 0ms) {
            break;
        }
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) > 0 &&
            (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            failOrGone(kWriteFailed, EIO);
        }
    }
    return sent;
}

std::optional<char> QtSerialPort::readByte(std::chrono::milliseconds timeout) {
    if (!port_->isOpen()) {
        throw portError(kReadFailed, EBADF);
    }
    if (next_ < arrived_.size()) {
        return take();
    }
    arrived_.clear();
    next_ = 0;
    // What Qt took in (inside a write's wait, or an event loop under a box) came first.
    if (port_->bytesAvailable() > 0) {
        arrived_ = port_->read(qint64(kEingangsgrenze)).toStdString();
        return take();
    }
    // Then straight from the system: one wait and one read take all that has arrived, without
    // Qt's machinery for every byte.
    using Clock = std::chrono::steady_clock;
    const int fd = static_cast<int>(port_->handle());
    const auto end = Clock::now() + std::max(timeout, 0ms);
    // A reply that has not begun by the time it could have been whole: wait for its first byte,
    // then for the rest.
    bool late = false;
    while (true) {
        const auto now = Clock::now();
        const std::size_t want = late ? 1 : std::max<std::size_t>(expected_, 1);
        auto wakeBy = end;
        if (want > 1 && setMinimum(want)) {
            // The earliest the whole reply can be there: the line carries the command, then the
            // reply (or, read in parts, the rest of it from now).
            const auto chars = [](std::size_t n) {
                return std::chrono::duration_cast<Clock::duration>(kCharacterTime *
                                                                   static_cast<long long>(n));
            };
            const auto whole =
                std::max(lastWrite_ + chars(lastWriteBytes_ + want), now + chars(want));
            wakeBy = std::min(end, whole + std::chrono::duration_cast<Clock::duration>(kPatience));
            // Asleep until then, not waiting on the line: the system would wake the wait for each
            // byte that comes only to find the count not yet reached.
            sleepUntil(std::min(whole, end));
        } else {
            setMinimum(1);
        }
        const auto left = std::max(Clock::duration::zero(), wakeBy - Clock::now());
        const auto seconds = std::chrono::floor<std::chrono::seconds>(left);
        const timespec wait{static_cast<std::time_t>(seconds.count()),
                            static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
        pollfd p{fd, POLLIN, 0};
        const int ready = ::ppoll(&p, 1, &wait, nullptr);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(kReadFailed, errno);
        }
        if (ready == 0) {
            int waiting = 0;
            if (::ioctl(fd, FIONREAD, &waiting) != 0 || waiting <= 0) {
                if (Clock::now() >= end) {
                    return std::nullopt;
                }
                late = wakeBy < end; // the reply has not begun: wait for its first byte
                continue;
            }
            // Part of it came, or a shorter reply than awaited: take what is there.
        } else if ((p.revents & POLLIN) == 0) {
            portGone(kReadFailed, EIO); // POLLHUP, POLLERR or POLLNVAL without data
        }
        char chunk[kEingangsgrenze];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            arrived_.assign(chunk, static_cast<std::size_t>(n));
            return take();
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        }
        portGone(kReadFailed, n < 0 ? errno : EIO); // a hang-up: EIO, or the end of input
    }
}

std::vector<std::string> QtSerialPort::portNames() const {
    std::vector<std::string> names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        names.push_back(info.portName().toStdString());
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace vantiro::qt
