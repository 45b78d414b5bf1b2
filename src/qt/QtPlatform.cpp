#include "qt/QtPlatform.h"

#include "qt/Colors.h"
#include "qt/FormWindow.h"
#include "qt/QtText.h"
#include "toolkit/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QIcon>
#include <QInputDialog>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>

namespace vantiro::qt {

tk::LocalDateTime toLocalDateTime(const QDateTime& t) {
    const QDate d = t.date();
    const QTime tm = t.time();
    tk::LocalDateTime out;
    out.year = d.year();
    out.month = d.month();
    out.day = d.day();
    out.hour = tm.hour();
    out.minute = tm.minute();
    out.second = tm.second();
    out.millisecond = tm.msec();
    out.dayOfWeek = d.dayOfWeek() % 7 + 1; // Qt counts 1 Monday .. 7 Sunday
    return out;
}

// The QTimer of one model timer. An interval a QTimer can hold runs as its period; a longer one
// as single waits towards `due`, each at most the longest wait.
struct QtPlatform::TimerSlot {
    QTimer qtimer;
    std::uint64_t generation = 0; // a new one for every start or stop: older queued ticks drop
    bool queued = false;          // a tick of this generation waits in the event queue
    bool chained = false;
    QDeadlineTimer due;
};

QtPlatform::QtPlatform() : context_(std::make_unique<QObject>()), longestWait_(INT_MAX) {}

QtPlatform::~QtPlatform() = default;

tk::LocalDateTime QtPlatform::now() {
    return toLocalDateTime(QDateTime::currentDateTime());
}

void QtPlatform::setMainForm(const tk::Form* form, QWidget* window) {
    mainForm_ = form;
    mainWindow_ = window;
}

const QTimer* QtPlatform::qtTimer(const tk::Timer& timer) const {
    const auto it = timers_.find(const_cast<tk::Timer*>(&timer));
    return it == timers_.end() ? nullptr : &it->second->qtimer;
}

void QtPlatform::setLongestWait(std::chrono::milliseconds wait) {
    longestWait_ =
        std::clamp(wait, std::chrono::milliseconds(1), std::chrono::milliseconds(INT_MAX));
}

QString QtPlatform::boxCaption() const {
    return mainForm_ ? toQString(mainForm_->caption()) : QApplication::applicationName();
}

QWidget* QtPlatform::boxParent() const {
    // Over the window the user works in, so that a dialog kept on top cannot hide the box.
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    return mainWindow_ && mainWindow_->isVisible() ? mainWindow_.data() : nullptr;
}

void QtPlatform::showBox(BoxKind kind, const std::string& text) {
    tk::Button::releaseAll(); // the box takes the mouse: a held button's press ends here
    const Box box{kind, boxCaption(), toQString(text)};
    if (boxPresenter) {
        boxPresenter(box);
        return;
    }
    makeMessageBox(box, boxParent())->exec(); // a nested event loop: timers keep firing underneath
}

namespace {

// The boxes' buttons carry text only, as the program's own buttons do: the icons some styles
// put on OK and Cancel are green and blue, the brightest things in the night look.
void dropButtonIcons(QWidget* dialog) {
    for (QDialogButtonBox* buttons : dialog->findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* b : buttons->buttons()) {
            b->setIcon(QIcon());
        }
    }
}

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(const QtPlatform::Box& box, QWidget* parent) {
    const bool error = box.kind == QtPlatform::BoxKind::Error;
    auto dialog =
        std::make_unique<QMessageBox>(error ? QMessageBox::Critical : QMessageBox::Information,
                                      box.caption, box.text, QMessageBox::Ok, parent);
    dialog->setTextFormat(Qt::PlainText);
    dropButtonIcons(dialog.get());
    addNightKey(dialog.get());
    if (nightLook()) { // the style's icons are white and blue
        const int size = dialog->style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        dialog->setIconPixmap(nightBoxIcon(error, size > 0 ? size : 32));
    }
    return dialog;
}

std::unique_ptr<QInputDialog> makeInputDialog(const QString& caption, const QString& prompt,
                                              const QString& value, QWidget* parent) {
    auto dialog = std::make_unique<QInputDialog>(parent);
    dialog->setWindowTitle(caption);
    dialog->setLabelText(prompt);
    dialog->setTextValue(value);
    dialog->setOkButtonText("OK");
    dialog->setCancelButtonText("Cancel");
    dropButtonIcons(dialog.get());
    addNightKey(dialog.get());
    return dialog;
}

void QtPlatform::showError(const std::string& text) {
    showBox(BoxKind::Error, text);
}

void QtPlatform::showInfo(const std::string& text) {
    showBox(BoxKind::Info, text);
}

std::optional<std::string> QtPlatform::inputBox(const std::string& caption,
                                                const std::string& prompt,
                                                const std::string& value) {
    tk::Button::releaseAll();
    std::optional<QString> answer;
    if (inputPresenter) {
        answer = inputPresenter(toQString(caption), toQString(prompt), toQString(value));
    } else {
        const auto dialog =
            makeInputDialog(toQString(caption), toQString(prompt), toQString(value), boxParent());
        if (dialog->exec() == QDialog::Accepted) {
            answer = dialog->textValue();
        }
    }
    if (!answer) {
        return std::nullopt;
    }
    return fromQString(*answer);
}

void QtPlatform::startSlot(TimerSlot& slot, const tk::Timer& timer) {
    const auto interval = std::chrono::milliseconds(timer.interval());
    slot.chained = interval > longestWait_;
    if (!slot.chained) {
        slot.qtimer.setSingleShot(false);
        slot.qtimer.start(interval);
        return;
    }
    slot.due = QDeadlineTimer(interval, Qt::PreciseTimer);
    slot.qtimer.setSingleShot(true);
    slot.qtimer.start(longestWait_);
}

void QtPlatform::timerChanged(tk::Timer& timer) {
    auto& slot = timers_[&timer];
    if (!slot) {
        slot = std::make_unique<TimerSlot>();
        slot->qtimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&slot->qtimer, &QTimer::timeout, context_.get(),
                         [this, t = &timer] { timedOut(t); });
    }
    slot->generation = ++lastGeneration_;
    slot->queued = false;
    // A new interval or a fresh enable begins a new period. A period of 0 ms runs nothing, as in
    // the model's headless twin.
    if (timer.enabled() && timer.interval() > 0) {
        startSlot(*slot, timer);
    } else {
        slot->qtimer.stop();
    }
}

