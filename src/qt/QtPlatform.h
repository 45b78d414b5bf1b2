#pragma once
// The platform services on Qt: the local clock from QDateTime, boxes on QMessageBox and
// QInputDialog, one QTimer per model timer, and the end of the event loop.
// Needs a QApplication; install it with tk::setPlatform before any form is created.

#include "toolkit/Platform.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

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
    void quit() override;

    // The boxes carry the main form's caption and sit over its window.
    void setMainForm(const tk::Form* form, QWidget* window);
    // The QTimer that runs a model timer; nullptr for a timer not (or no longer) known.
    const QTimer* qtTimer(const tk::Timer& timer) const;

    BoxPresenter boxPresenter;
    InputPresenter inputPresenter;

private:
    void showBox(BoxKind kind, const std::string& text);
    QString boxCaption() const;
    QWidget* boxParent() const;

    const tk::Form* mainForm_ = nullptr;
    QPointer<QWidget> mainWindow_;
    std::map<tk::Timer*, std::unique_ptr<QTimer>> timers_;
    tk::Timer* firing_ = nullptr; // the timer whose tick runs now
};

// Local date and time of a QDateTime in the model's terms (weekday 1 Sunday .. 7 Saturday).
tk::LocalDateTime toLocalDateTime(const class QDateTime& t);

} // namespace vantiro::qt
