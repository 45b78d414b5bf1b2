#include "qt/ControlViews.h"

#include "qt/Colors.h"
#include "qt/Fonts.h"
#include "qt/QtText.h"
#include "qt/Widgets.h"
#include "toolkit/Form.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextCharFormat>
#include <QToolButton>
#include <algorithm>

namespace vantiro::qt {
namespace {

// The palette role that colours a control's text.
QPalette::ColorRole textRole(tk::Kind kind) {
    switch (kind) {
    case tk::Kind::Edit:
    case tk::Kind::ComboBox:
        return QPalette::Text;
    case tk::Kind::Button:
        return QPalette::ButtonText;
    default:
        return QPalette::WindowText;
    }
}

// Position, visibility, enabled state, font and text colour: the same for every control.
void syncCommon(const tk::Control& m, QWidget* w) {
    const QFont font = toQFont(m.font());
    if (w->font() != font) {
        w->setFont(font);
    }
    if (m.kind() != tk::Kind::Shape) {
        const QPalette::ColorRole role = textRole(m.kind());
        const QColor color = toQColor(m.color());
        if (w->palette().color(QPalette::Active, role) != color) {
            // Disabled controls keep the style's grey.
            QPalette p = w->palette();
            p.setColor(QPalette::Active, role, color);
            p.setColor(QPalette::Inactive, role, color);
            w->setPalette(p);
        }
    }
    QRect r(m.bounds().left, m.bounds().top, m.bounds().width, m.bounds().height);
    if (m.kind() == tk::Kind::Label) {
        // Labels size themselves to their text, so no caption is ever cut off.
        r.setSize(r.size().expandedTo(w->sizeHint()));
    }
    if (w->geometry() != r) {
        w->setGeometry(r);
    }
    // The widget's own state: a disabled group makes its children look disabled too.
    if (w->testAttribute(Qt::WA_ForceDisabled) == m.enabled()) {
        w->setEnabled(m.enabled());
    }
    if (w->isHidden() == m.visible()) {
        w->setVisible(m.visible());
    }
}

template <typename W> void setTextOf(W* w, const QString& t) {
    if (w->text() != t) {
        w->setText(t);
    }
}

// Runs `sync` now and whenever the model changes.
void mirror(tk::Control& m, Subscriptions& subs, const std::function<void()>& sync) {
    sync();
    subs.push_back(std::make_unique<Subscription>(m, sync));
}

// How far a label may reach to the right of its own left edge: to the inside of its group's
// frame, or to the form's edge.
int roomFor(const tk::Control& m) {
    constexpr int kGroupInset = 3; // the frame and a little air
    const auto* group = dynamic_cast<const tk::GroupBox*>(&m.parent());
    const int right = group ? group->bounds().width - kGroupInset : m.form().clientWidth();
    return std::max(m.bounds().width, right - m.bounds().left);
}

QWidget* buildLabel(tk::Control& m, QWidget* parent, Subscriptions& subs) {
    auto* w = new FieldLabel(parent);
    mirror(m, subs, [&m, w] {
        const QFont font = toQFont(m.font());
        if (w->font() != font) {
            w->setFont(font); // first, so that the text is measured in it
        }
        w->showText(toQString(m.text()), roomFor(m));
        syncCommon(m, w);
    });
    return w;
}

void syncEdit(const tk::Edit& m, QLineEdit* w) {
    const QString t = toQString(m.text());
    // The limit holds back the user's typing only; a longer text from the program stays whole.
    const int limit = m.maxLength() > 0 ? std::max<int>(m.maxLength(), t.size()) : 32767;
    if (w->maxLength() != limit) {
        w->setMaxLength(limit);
    }
    if (w->text() != t) {
        const QSignalBlocker block(w);
        const int cursor = w->cursorPosition();
        w->setText(t);
        if (w->hasFocus()) { // the user types on where he was
            w->setCursorPosition(std::min<int>(cursor, t.size()));
        }
    }
    syncCommon(m, w);
}

QWidget* buildEdit(tk::Edit& m, QWidget* parent, Subscriptions& subs) {
    auto* w = new QLineEdit(parent);
    w->setFrame(true);
    mirror(m, subs, [&m, w] { syncEdit(m, w); });
    QObject::connect(w, &QLineEdit::textEdited, w, [&m, w](const QString& s) {
        fromUser([&] { m.setText(fromQString(s)); });
        syncEdit(m, w); // shows "?" for what CP1252 cannot hold
    });
    return w;
}

QWidget* buildButton(tk::Button& m, QWidget* parent, Subscriptions& subs) {
    auto* w = new PushButton(parent);
    w->setAutoDefault(false);
    mirror(m, subs, [&m, w] {
        setTextOf(w, toQString(m.text()));
        syncCommon(m, w);
        if (w->holding() && !m.held()) {
            w->dropHold(); // the model ended the hold: a box opened, the button went off
        }
    });
    w->onPress = [&m] { fromUser([&] { m.press(); }); };
    w->onRelease = [&m] { fromUser([&] { m.release(); }); };
    w->onClick = [&m] { fromUser([&] { m.click(); }); };
    return w;
}

// Check boxes and radio buttons: the model owns the state (and the exclusivity of radio
// buttons), so Qt's own toggling is overwritten with the model's state after every click.
template <typename M, typename W>
QWidget* buildCheckable(M& m, QWidget* parent, Subscriptions& subs) {
    auto* w = new W(parent);
    w->setAutoExclusive(false);
    const auto sync = [&m, w] {
        setTextOf(w, toQString(m.text()));
        if (w->isChecked() != m.checked()) {
            const QSignalBlocker block(w);
            w->setChecked(m.checked());
        }
        syncCommon(m, w);
    };
    mirror(m, subs, sync);
    QObject::connect(w, &W::clicked, w, [&m, sync] {
        fromUser([&] { m.click(); });
        sync();
    });
    return w;
}

void syncCombo(const tk::ComboBox& m, QComboBox* w) {
    const QSignalBlocker block(w);
    QStringList items;
    for (const std::string& item : m.items()) {
        items.append(toQString(item));
    }
    bool same = w->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i) {
        same = w->itemText(i) == items[i];
    }
    if (!same) {
        w->clear();
        w->addItems(items);
    }
    const auto& hints = m.itemHints();
    for (int i = 0; i < items.size(); ++i) {
        const QString hint = i < static_cast<int>(hints.size())
                                 ? toQString(hints[static_cast<std::size_t>(i)])
                                 : QString();
        if (w->itemData(i, Qt::ToolTipRole).toString() != hint) {
            w->setItemData(i, hint.isEmpty() ? QVariant() : QVariant(hint), Qt::ToolTipRole);
        }
    }
    if (w->currentIndex() != m.itemIndex()) {
        w->setCurrentIndex(m.itemIndex());
    }
    // The empty list says so in the box; the box's tool tip is its entry's, or that text.
    const QString empty = items.isEmpty() ? toQString(m.emptyText()) : QString();
    if (!w->isEditable() && w->placeholderText() != empty) {
        w->setPlaceholderText(empty);
    }
    const QString tip =
        w->currentIndex() >= 0 ? w->itemData(w->currentIndex(), Qt::ToolTipRole).toString() : empty;
    if (w->toolTip() != tip) {
        w->setToolTip(tip);
    }
    if (w->isEditable() && w->currentText() != toQString(m.text())) {
        QLineEdit* edit = w->lineEdit();
        const int cursor = edit->cursorPosition();
        w->setEditText(toQString(m.text()));
        if (edit->hasFocus()) { // the user types on where he was
            edit->setCursorPosition(std::min<int>(cursor, edit->text().size()));
        }
    }
    syncCommon(m, w);
}

QWidget* buildCombo(tk::ComboBox& m, QWidget* parent, Subscriptions& subs) {
    auto* w = new QComboBox(parent);
    ComboEdit* edit = nullptr;
    if (m.style() == tk::ComboBox::Style::DropDown) {
        w->setEditable(true);
        edit = new ComboEdit(w);
        w->setLineEdit(edit);
        w->setCompleter(nullptr); // typed text stays as typed: no entry is completed or chosen
    }
    w->setInsertPolicy(QComboBox::NoInsert);
    mirror(m, subs, [&m, w] { syncCombo(m, w); });
    QObject::connect(w, &QComboBox::activated, w, [&m, w, edit](int index) {
        // Enter or leaving the edit makes Qt choose the entry that reads like the typed text;
        // typed text chooses nothing, so the model's state is shown again instead.
        if (edit == nullptr || !edit->finishing()) {
            fromUser([&] { m.select(index); });
        }
        syncCombo(m, w);
    });
    if (edit != nullptr) {
        QObject::connect(edit, &QLineEdit::textEdited, w, [&m, w](const QString& s) {
            fromUser([&] { m.type(fromQString(s)); });
            syncCombo(m, w);
        });
    }
    return w;
}

// The frame runs through the middle of the caption, so the whole height inside the frame is
// room for the controls, as their positions assume.
// The frame's colour is written out, so that a change of the look gives another sheet.
QString groupStyle(const QFont& font, const QColor& frame) {
    const int half = QFontMetrics(font).height() / 2;
    return QString("QGroupBox { border: 1px solid %2; border-radius: 2px;"
                   " margin-top: %1px; padding: 0px; }"
                   "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                   " left: 7px; top: 0px; padding: 0px; }")
        .arg(half)
        .arg(frame.name());
}

QWidget* buildGroup(tk::GroupBox& m, QWidget* parent, Subscriptions& subs) {
    auto* w = new QGroupBox(parent);
    mirror(m, subs, [&m, w] {
        if (w->title() != toQString(m.text())) {
            w->setTitle(toQString(m.text()));
        }
        syncCommon(m, w);
        const QString style =
            groupStyle(w->font(), QApplication::palette().color(QPalette::Active, QPalette::Mid));
        if (w->styleSheet() != style) {
            w->setStyleSheet(style);
        }
    });
    buildControls(m, w, subs);
    return w;
}

QWidget* buildShape(tk::Control& m, QWidget* parent, Subscriptions& subs) {
    auto* w = new ShapeWidget(parent);
    mirror(m, subs, [&m, w] {
        w->setFill(m.color());
        syncCommon(m, w);
    });
    return w;
}

void syncCalendar(const tk::MonthCalendar& m, QCalendarWidget* w) {
    const tk::MonthCalendar::Date d = m.date();
    const QDate date(d.year, d.month, d.day);
    if (date.isValid() && w->selectedDate() != date) {
        const QSignalBlocker block(w);
        w->setSelectedDate(date);
    }
    // The month arrows: the style's are green.
    const bool night = nightLook();
    if (w->property("nightArrows").toBool() != night) {
        w->setProperty("nightArrows", night);
        for (const bool left : {true, false}) {
            auto* b = w->findChild<QToolButton*>(left ? "qt_calendar_prevmonth"
                                                      : "qt_calendar_nextmonth");
            if (b != nullptr) {
                const int size = b->iconSize().height();
                b->setIcon(night ? QIcon(nightArrow(left, size > 0 ? size : 16))
                                 : w->style()->standardIcon(left ? QStyle::SP_ArrowLeft
                                                                 : QStyle::SP_ArrowRight));
            }
        }
    }
    // Weekends in red, as calendars show them; in the night look, the red of the fields.
    const QColor weekend = toQColor(tk::kRed);
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
        if (w->weekdayTextFormat(day).foreground().color() != weekend) {
            QTextCharFormat format = w->weekdayTextFormat(day);
            format.setForeground(weekend);
            w->setWeekdayTextFormat(day, format);
        }
    }
    syncCommon(m, w);
}

