#pragma once
// What every door of the shared link has in common on the Qt side: the one sink of the doors'
// lines (the protocol log, every line; stderr at most one a second, with a count of the rest),
// the fold for refusals in a connect storm, and the warning when a door opens beyond this
// machine. Lives on the program thread.

#include "qt/QtTcpPort.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace vantiro::qt {

// At most one line of a kind (a refusal, a line on stderr) in this time; the rest are counted.
inline constexpr std::chrono::milliseconds kRuhezeit{1000};

// Lets one event through per kRuhezeit and counts the others.
class Drossel {
public:
    // Whether this event is to be told; when it is, `uebrige` the events held back since.
    bool durchlassen(long long& uebrige);
    // Events held back and not yet told once kRuhezeit has passed (0: none or not yet).
    long long nachzuholen();

private:
    std::chrono::steady_clock::time_point letzte_{};
    long long zurueck_ = 0;
};

// The doors' lines: each to `bericht` (the protocol log), and to stderr throttled.
class Meldestelle {
public:
    using Bericht = std::function<void(std::string_view zeile)>;
    explicit Meldestelle(Bericht bericht) : bericht_(std::move(bericht)) {}
    void operator()(std::string_view zeile);
    // The count of lines not echoed, once the quiet time has passed (call it every so often).
    void nachholen();

private:
    Bericht bericht_;
    Drossel echo_;
};

// The address reaches beyond this machine: anyone on that network can move the telescope.
bool jenseitsLoopback(const TcpAddress& adresse);
// The warning for such an address (German, UTF-8), naming the option ("--share").
std::string netzWarnung(std::string_view option, const TcpAddress& adresse);

} // namespace vantiro::qt
