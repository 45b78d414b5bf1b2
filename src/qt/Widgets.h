#pragma once
// Small widgets of our own where Qt has no direct counterpart of a model control.

#include "toolkit/Types.h"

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
