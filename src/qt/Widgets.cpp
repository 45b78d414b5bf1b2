/*
 * Turns Qt's mouse, key and window events into the std::function callbacks, each tested for being
 * set before it is called; what a press or step means is left to whoever set them. The push button
 * and the client area record what went down and judge the later release by that record, so press
 * and release have to be read as pairs. The lamp and the label only display: they keep the last
 * value given and do nothing when the same one comes again.
 */
#include "qt/Widgets.h"

#include "qt/Colors.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

namespace vantiro::qt {

FieldLabel::FieldLabel(QWidget* parent) : QLabel(parent) {
    // QLabel would otherwise guess the format, and a text that looks like HTML would be shown as
    // markup.
    setTextFormat(Qt::PlainText);
}

void FieldLabel::showText(const QString& text, int room) {
    if (text == full_ && room == room_) {
        return;
    }
    full_ = text;
    room_ = room;
    layOut();
}

// Works from full_, never from the shortened text on show, so a larger room or a narrower font
// brings characters back.
void FieldLabel::layOut() {
    // The text comes back as it is where it fits.
    const QString shown = QFontMetrics(font()).elidedText(full_, Qt::ElideMiddle, room_);
    const bool fits = shown == full_;
    if (text() != shown) {
        setText(shown);
    }
    const QString tip = fits ? QString() : full_;
    if (toolTip() != tip) {
        setToolTip(tip);
    }
}

void FieldLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        layOut(); // another font needs another shortening
    }
}

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {}

void ShapeWidget::setFill(tk::Color c) {
    if (c != fill_) {
        fill_ = c;
        update();
    }
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LampLook look = lampLook(fill_);
    p.setPen(QPen(look.ring, 1));
    p.setBrush(look.fill);
    // One pixel under the shorter side, then half a pixel in at each edge, keeps the outline
    // inside the widget: 20 by 16 gives d = 15 and a disc from x = 3 to 17.
    const int d = std::min(width(), height()) - 1;
    const QRectF disc =
        QRectF((width() - d) / 2.0, (height() - d) / 2.0, d, d).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawEllipse(disc);
    if (look.bar) {
        const qreal inset = disc.width() / 4;
        p.setPen(QPen(look.ring, 2));
        p.drawLine(QPointF(disc.left() + inset, disc.center().y()),
                   QPointF(disc.right() - inset, disc.center().y()));
    }
}

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {
    // The mouse handlers do not call QPushButton's, so a mouse click does not arrive here as well
    // and run onClick twice.
    connect(this, &QPushButton::clicked, this, [this] { // the keyboard's click
        if (onClick) {
            onClick();
        }
    });
}

void PushButton::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (held_ != Qt::NoButton) {
        return;
    }
    // Set before onPress runs, so a dropHold() called from that handler finds the hold and ends
    // it.
    held_ = event->button();
    setDown(true);
    if (onPress) {
        onPress();
    }
}

void PushButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (held_ == Qt::NoButton || event->button() != held_) {
        return;
    }
    const bool click = held_ == Qt::LeftButton && hitButton(event->position().toPoint());
    // Cleared before the handlers run: if onClick makes the window lose its activation, endHold()
    // finds no hold, and onRelease runs once, below.
    held_ = Qt::NoButton;
    setDown(false);
    if (click && onClick) {
        onClick();
    }
    if (onRelease) {
        onRelease();
    }
}

void PushButton::mouseMoveEvent(QMouseEvent* event) {
    event->accept(); // leaving and coming back neither releases nor presses
}

bool PushButton::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        endHold();
        break;
    default:
        break;
    }
    return QPushButton::event(event);
}

void PushButton::endHold() {
    if (held_ == Qt::NoButton) {
        return;
    }
    dropHold();
    if (onRelease) {
        onRelease();
    }
}

void PushButton::dropHold() {
    held_ = Qt::NoButton;
    setDown(false);
}

void ComboEdit::keyPressEvent(QKeyEvent* event) {
    const bool ends = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A count and not a flag, because the two handlers can nest: if Enter moves the focus away, it
    // goes 1, 2, 1, 0 and finishing() holds until the outer one returns.
    finishing_ += ends ? 1 : 0;
    QLineEdit::keyPressEvent(event);
    finishing_ -= ends ? 1 : 0;
}

void ComboEdit::focusOutEvent(QFocusEvent* event) {
    ++finishing_;
    QLineEdit::focusOutEvent(event);
    --finishing_;
}

UpDownWidget::UpDownWidget(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, [this] {
        if (onStep) {
            onStep(+1);
        }
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        if (onStep) {
            onStep(-1);
        }
    });
}

void UpDownWidget::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 21 gives 10 and 11.
    down_->setGeometry(0, half, width(), height() - half);
}

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

// Labels let clicks through to here, as a user clicking on a box's text expects.
void ClientArea::mousePressEvent(QMouseEvent* event) {
    // Another mouse button pressed meanwhile clears this, so left down, right down, left up is no
    // click.
    pressed_ = event->button() == Qt::LeftButton;
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && onClick) {
        onClick();
    }
}

} // namespace vantiro::qt
