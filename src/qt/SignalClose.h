#pragma once
// SIGINT and SIGTERM (Ctrl+C in the terminal, a logout) as the close box of the main panel:
// the signal handler only writes a byte into a pipe; the event loop sees it and runs `close`,
// so the settings are written and the automatic stop runs as for the user's close.
// While it lives SIGXFSZ is ignored too: beyond a file-size limit (ulimit -f) the settings
// write fails with its error and its box instead of the signal ending the panel halfway.
// One instance at a time; the previous handlers come back when it goes.

#include <QSocketNotifier>
#include <csignal>
#include <functional>
#include <memory>

namespace vantiro::qt {

class SignalClose {
public:
    explicit SignalClose(std::function<void()> close);
    ~SignalClose();
    SignalClose(const SignalClose&) = delete;
    SignalClose& operator=(const SignalClose&) = delete;

private:
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> close_;
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
    struct sigaction oldXfsz_ {};
};

} // namespace vantiro::qt
