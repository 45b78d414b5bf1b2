#include "qt/Colors.h"

#include "qt/FormWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QToolTip>
#include <algorithm>
#include <memory>
#include <optional>

namespace vantiro::qt {
namespace {

// The night look's steps of red, darkest first.
constexpr int kSurface = 0x2a;  // the background of notices (coloured forms)
constexpr int kDisabled = 0x58; // disabled texts
constexpr int kCaption = 0x98;  // captions, buttons, menus
constexpr int kField = 0xd8;    // display fields: what the telescope and the PC report
constexpr int kBright = 0xf0;   // selections and lit lamps

QColor red(int level) {
    return {level, 0, 0};
}

// Qt draws a text cursor by inverting what lies under it, which turns black into a bright cyan.
// In the night look every one-line edit (the input box's too) gets its cursor drawn over in red.
class CursorInRed : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every event of the program passes here: the cheap test first.
        if (event->type() != QEvent::Paint) {
            return false;
        }
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit == nullptr || !edit->hasFocus() || edit->isReadOnly()) {
            return false;
        }
        static_cast<QObject*>(edit)->event(event); // the edit paints itself first
        // The cursor's rectangle reaches 5 pixels to the left of the cursor line.
        const QRect around = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int width = std::max(1, edit->style()->pixelMetric(QStyle::PM_TextCursorWidth));
        QPainter p(edit);
        p.fillRect(QRect(around.left() + 5, around.top(), width, around.height()),
                   edit->palette().color(QPalette::Text));
        return true;
    }
};

bool night = false;
std::unique_ptr<CursorInRed> cursorInRed;
std::optional<QPalette> normalPalette;
std::optional<QPalette> normalToolTips;

bool isDark(tk::Color c) {
    return c.system == tk::SystemColor::WindowText ||
           (c.system == tk::SystemColor::None && 30 * c.r + 59 * c.g + 11 * c.b < 2000);
}

} // namespace

bool nightLook() {
    return night;
}

QColor nightColor(tk::Color c, ColorUse use) {
    if (use == ColorUse::Background) {
        switch (c.system) {
        case tk::SystemColor::ButtonFace:
            return red(0);
        case tk::SystemColor::Desktop:
            return red(0x14);
        case tk::SystemColor::WindowText:
        case tk::SystemColor::None:
            break;
        }
        return isDark(c) ? red(0) : red(kSurface);
    }
    // Text: black and the scheme's text are captions; every colour of a field is brighter.
    if (c.system == tk::SystemColor::ButtonFace) {
        return red(0);
    }
    return isDark(c) ? red(kCaption) : red(kField);
}

QColor toQColor(tk::Color c, ColorUse use) {
    if (night) {
        return nightColor(c, use);
    }
    switch (c.system) {
    case tk::SystemColor::ButtonFace:
        return QApplication::palette().color(QPalette::Active, QPalette::Window);
    case tk::SystemColor::WindowText:
        return QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    case tk::SystemColor::Desktop:
    case tk::SystemColor::None:
        break;
    }
    return {c.r, c.g, c.b};
}

QPalette nightPalette() {
    QPalette p;
    const auto set = [&p](QPalette::ColorRole role, int level, int disabled = -1) {
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(group, role, red(level));
        }
        p.setColor(QPalette::Disabled, role, red(disabled < 0 ? level : disabled));
    };
    set(QPalette::Window, 0);
    set(QPalette::WindowText, kCaption, kDisabled);
    set(QPalette::Base, 0x22); // edits, and the inside of check and radio indicators
    set(QPalette::AlternateBase, 0x16);
    set(QPalette::Text, kField, kDisabled);
    set(QPalette::PlaceholderText, kDisabled);
    set(QPalette::Button, 0x1a);
    set(QPalette::ButtonText, kCaption, kDisabled);
    set(QPalette::BrightText, kBright);
    set(QPalette::Light, 0x50);
    set(QPalette::Midlight, 0x38);
    set(QPalette::Mid, 0x48);
    set(QPalette::Dark, 0x24);
    set(QPalette::Shadow, 0x08);
    set(QPalette::Highlight, 0x60, 0x30);
    set(QPalette::HighlightedText, kBright, kDisabled);
    set(QPalette::ToolTipBase, 0x1c);
    set(QPalette::ToolTipText, kField);
    set(QPalette::Link, kField);
    set(QPalette::LinkVisited, kCaption);
    return p;
}

void setNightLook(bool on) {
    if (on == night) {
        return;
    }
    if (on) {
        normalPalette = QApplication::palette();
        normalToolTips = QToolTip::palette();
    }
    night = on;
    QApplication::setPalette(on ? nightPalette() : *normalPalette);
    if (on) {
        cursorInRed = std::make_unique<CursorInRed>();
        qApp->installEventFilter(cursorInRed.get());
    } else {
        cursorInRed.reset();
    }
    QToolTip::setPalette(on ? nightPalette() : *normalToolTips);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* form = dynamic_cast<FormWindow*>(w)) {
            form->refresh();
        }
    }
}

void toggleNightLook() {
    setNightLook(!night);
}

void addNightKey(QWidget* window) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_F9), window);
    QObject::connect(key, &QShortcut::activated, [] { toggleNightLook(); });
}

LampLook lampLook(tk::Color fill) {
    if (!night) {
        return {QColor(fill.r, fill.g, fill.b), Qt::black, false};
    }
    // Dark (off, or the dark phase of a blink): an empty ring. Red (the stop colour): a dim disc
    // with a bar. Any other colour (green, yellow: on, the lit phase): a bright disc.
    if (isDark(fill)) {
        return {red(0), red(kDisabled), false};
    }
    if (fill.r > 2 * fill.g && fill.r > 2 * fill.b) {
        return {red(0x40), red(kCaption), true};
    }
    return {red(fill.g >= 0xc0 ? kBright : kField), red(kField), false};
}

QPixmap nightArrow(bool left, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(red(kCaption));
    const qreal m = size / 4.0;
    const qreal tip = left ? m : size - m;
    const qreal back = left ? size - m : m;
    p.drawPolygon(QPolygonF({QPointF(tip, size / 2.0), QPointF(back, m), QPointF(back, size - m)}));
    return pixmap;
}

QPixmap nightBoxIcon(bool error, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(1.5, 1.5, size - 3, size - 3);
    p.setPen(QPen(red(kField), 2));
    p.setBrush(red(error ? 0x50 : 0x20));
    p.drawEllipse(disc);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(size * 6 / 10);
    p.setFont(font);
    p.setPen(red(kField));
    p.drawText(disc, Qt::AlignCenter, error ? "!" : "i");
    return pixmap;
}

} // namespace vantiro::qt
