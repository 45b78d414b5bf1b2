#pragma once
// The platform of the tests: a settable clock that runs with virtual time, timers fired in due
// order as virtual time advances, boxes recorded instead of shown, and scripted answers for the
// input box. While a box is "open", a set stretch of virtual time may pass so that ticks run
// underneath it, as they do under a real modal box (the ticks of the timer whose handler opened
// it included). As on Qt, a box ends every button hold before it opens, and once the main form
// has closed (quit) no timer fires any more.

#include "toolkit/Platform.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vantiro::tk {

class HeadlessPlatform : public Platform {
public:
    struct Box {
        enum class Kind { Error, Info, Input } kind;
        std::string text; // the message, or the prompt of an input box
        std::string caption;
        friend bool operator==(const Box&, const Box&) = default;
    };

    HeadlessPlatform();

    // Clock: the local time now; it moves on with advance().
    void setClock(int year, int month, int day, int hour, int minute, int second, int ms = 0);
    LocalDateTime now() override;

    // Moves virtual time on, firing every enabled timer whenever its period is due, in order of
    // due time (ties in order of creation).
    void advance(std::chrono::milliseconds span);
    std::int64_t elapsedMs() const { return nowMs_; }

    void showError(const std::string& text) override;
    void showInfo(const std::string& text) override;
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& value) override;
    void timerChanged(Timer& timer) override;
    void timerRemoved(Timer& timer) override;
    void showNow(Form& form) override;
    void quit() override { quitRequested = true; }

    std::vector<Box> boxes;                              // every box shown, in order
    std::vector<std::string> shownNow;                   // the forms showNow painted, by name
    std::deque<std::optional<std::string>> inputAnswers; // next answers; none left: Cancel
    std::chrono::milliseconds timeInBox{0};              // virtual time that passes in each box
    bool quitRequested = false;

private:
    void boxOpen();
    void boxWait();
    struct Due {
        std::int64_t at;
        std::uint64_t order;
    };
    std::map<Timer*, Due> due_;
    std::uint64_t nextOrder_ = 0;
    std::int64_t nowMs_ = 0;
    std::int64_t clockBaseMs_ = 0; // local time at nowMs_ == 0, ms since 0001-01-01
    int boxDepth_ = 0;
};

} // namespace vantiro::tk
