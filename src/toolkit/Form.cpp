/*
 * Holds the state of windows, menu items and timers and passes changes on: forms and menu items
 * through notify(), timers through the platform, which schedules their ticks. Handlers run through
 * dispatch(), so an exception escaping one becomes an error box. Menu items and timers enter
 * themselves in the list of their form or parent item as plain pointers.
 */
#include "toolkit/Form.h"

#include "toolkit/Platform.h"

#include <algorithm>

namespace vantiro::tk {

Form::Form(std::string name, std::string caption, int clientWidth, int clientHeight)
    : Container(*this), name_(std::move(name)), caption_(std::move(caption)),
      clientWidth_(clientWidth), clientHeight_(clientHeight) {}

// Like the other plain setters of the form, this notifies even when the value is unchanged; show()
// and hide() do so only on a real change.
void Form::setCaption(std::string c) {
    caption_ = std::move(c);
    notify();
}

void Form::setBorder(Border b) {
    border_ = b;
    notify();
}

void Form::setCloseBox(bool c) {
    closeBox_ = c;
    notify();
}

void Form::setMinimizeBox(bool m) {
    minimizeBox_ = m;
    notify();
}

void Form::setStayOnTop(bool s) {
    stayOnTop_ = s;
    notify();
}

void Form::setBackground(Color c) {
    background_ = c;
    notify();
}

void Form::setFont(Font f) {
    font_ = std::move(f);
    notify();
}

void Form::show() {
    if (!visible_) {
        visible_ = true;
        notify();
    }
}

void Form::showNow() {
    platform().showNow(*this);
}

void Form::hide() {
    if (visible_) {
        visible_ = false;
        notify();
        // visible_ is already false here, so an onMouseUp run by this release sees the form as
        // hidden.
        Button::releaseOn(*this);
    }
}

void Form::close() {
    // No onClose counts as success. Dispatching an empty function would throw bad_function_call,
    // and the form would stay open.
    const bool done = onClose ? dispatch(onClose) : true;
    if (!done) {
        return;
    }
    hide();
    if (mainForm_) {
        platform().quit();
    }
}

void Form::click() {
    if (onClick) {
        dispatch(onClick);
    }
}

MenuItem::MenuItem(Form& form, std::string name, std::string caption)
    : name_(std::move(name)), caption_(std::move(caption)) {
    form.menu_.push_back(this);
}

MenuItem::MenuItem(MenuItem& parent, std::string name, std::string caption)
    : name_(std::move(name)), caption_(std::move(caption)), parent_(&parent) {
    parent.items_.push_back(this);
}

void MenuItem::setEnabled(bool e) {
    if (e != enabled_) {
        enabled_ = e;
        notify();
    }
}

bool MenuItem::effectiveEnabled() const {
    // Walks up to the top-level item, so an enabled entry under a disabled menu yields false while
    // its own enabled_ stays true.
    for (const MenuItem* m = this; m != nullptr; m = m->parent_) {
        if (!m->enabled_) {
            return false;
        }
    }
    return true;
}

void MenuItem::click() {
    if (effectiveEnabled() && !isSeparator() && onClick) {
        dispatch(onClick);
    }
}

Timer::Timer(Form& form, std::string name, Interval intervalMs, bool enabled)
    : name_(std::move(name)), intervalMs_(intervalMs), enabled_(enabled) {
    form.timers_.push_back(this);
    // Must follow the initialised fields: the headless platform reads enabled() and interval() in
    // this call.
    platform().timerChanged(*this);
}

Timer::~Timer() {
    platform().timerRemoved(*this);
}

void Timer::setInterval(Interval ms) {
    // Setting the same interval again leaves the running period alone instead of starting it anew.
    if (ms != intervalMs_) {
        intervalMs_ = ms;
        platform().timerChanged(*this);
    }
}

void Timer::setEnabled(bool e) {
    if (e != enabled_) {
        enabled_ = e;
        platform().timerChanged(*this);
    }
}

void Timer::fire() {
    if (enabled_ && onTimer) {
        dispatch(onTimer);
    }
}

} // namespace vantiro::tk