void QtPlatform::timedOut(tk::Timer* timer) {
    const auto it = timers_.find(timer);
    if (it == timers_.end()) {
        return;
    }
    TimerSlot& slot = *it->second;
    if (slot.chained) {
        const auto left = std::chrono::milliseconds(slot.due.remainingTime());
        if (left.count() > 0) {
            slot.qtimer.start(std::min(left, longestWait_));
            return;
        }
        slot.due += static_cast<qint64>(timer->interval());
        slot.qtimer.start(std::clamp(std::chrono::milliseconds(slot.due.remainingTime()),
                                     std::chrono::milliseconds(0), longestWait_));
    }
    if (!slot.queued) {
        queueTick(timer, slot.generation);
    }
}

void QtPlatform::queueTick(tk::Timer* timer, std::uint64_t generation) {
    timers_.at(timer)->queued = true;
    QMetaObject::invokeMethod(
        context_.get(), [this, timer, generation] { runTick(timer, generation); },
        Qt::QueuedConnection);
}

void QtPlatform::runTick(tk::Timer* timer, std::uint64_t generation) {
    const auto it = timers_.find(timer);
    if (it == timers_.end() || it->second->generation != generation) {
        return; // removed, stopped or restarted since the timeout
    }
    if (paintingNow_ > 0) {
        waitingTicks_.emplace_back(timer, generation); // still queued; runs after showNow
        return;
    }
    it->second->queued = false;
    timer->fire(); // may remove the timer: nothing of its slot is used after this
}

void QtPlatform::timerRemoved(tk::Timer& timer) {
    // Queued ticks find no slot and drop; the QTimer is not inside its own signal here, since
    // handlers run from the event queue.
    timers_.erase(&timer);
}

void QtPlatform::showNow(tk::Form& form) {
    ++paintingNow_;
    form.show();
    FormWindow* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* f = dynamic_cast<FormWindow*>(w);
        if (f != nullptr && &f->model() == &form) {
            window = f;
        }
    }
    if (window != nullptr && window->isVisible()) {
        // The window system maps the window and reports it exposed; only then does a paint reach
        // the screen. Timers, sockets and user input wait meanwhile.
        constexpr auto kOnly = QEventLoop::ExcludeUserInputEvents |
                               QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
        const QDeadlineTimer limit(1000);
        while (!(window->windowHandle() && window->windowHandle()->isExposed()) &&
               !limit.hasExpired()) {
            QCoreApplication::processEvents(kOnly, 10);
        }
        window->repaint();
        QCoreApplication::processEvents(kOnly); // the painted picture goes out to the screen
    }
    if (--paintingNow_ == 0) {
        const auto waiting = std::move(waitingTicks_);
        waitingTicks_.clear();
        for (const auto& [timer, generation] : waiting) {
            const auto it = timers_.find(timer);
            if (it != timers_.end() && it->second->generation == generation) {
                queueTick(timer, generation);
            }
        }
    }
}

void QtPlatform::quit() {
    quitRequested_ = true;
    if (running_) {
        // Unlike QCoreApplication::quit(), which asks every window and gives up when one without
        // a close box refuses, exit() ends every running loop, the boxes' ones too.
        QCoreApplication::exit(0);
    }
}

int QtPlatform::exec() {
    if (quitRequested_) {
        return 0;
    }
    running_ = true;
    const int result = QApplication::exec();
    running_ = false;
    return result;
}

} // namespace vantiro::qt
