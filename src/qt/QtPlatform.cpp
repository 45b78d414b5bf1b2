#include "qt/QtPlatform.h"

#include "qt/QtText.h"
#include "toolkit/Form.h"

#include <QApplication>
#include <QDateTime>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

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

QtPlatform::QtPlatform() = default;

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
    return it == timers_.end() ? nullptr : it->second.get();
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
    const Box box{kind, boxCaption(), toQString(text)};
    if (boxPresenter) {
        boxPresenter(box);
        return;
    }
    QMessageBox dialog(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::Information,
                       box.caption, box.text, QMessageBox::Ok, boxParent());
    dialog.setTextFormat(Qt::PlainText);
    dialog.exec(); // a nested event loop: timers keep firing underneath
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
    std::optional<QString> answer;
    if (inputPresenter) {
        answer = inputPresenter(toQString(caption), toQString(prompt), toQString(value));
    } else {
        QInputDialog dialog(boxParent());
        dialog.setWindowTitle(toQString(caption));
        dialog.setLabelText(toQString(prompt));
        dialog.setTextValue(toQString(value));
        dialog.setOkButtonText("OK");
        dialog.setCancelButtonText("Abbrechen");
        if (dialog.exec() == QDialog::Accepted) {
            answer = dialog.textValue();
        }
    }
    if (!answer) {
        return std::nullopt;
    }
    return fromQString(*answer);
}

void QtPlatform::timerChanged(tk::Timer& timer) {
    auto& slot = timers_[&timer];
    if (!slot) {
        slot = std::make_unique<QTimer>();
        QObject::connect(slot.get(), &QTimer::timeout, [this, &timer] {
            tk::Timer* outer = firing_;
            firing_ = &timer;
            timer.fire();
            firing_ = outer;
        });
    }
    // start() restarts a running timer, so a new interval or a fresh enable begins a new period.
    // A period of 0 ms runs nothing, as in the model's headless twin.
    if (timer.enabled() && timer.interval() > 0) {
        slot->start(timer.interval());
    } else {
        slot->stop();
    }
}

void QtPlatform::timerRemoved(tk::Timer& timer) {
    const auto it = timers_.find(&timer);
    if (it == timers_.end()) {
        return;
    }
    it->second->stop();
    it->second->disconnect();
    if (firing_ == &timer) {
        // Going away inside its own tick: Qt deletes the QTimer once the tick has returned.
        it->second.release()->deleteLater();
    }
    timers_.erase(it);
}

void QtPlatform::quit() {
    QCoreApplication::quit();
}

} // namespace vantiro::qt