QWidget* buildCalendar(tk::MonthCalendar& m, QWidget* parent, Subscriptions& subs) {
    auto* w = new QCalendarWidget(parent);
    w->setLocale(QLocale(QLocale::German, QLocale::Germany)); // sets Monday first: so before
    w->setFirstDayOfWeek(Qt::Sunday);
    w->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    w->setMinimumSize(0, 0);
    mirror(m, subs, [&m, w] { syncCalendar(m, w); });
    // Moving with the keys changes the date quietly; a click on a day is the model's pick.
    QObject::connect(w, &QCalendarWidget::selectionChanged, w, [&m, w] {
        const QDate d = w->selectedDate();
        fromUser([&] { m.setDate({d.year(), d.month(), d.day()}); });
    });
    // The month arrows take the chosen day along into the month shown, as a month calendar does.
    QObject::connect(w, &QCalendarWidget::currentPageChanged, w, [w](int year, int month) {
        const QDate d = w->selectedDate();
        if (d.year() != year || d.month() != month) {
            w->setSelectedDate(
                QDate(year, month, std::min(d.day(), QDate(year, month, 1).daysInMonth())));
        }
    });
    QObject::connect(w, &QCalendarWidget::clicked, w, [&m, w](QDate d) {
        fromUser([&] { m.pick({d.year(), d.month(), d.day()}); });
        syncCalendar(m, w);
    });
    return w;
}

