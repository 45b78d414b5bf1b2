#pragma once
// Small widgets of our own where Qt has no direct counterpart of a model control.

#include "toolkit/Types.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

class QToolButton;

namespace vantiro::qt {

// A round lamp: a circle filled with the model colour, black outline.
class ShapeWidget : public QWidget {
public:
    explicit ShapeWidget(QWidget* parent);
    void setFill(tk::Color c);
    tk::Color fill() const { return fill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    tk::Color fill_;
};

// A display field or caption. Its text shows whole where it fits in the room given, and
// otherwise shortened in the middle ("…") with the whole text as its tool tip. Showing the text
// it already shows changes nothing, so a field the tick refreshes with the same text is not
// repainted.
class FieldLabel : public QLabel {
public:
    explicit FieldLabel(QWidget* parent);
    // `room`: the most pixels the text may take.
    void showText(const QString& text, int room);
    const QString& fullText() const { return full_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void layOut();

    QString full_;
    int room_ = -1;
};

// A push button with the model's press and hold. A click is the left mouse button let go over
// the button, or the keyboard (Space). Any mouse button pressed on it starts a hold, which ends
// when that mouse button is let go, wherever the pointer is; the pointer leaving the button and
// coming back changes nothing; a second mouse button during the hold does nothing. The window
// losing the focus ends the hold, as a release (onRelease) does; the keyboard never holds.
class PushButton : public QPushButton {
public:
    explicit PushButton(QWidget* parent);
    std::function<void()> onPress;
    std::function<void()> onRelease;
    std::function<void()> onClick;
    // The model ended the hold itself (a box, a disabling): forget it without a release.
    void dropHold();
    bool holding() const { return held_ != Qt::NoButton; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void endHold();
    Qt::MouseButton held_ = Qt::NoButton;
};

// The edit of an editable combo box. QComboBox takes the typed text, when the editing ends
// (Enter, the focus leaving), for a choice of the entry that reads the same; finishing() tells
// such a choice from the user's own.
class ComboEdit : public QLineEdit {
public:
    explicit ComboEdit(QWidget* parent) : QLineEdit(parent) {}
    bool finishing() const { return finishing_ > 0; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int finishing_ = 0;
};

// The two arrows of an up-down spinner; the number lives in the edit beside it.
class UpDownWidget : public QWidget {
public:
    explicit UpDownWidget(QWidget* parent);
    std::function<void(int delta)> onStep;
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};

// The client area of a form: its background colour, and a click on the background itself.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget* parent);
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace vantiro::qt
