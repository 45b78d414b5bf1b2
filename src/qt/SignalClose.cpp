/*
 * Carries a signal to the event loop through a pipe: onSignal() writes to the descriptor in
 * writeEnd, and the notifier empties the pipe before it runs close_. Pipe and notifier stand
 * before the handlers are installed, and the destructor restores the old handlers before it takes
 * them down.
 */
#include "qt/SignalClose.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace vantiro::qt {
namespace {

int writeEnd = -1;

void onSignal(int) {
    // Only what is safe in a signal handler: one write; a full pipe already holds a notice.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(writeEnd, &byte, 1);
    // The interrupted code may be about to read errno, which write() can change.
    errno = saved;
}

} // namespace

SignalClose::SignalClose(std::function<void()> close) : close_(std::move(close)) {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error("pipe2 failed");
    }
    writeEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        char buffer[64];
        // Emptied fully, so three bytes waiting together give one close; O_NONBLOCK makes the last
        // read() return instead of hanging.
        while (::read(pipe_[0], buffer, sizeof buffer) > 0) {
        }
        if (close_) {
            close_();
        }
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &oldInt_);
    ::sigaction(SIGTERM, &action, &oldTerm_);
    struct sigaction ignorieren {};
    ignorieren.sa_handler = SIG_IGN;
    sigemptyset(&ignorieren.sa_mask);
    ::sigaction(SIGXFSZ, &ignorieren, &oldXfsz_);
}

SignalClose::~SignalClose() {
    ::sigaction(SIGINT, &oldInt_, nullptr);
    ::sigaction(SIGTERM, &oldTerm_, nullptr);
    ::sigaction(SIGXFSZ, &oldXfsz_, nullptr);
    notifier_.reset();
    writeEnd = -1;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

} // namespace vantiro::qt