QWidget* buildUpDown(tk::UpDown& m, QWidget* parent, Subscriptions& subs) {
    auto* w = new UpDownWidget(parent);
    mirror(m, subs, [&m, w] { syncCommon(m, w); });
    w->onStep = [&m](int delta) { fromUser([&] { m.step(delta); }); };
    return w;
}

QWidget* build(tk::Control& c, QWidget* parent, Subscriptions& subs) {
    switch (c.kind()) {
    case tk::Kind::Label:
        return buildLabel(c, parent, subs);
    case tk::Kind::Edit:
        return buildEdit(static_cast<tk::Edit&>(c), parent, subs);
    case tk::Kind::Button:
        return buildButton(static_cast<tk::Button&>(c), parent, subs);
    case tk::Kind::CheckBox:
        return buildCheckable<tk::CheckBox, QCheckBox>(static_cast<tk::CheckBox&>(c), parent, subs);
    case tk::Kind::RadioButton:
        return buildCheckable<tk::RadioButton, QRadioButton>(static_cast<tk::RadioButton&>(c),
                                                             parent, subs);
    case tk::Kind::ComboBox:
        return buildCombo(static_cast<tk::ComboBox&>(c), parent, subs);
    case tk::Kind::GroupBox:
        return buildGroup(static_cast<tk::GroupBox&>(c), parent, subs);
    case tk::Kind::Shape:
        return buildShape(c, parent, subs);
    case tk::Kind::Calendar:
        return buildCalendar(static_cast<tk::MonthCalendar&>(c), parent, subs);
    case tk::Kind::UpDown:
        return buildUpDown(static_cast<tk::UpDown&>(c), parent, subs);
    }
    return nullptr;
}

} // namespace

void buildControls(tk::Container& container, QWidget* parent, Subscriptions& subscriptions) {
    for (tk::Control* c : container.children()) {
        if (QWidget* w = build(*c, parent, subscriptions)) {
            w->setObjectName(QString::fromStdString(c->name()));
        }
    }
}

} // namespace vantiro::qt
