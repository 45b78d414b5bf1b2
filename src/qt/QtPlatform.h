#pragma once
// The platform services on Qt: the local clock from QDateTime, boxes on QMessageBox and
// QInputDialog, one QTimer per model timer, painting a form at once, and the end of the event
// loop. Needs a QApplication; install it with tk::setPlatform before any form is created.
//
// Ticks: Qt does not deliver a timer again while its slot runs, so a tick whose handler opened a
// box would stop its own timer until the box closes. Each timeout therefore only queues the tick,
// and the handler runs from the event queue, with the QTimer free again: ticks go on under a box,
// whoever opened it. A tick still queued is not queued twice (a blocked thread gets one tick,
// not a burst), and a timer stopped or restarted drops its queued tick.

#include "toolkit/Platform.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QInputDialog;
class QMessageBox;
class QObject;
class QTimer;

namespace vantiro::tk {
class Form;
}

namespace vantiro::qt {

class QtPlatform : public tk::Platform {
public:
    enum class BoxKind { Error, Info };
    struct Box {
        BoxKind kind;
        QString caption;
        QString text;
    };
    // Replace the modal dialogs, so that tests never block on one. Unset: real dialogs.
    using BoxPresenter = std::function<void(const Box&)>;
    using InputPresenter = std::function<std::optional<QString>(
        const QString& caption, const QString& prompt, const QString& value)>;

    QtPlatform();
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    tk::LocalDateTime now() override;
    void showError(const std::string& text) override;
    void showInfo(const std::string& text) override;
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& value) override;
    void timerChanged(tk::Timer& timer) override;
    void timerRemoved(tk::Timer& timer) override;
    // Shows the form's window and paints it, handling only window-system events: no tick, no
    // user input and no socket notice runs meanwhile (they wait until the caller returns).
    void showNow(tk::Form& form) override;
    // Ends the event loop of exec() at once, nested ones (open boxes) included; no window is
    // asked. Before exec() runs it only records the wish, and exec() then returns at once.
    void quit() override;

    // Runs the program's event loop until quit(); its result is the program's exit code.
    int exec();
    // True once the main form has closed: the program is ending, and a window's close is then
    // no user's close.
    bool quitRequested() const { return quitRequested_; }

    // The boxes carry the main form's caption and sit over its window.
    void setMainForm(const tk::Form* form, QWidget* window);
    // The QTimer that runs a model timer; nullptr for a timer not (or no longer) known.
    const QTimer* qtTimer(const tk::Timer& timer) const;
    // The longest single wait of a QTimer (at most what its int milliseconds hold); a longer
    // interval is waited for as a chain of such waits. For tests.
    void setLongestWait(std::chrono::milliseconds wait);

    BoxPresenter boxPresenter;
    InputPresenter inputPresenter;

private:
    struct TimerSlot;
    void showBox(BoxKind kind, const std::string& text);
    QString boxCaption() const;
    QWidget* boxParent() const;
    void startSlot(TimerSlot& slot, const tk::Timer& timer);
    void timedOut(tk::Timer* timer);
    void queueTick(tk::Timer* timer, std::uint64_t generation);
    void runTick(tk::Timer* timer, std::uint64_t generation);

    const tk::Form* mainForm_ = nullptr;
    QPointer<QWidget> mainWindow_;
    std::unique_ptr<QObject> context_; // receiver of the queued ticks
    std::map<tk::Timer*, std::unique_ptr<TimerSlot>> timers_;
    std::uint64_t lastGeneration_ = 0;
    std::chrono::milliseconds longestWait_;
    int paintingNow_ = 0; // showNow is running: queued ticks wait
    std::vector<std::pair<tk::Timer*, std::uint64_t>> waitingTicks_;
    bool running_ = false;
    bool quitRequested_ = false;
};

// The boxes as the platform shows them, in the current look.
std::unique_ptr<QMessageBox> makeMessageBox(const QtPlatform::Box& box, QWidget* parent);
std::unique_ptr<QInputDialog> makeInputDialog(const QString& caption, const QString& prompt,
                                              const QString& value, QWidget* parent);

// Local date and time of a QDateTime in the model's terms (weekday 1 Sunday .. 7 Saturday).
tk::LocalDateTime toLocalDateTime(const class QDateTime& t);

} // namespace vantiro::qt
