#pragma once
// The services the program gets from its platform: the local clock, modal boxes, timer delivery,
// painting a form at once, and the end of the event loop. The Qt front end and the headless test
// platform implement it.

#include <functional>
#include <optional>
#include <string>

namespace vantiro::tk {

class Form;
class Timer;

struct LocalDateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 7; // 1 Sunday .. 7 Saturday
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual LocalDateTime now() = 0;
    // Modal boxes with a single "OK"; texts are CP1252. Timers keep firing while they are open,
    // the timer whose tick opened the box included. Opening a box ends every button hold
    // (Button::releaseAll) before the box appears.
    virtual void showError(const std::string& text) = 0;
    virtual void showInfo(const std::string& text) = 0;
    // A modal one-line input box with "OK" and "Cancel"; nullopt when the user cancels.
    virtual std::optional<std::string>
    inputBox(const std::string& caption, const std::string& prompt, const std::string& value) = 0;
    // A timer was created, enabled, disabled or given a new interval; or it is going away.
    virtual void timerChanged(Timer& timer) = 0;
    virtual void timerRemoved(Timer& timer) = 0;
    // Shows the form and paints it before returning, without running any handler (no tick, no
    // user input): the caller then blocks the thread. Form::showNow calls it.
    virtual void showNow(Form& form);
    // The main form has closed: the event loop ends, unconditionally, whatever other forms are
    // open; no form is asked. Nothing of the program runs after the current handler returns.
    virtual void quit() = 0;
};

// The platform in use. Until one is installed, a headless platform with a fixed clock serves.
Platform& platform();
void setPlatform(Platform* p);

// Runs one event handler. An exception escaping it is shown in an error box with its text and
// ends that handler; the result tells whether the handler ran to its end.
bool dispatch(const std::function<void()>& handler);
// Marks the innermost handler running now (none: nothing happens) as one amid a sequence of steps
// that nothing else may come between, until it ends, a box it shows and the ticks under that box
// included; unmarkHandler() takes the mark back once its sequence is complete.
void markHandler();
void unmarkHandler();
// Whether a marked handler is running now, also one suspended under a box.
bool markedHandlerRunning();

// Shows a modal error box and counts it as open until its "OK"; the dispatcher shows its error
// reports through it too. Timer ticks run while it waits, and openErrorBoxes() lets such a tick
// see that a failure has been reported already, so that it need not stack another box on top.
void showErrorBox(const std::string& text);
// Told the text of every box showErrorBox shows, before it shows it (the protocol log); nullptr:
// nobody.
void setErrorBoxWatcher(void (*watcher)(const std::string& text));
// Shows a modal information box (the platform's showInfo), told first to the watcher of
// setInfoBoxWatcher (the protocol log; nullptr: nobody).
void showInfoBox(const std::string& text);
void setInfoBoxWatcher(void (*watcher)(const std::string& text));
// Error boxes shown by showErrorBox (or the dispatcher) that are open right now.
int openErrorBoxes();
// Shows a dialog's refusal of what the user typed, in a modal error box. It is not counted by
// openErrorBoxes(): it reports no failure of the link, so a tick running under it still reports
// its own.
void showInputErrorBox(const std::string& text);

// Weekday (1 Sunday .. 7 Saturday) of a date of the Gregorian calendar.
int weekday(int year, int month, int day);

} // namespace vantiro::tk
