/*
 * Gives the program one access point to the current platform, and wraps handlers and boxes with
 * bookkeeping. dispatch() turns an exception into an error box, and ticks running under that box
 * may dispatch again, so handlerMarks works as a stack of suspended handlers. The marks and the
 * box count are shared global state without locking, which relies on everything running on the one
 * program thread.
 */
#include "toolkit/Platform.h"

#include "text/Cp1252.h"
#include "toolkit/Form.h"
#include "toolkit/Headless.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace vantiro::tk {
namespace {

Platform* current = nullptr;
int openErrorBoxCount = 0;
// One entry per handler inside dispatch(), innermost last: whether it is marked.
std::vector<bool> handlerMarks;
void (*errorBoxWatcher)(const std::string&) = nullptr;
void (*infoBoxWatcher)(const std::string&) = nullptr;

Platform& fallback() {
    // Built on first use, so a timer created before setPlatform() still finds a platform to report
    // to.
    static HeadlessPlatform p;
    return p;
}

} // namespace

Platform& platform() {
    return current ? *current : fallback();
}

void setPlatform(Platform* p) {
    // The pointer is only borrowed, so the platform must outlive its use here; nullptr brings back
    // the fallback.
    current = p;
}

void Platform::showNow(Form& form) {
    form.show();
}

bool dispatch(const std::function<void()>& handler) {
    // The whole handler, the error box it may end in included.
    struct Running {
        // Declared outside the try block, so the entry survives into the catch clauses and a mark
        // still holds while the error box is open.
        Running() { handlerMarks.push_back(false); }
        ~Running() { handlerMarks.pop_back(); }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running;
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        showErrorBox(e.what());
    } catch (...) {
        showErrorBox(text::cp("Unbekannter Fehler"));
    }
    return false;
}

void setErrorBoxWatcher(void (*watcher)(const std::string& text)) {
    errorBoxWatcher = watcher;
}

void setInfoBoxWatcher(void (*watcher)(const std::string& text)) {
    infoBoxWatcher = watcher;
}

void showInfoBox(const std::string& text) {
    if (infoBoxWatcher != nullptr) {
        infoBoxWatcher(text);
    }
    platform().showInfo(text);
}

void showErrorBox(const std::string& text) {
    // The watcher runs before the count goes up, so openErrorBoxes() does not yet include this box
    // there.
    if (errorBoxWatcher != nullptr) {
        errorBoxWatcher(text);
    }
    // The platform's box is modal: it returns once the user has confirmed it (or throws).
    struct Counted {
        Counted() { ++openErrorBoxCount; }
        // Done in a destructor so that the count also falls when showError throws.
        ~Counted() { --openErrorBoxCount; }
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) = delete;
    } counted;
    platform().showError(text);
}

void markHandler() {
    if (!handlerMarks.empty()) {
        handlerMarks.back() = true;
    }
}

void unmarkHandler() {
    if (!handlerMarks.empty()) {
        handlerMarks.back() = false;
    }
}

bool markedHandlerRunning() {
    // Searches the whole stack, since a marked handler may be suspended under a box while an
    // unmarked tick is innermost.
    return std::find(handlerMarks.begin(), handlerMarks.end(), true) != handlerMarks.end();
}

int openErrorBoxes() {
    return openErrorBoxCount;
}

void showInputErrorBox(const std::string& text) {
    // Goes straight to the platform, so the error box watcher is not told either.
    platform().showError(text);
}

int weekday(int year, int month, int day) {
    // Sakamoto's method: 0 is Sunday.
    static constexpr int kOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the previous year, so that a leap day affects only the dates
    // after it.
    if (month < 3) {
        year -= 1;
    }
    const int w = (year + year / 4 - year / 100 + year / 400 + kOffset[(month - 1) % 12] + day) % 7;
    // Shifts 0 for Sunday to 1. For 2001-06-21 the sum is 2510, w is 4 and the result 5, a
    // Thursday.
    return (w + 7) % 7 + 1;
}

} // namespace vantiro::tk
