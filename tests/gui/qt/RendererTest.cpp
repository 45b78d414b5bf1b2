// The renderer mirrors a form's controls both ways: what the program sets shows in the widgets;
// what the user does reaches the model and runs its handlers exactly once.

#include "TestForms.h"
#include "qt/Fonts.h"
#include "qt/Widgets.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <stdexcept>
#include <string>

namespace vantiro::qt::testing {
namespace {

// Reads the Active colour group, so the result does not depend on whether the test window has the
// focus or the widget is enabled.
QColor textColour(const QWidget* w, QPalette::ColorRole role) {
    return w->palette().color(QPalette::Active, role);
}

// Types text as key events; QTest::keyClicks takes only ASCII.
void type(QWidget* w, const QString& text) {
    // Each QChar goes out as its own press and release. The key is Key_unknown, so the widget has
    // to take the character from the event's text. sendEvent delivers at once, so the handlers
    // have run by the time this returns.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

using Renderer = RenderedForm;

// Nothing is changed before these checks, so they see what building the window alone carried over
// from the form.
TEST_F(Renderer, WidgetsCarryTheControlsNamesAndInitialState) {
    EXPECT_EQ(find<QLabel>("WertLabel")->text(), QString::fromUtf8("+00° 00' 00\""));
    EXPECT_EQ(find<QGroupBox>("LinksGroupBox")->title(), " Links ");
    EXPECT_EQ(find<QLineEdit>("NameEdit")->text(), "abc");
    EXPECT_EQ(find<QLineEdit>("NameEdit")->maxLength(), 5);
    EXPECT_EQ(find<QPushButton>("GotoButton")->text(), "GoTo");
    EXPECT_TRUE(find<QRadioButton>("LangsamRadioButton")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("SchnellRadioButton")->isChecked());
    // The edit is created without a text; the "3" comes from the up-down control bound to it,
    // which starts at position 3.
    EXPECT_EQ(find<QLineEdit>("ZahlEdit")->text(), "3");
    EXPECT_EQ(find<QComboBox>("TagComboBox")->count(), 3);
    EXPECT_EQ(find<QComboBox>("TagComboBox")->currentIndex(), -1);
    EXPECT_EQ(find<QCalendarWidget>("Kalender")->firstDayOfWeek(), Qt::Sunday);
    // Positions are relative to the parent: the group, or the client area.
    EXPECT_EQ(find<QLineEdit>("NameEdit")->geometry(), QRect(8, 40, 80, 21));
    EXPECT_EQ(find<QLineEdit>("NameEdit")->parentWidget()->objectName(), "LinksGroupBox");
    EXPECT_EQ(find<QComboBox>("TagComboBox")->geometry(), QRect(170, 8, 140, 21));
}

TEST_F(Renderer, ProgramChangesShowInTheWidgets) {
    // The model holds CP1252 text and the widgets hold Unicode. Values therefore go in through
    // cp() and are compared through fromUtf8, so a missing conversion would show at the degree
    // sign or the umlaut.
    form.value.setText(cp("+53° 35' 59\""));
    form.value.setColor(tk::kRed);
    form.name.setText(cp("Höhe"));
    form.name.setColor(tk::kGreen);
    form.go.setText("Stop");
    form.leftGroup.setText(" Rechts ");
    form.go.setBounds({10, 70, 70, 25});
    EXPECT_EQ(find<QLabel>("WertLabel")->text(), QString::fromUtf8("+53° 35' 59\""));
    EXPECT_EQ(textColour(find<QLabel>("WertLabel"), QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(find<QLineEdit>("NameEdit")->text(), QString::fromUtf8("Höhe"));
    EXPECT_EQ(textColour(find<QLineEdit>("NameEdit"), QPalette::Text), QColor(0, 128, 0));
    EXPECT_EQ(find<QPushButton>("GotoButton")->text(), "Stop");
    EXPECT_EQ(find<QGroupBox>("LinksGroupBox")->title(), " Rechts ");
    EXPECT_EQ(find<QPushButton>("GotoButton")->geometry(), QRect(10, 70, 70, 25));
}

TEST_F(Renderer, EnabledAndVisibleFollowTheModelForEveryKind) {
    std::vector<tk::Control*> all;
    for (tk::Control* c : form.children()) {
        all.push_back(c);
    }
    // The group's children are added separately, so controls one level down are tested as well as
    // those placed directly on the form.
    for (tk::Control* c : form.leftGroup.children()) {
        all.push_back(c);
    }
    for (tk::Control* c : all) {
        auto* w = find<QWidget>(c->name().c_str());
        ASSERT_NE(w, nullptr);
        // Each state is put back before the next check. A group left disabled or hidden would pass
        // that on to its child widgets and make their checks fail later in the loop.
        c->setEnabled(false);
        EXPECT_FALSE(w->isEnabled()) << c->name();
        c->setEnabled(true);
        EXPECT_TRUE(w->isEnabled()) << c->name();
        c->setVisible(false);
        EXPECT_FALSE(w->isVisible()) << c->name();
        c->setVisible(true);
        EXPECT_TRUE(w->isVisible()) << c->name();
    }
}

TEST_F(Renderer, AControlDisabledInsideADisabledGroupStaysDisabledWhenTheGroupReturns) {
    auto* edit = find<QLineEdit>("NameEdit");
    form.leftGroup.setEnabled(false);
    // The widget already reads as disabled through its parent here. A sync that compared only
    // isEnabled() would see no difference and skip the edit's own flag, and the edit would then
    // wake up together with the group.
    form.name.setEnabled(false); // while the group is off
    form.leftGroup.setEnabled(true);
    EXPECT_FALSE(edit->isEnabled());
    form.name.setEnabled(true);
    EXPECT_TRUE(edit->isEnabled());
    form.leftGroup.setEnabled(false);
    EXPECT_FALSE(edit->isEnabled()); // as the group says
    form.name.setText("neu");        // a sync while the group is off changes nothing
    form.leftGroup.setEnabled(true);
    EXPECT_TRUE(edit->isEnabled());
}

TEST_F(Renderer, FontsFollowTheModelWithStandInsForMissingFamilies) {
    struct Case {
        const char* family;
        int pixelSize;
        bool bold;
        QFont::StyleHint kind;
    };
    const Case cases[] = {
        {"MS Sans Serif", 11, false, QFont::SansSerif},
        {"Times New Roman", 13, true, QFont::Serif},
        {"Times New Roman", 13, false, QFont::Serif},
        {"DejaVu Sans", 12, false, QFont::SansSerif},
    };
    for (const Case& c : cases) {
        form.value.setFont({c.family, c.pixelSize, c.bold});
        // QFontInfo tells which font was really matched, while the QFont itself would only repeat
        // the request.
        const QFontInfo shown(find<QLabel>("WertLabel")->font());
        const QString wanted = resolveFamily(c.family);
        SCOPED_TRACE(c.family);
        EXPECT_EQ(shown.pixelSize(), c.pixelSize);
        EXPECT_EQ(shown.bold(), c.bold);
        if (!wanted.isEmpty()) {
            EXPECT_EQ(shown.family(), wanted);
        }
        const bool serifWanted = c.kind == QFont::Serif;
        EXPECT_EQ(wanted.contains("Serif") || wanted.contains("Roman"), serifWanted)
            << wanted.toStdString();
    }
}

TEST_F(Renderer, TypingReachesTheModelAsCp1252) {
    int changes = 0;
    form.count.onChange = [&] { ++changes; };
    auto* edit = find<QLineEdit>("ZahlEdit");
    edit->clear(); // the program's own clear, not the user's: the model keeps "3"
    EXPECT_EQ(form.count.text(), "3");
    type(edit, QString::fromUtf8("Zä€ł"));
    EXPECT_EQ(form.count.text(), "Z\xE4\x80?"); // ł has no place in CP1252
    // The replacement is written back, so the field shows the "?" that the model stores and not
    // the character that was typed.
    EXPECT_EQ(edit->text(), QString::fromUtf8("Zä€?"));
    // Four typed characters give four changes. Neither the clear() above nor writing back the "?"
    // adds one.
    EXPECT_EQ(changes, 4);
}

TEST_F(Renderer, MaxLengthLimitsTypingButNotTheProgram) {
    auto* edit = find<QLineEdit>("NameEdit");
    // The field holds "abc" and its limit is 5, so "d" and "e" fit and "fgh" is refused.
    QTest::keyClicks(edit, "defgh");
    EXPECT_EQ(form.name.text(), "abcde");
    // QLineEdit cuts text passed to setText at its maximum length, so the renderer has to get
    // these 12 characters past the limit of 5. The limit must still hold for the key typed
    // afterwards.
    form.name.setText("viel zu lang");
    EXPECT_EQ(edit->text(), "viel zu lang");
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(form.name.text(), "viel zu lang");
}

// A press-and-hold button (N, S, O, W, focus): any mouse button presses and releases; the
// release comes where the button is let go; the pointer's leaving and coming back send nothing;
// the keyboard only clicks; a press that ends otherwise is released once.
TEST_F(Renderer, ButtonsPressAndReleaseWithTheMouseAloneAndExactlyOnce) {
    // Handlers append one letter each, so a comparison checks the order as well as the number of
    // calls: "d" for down, "c" for click, "u" for up.
    std::string log;
    form.go.onClick = [&] { log += 'c'; };
    form.go.onMouseDown = [&] { log += 'd'; };
    form.go.onMouseUp = [&] { log += 'u'; };
    auto* button = find<QPushButton>("GotoButton");
    // Lies 40 pixels beyond the right and bottom edges, so moves and releases there are clearly
    // off the button.
    const QPoint outside(button->width() + 40, button->height() + 40);
    const QPoint inside = button->rect().center();
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* log;
    };
    // A completed left click gives "dcu": the click handler runs between down and up. The right
    // and middle buttons give "du", because they press and release without clicking. The steps
    // share one button and run in this order.
    const Step steps[] = {
        {"left click", [&] { QTest::mouseClick(button, Qt::LeftButton); }, "dcu"},
        {"right button",
         [&] {
             QTest::mousePress(button, Qt::RightButton);
             QTest::mouseRelease(button, Qt::RightButton);
         },
         "du"},
        {"middle button", [&] { QTest::mouseClick(button, Qt::MiddleButton); }, "du"},
        {"out and back in while held, let go outside",
         [&] {
             // Qt raises and sinks a held button as the pointer leaves and returns. Handlers tied
             // to those changes would log extra pairs here instead of the single "du".
             QTest::mousePress(button, Qt::LeftButton, {}, inside);
             QTest::mouseMove(button, outside);
             QTest::mouseMove(button, inside);
             QTest::mouseMove(button, outside);
             QTest::mouseRelease(button, Qt::LeftButton, {}, outside);
         },
         "du"},
        {"second mouse button during the hold",
         [&] {
             // The hold belongs to the first mouse button. Pressing and releasing the right one in
             // between must neither start a second hold nor end the first, so the log stays that
             // of a plain left click.
             QTest::mousePress(button, Qt::LeftButton);
             QTest::mousePress(button, Qt::RightButton);
             QTest::mouseRelease(button, Qt::RightButton);
             QTest::mouseRelease(button, Qt::LeftButton);
         },
         "dcu"},
        {"keyboard",
         [&] {
             button->setFocus();
             QTest::keyClick(button, Qt::Key_Space);
         },
         "c"},
        {"window loses the focus while held",
         [&] {
             QTest::mousePress(button, Qt::RightButton);
             // The event is sent straight to the button, so the step does not depend on a window
             // manager. The "u" comes from the deactivation, and the real release that follows
             // must not add another.
             QEvent deactivate(QEvent::WindowDeactivate);
             QApplication::sendEvent(button, &deactivate);
             QTest::mouseRelease(button, Qt::RightButton);
         },
         "du"},
        {"a box opens while held",
         [&] {
             QTest::mousePress(button, Qt::LeftButton);
             // The fixture records the box instead of showing it, so the call returns at once and
             // the late release still reaches the button. By then the hold is over, which is why
             // no click is logged.
             platform.showError("Kommunikationsfehler");
             QTest::mouseRelease(button, Qt::LeftButton);
         },
         "du"},
        {"disabled while held",
         [&] {
             QTest::mousePress(button, Qt::LeftButton);
             // Disabling ends the hold with its "u"; the release that follows adds neither a
             // second one nor a click. The button is enabled again for the steps after this.
             form.go.setEnabled(false);
             QTest::mouseRelease(button, Qt::LeftButton);
             form.go.setEnabled(true);
         },
         "du"},
        {"disabled",
         [&] {
             form.go.setEnabled(false);
             QTest::mouseClick(button, Qt::LeftButton);
             form.go.setEnabled(true);
         },
         ""},
    };
    for (const Step& s : steps) {
        log.clear();
        s.act();
        EXPECT_EQ(log, s.log) << s.what;
        // Model and widget must both be back at rest after each step, otherwise a stuck hold would
        // spill into the next one.
        EXPECT_FALSE(form.go.held()) << s.what;
        EXPECT_FALSE(button->isDown()) << s.what;
    }
}

TEST_F(Renderer, CheckBoxRunsItsHandlerOnceForEveryChange) {
    int runs = 0;
    form.track.onClick = [&] { ++runs; };
    auto* box = find<QCheckBox>("FolgenCheckBox");
    form.track.setChecked(true); // the program's change runs the handler in the model only
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(box->isChecked());
    form.track.setChecked(true);
    EXPECT_EQ(runs, 1);
    // Clicks near the left edge, on the indicator. A check box reacts only on its indicator and
    // label, and the middle of this 120 pixel wide widget may lie beyond the short text.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(form.track.checked());
    EXPECT_FALSE(box->isChecked());
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(form.track.checked());
}

TEST_F(Renderer, RadioButtonsStayExclusiveWithinTheirGroup) {
    int slowRuns = 0, fastRuns = 0;
    form.slow.onClick = [&] { ++slowRuns; };
    form.fast.onClick = [&] { ++fastRuns; };
    auto* slow = find<QRadioButton>("LangsamRadioButton");
    auto* fast = find<QRadioButton>("SchnellRadioButton");
    auto* outside = find<QRadioButton>("AussenRadioButton");
    struct Step {
        const char* what;
        std::function<void()> act;
        bool slowChecked, fastChecked;
        int slowRuns, fastRuns;
    };
    // The last two numbers are running totals, not counts per step. Picking fast twice leaves its
    // total at 1, since the second click changes nothing. The program's pick of slow runs the
    // handler of slow alone, and unchecking runs none. Qt refuses to uncheck the checked button of
    // an auto-exclusive group, so the state with neither checked needs care in the renderer.
    const Step steps[] = {
        {"user picks fast", [&] { QTest::mouseClick(fast, Qt::LeftButton); }, false, true, 0, 1},
        {"user picks fast again", [&] { QTest::mouseClick(fast, Qt::LeftButton); }, false, true, 0,
         1},
        {"program picks slow", [&] { form.slow.setChecked(true); }, true, false, 1, 1},
        {"program unchecks slow", [&] { form.slow.setChecked(false); }, false, false, 1, 1},
        {"user picks slow", [&] { QTest::mouseClick(slow, Qt::LeftButton); }, true, false, 2, 1},
    };
    for (const Step& s : steps) {
        s.act();
        SCOPED_TRACE(s.what);
        EXPECT_EQ(form.slow.checked(), s.slowChecked);
        EXPECT_EQ(form.fast.checked(), s.fastChecked);
        EXPECT_EQ(slow->isChecked(), s.slowChecked);
        EXPECT_EQ(fast->isChecked(), s.fastChecked);
        EXPECT_EQ(slowRuns, s.slowRuns);
        EXPECT_EQ(fastRuns, s.fastRuns);
        // A radio button of another parent is no part of the group.
        EXPECT_TRUE(form.outside.checked());
        EXPECT_TRUE(outside->isChecked());
    }
}

TEST_F(Renderer, DropDownListMirrorsItemsAndSelection) {
    int changes = 0;
    form.days.onChange = [&] { ++changes; };
    auto* combo = find<QComboBox>("TagComboBox");
    EXPECT_FALSE(combo->isEditable());
    form.days.setItemIndex(1);
    EXPECT_EQ(combo->currentIndex(), 1);
    // A selection made by the program does not run onChange; the user's key press below does.
    EXPECT_EQ(changes, 0);
    combo->setFocus();
    // Moves the selection from entry 1 to entry 2, "Mittwoch", without opening the list.
    QTest::keyClick(combo, Qt::Key_Down); // the user's choice
    EXPECT_EQ(form.days.itemIndex(), 2);
    EXPECT_EQ(form.days.text(), "Mittwoch");
    EXPECT_EQ(changes, 1);
    // Replacing the items drops the selection, even though the old index 2 would still be in
    // range.
    form.days.setItems({"COM1", "COM10", "COM2"});
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), "COM10");
    EXPECT_EQ(combo->currentIndex(), -1);
    form.days.clear();
    EXPECT_EQ(combo->count(), 0);
}

TEST_F(Renderer, EditableComboTakesTypedTextWhichSelectsNothing) {
    form.editable.setItems({"eins", "zwei", "Alpha Lupi"});
    int changes = 0;
    form.editable.onChange = [&] { ++changes; };
    auto* combo = find<QComboBox>("FreiComboBox");
    ASSERT_TRUE(combo->isEditable());
    // Text set by the program that equals an entry does select it in the widget, unlike the typed
    // text further down.
    form.editable.setText("zwei");
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(combo->currentText(), "zwei");
    combo->lineEdit()->clear();
    type(combo->lineEdit(), QString::fromUtf8("drei°"));
    EXPECT_EQ(form.editable.text(), "drei\xB0");
    EXPECT_EQ(form.editable.itemIndex(), -1);

    // Text that reads like an entry chooses nothing, neither as typed nor by Enter nor by
    // leaving the field.
    combo->lineEdit()->clear();
    combo->lineEdit()->setFocus();
    // An editable QComboBox completes inline by default and would turn this into "Alpha Lupi"
    // before the last letter is typed.
    type(combo->lineEdit(), "Alpha Lup");
    EXPECT_EQ(combo->lineEdit()->text(), "Alpha Lup"); // nothing completed
    type(combo->lineEdit(), "i");
    // By default, Enter in an editable QComboBox picks the entry that matches the text. The index
    // has to stay -1 although the text now equals entry 2.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(form.editable.itemIndex(), -1);
    EXPECT_EQ(form.editable.text(), "Alpha Lupi");
    find<QLineEdit>("NameEdit")->setFocus();
    // Sent by hand so that the field handles losing the focus even where the test window was never
    // made active and setFocus() alone delivers nothing.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(combo->lineEdit(), &out);
    EXPECT_EQ(form.editable.itemIndex(), -1);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->currentText(), "Alpha Lupi");

    // Choosing from the list still selects.
    const int before = changes;
    combo->setFocus();
    // With nothing selected the index is -1, so one step down lands on entry 0, "eins".
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(form.editable.itemIndex(), 0);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(form.editable.text(), "eins");
    EXPECT_EQ(changes, before + 1);
}

TEST_F(Renderer, SystemColoursComeFromTheDesktopScheme) {
    auto* client = window->clientArea();
    form.setBackground(tk::kDesktop);
    // The desktop colour is expected as a fixed teal, while the button face and window text below
    // are compared with the application's palette, whatever that holds.
    EXPECT_EQ(client->palette().color(QPalette::Window), QColor(0, 128, 128));
    form.setBackground(tk::kButtonFace);
    EXPECT_EQ(client->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Active, QPalette::Window));
    form.value.setColor(tk::kWindowText);
    EXPECT_EQ(textColour(find<QLabel>("WertLabel"), QPalette::WindowText),
              QApplication::palette().color(QPalette::Active, QPalette::WindowText));
}

TEST_F(Renderer, ShapeIsPaintedInTheModelColour) {
    auto* lamp = find<ShapeWidget>("LampeShape");
    for (const tk::Color c : {tk::kGreen, tk::kRed, tk::kBlack}) {
        form.lamp.setColor(c);
        // grab() paints the widget into a picture, so this checks the drawn pixels and not a
        // stored property. The middle is sampled to keep clear of the edges.
        const QImage image = lamp->grab().toImage();
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(c.r, c.g, c.b));
    }
}

TEST_F(Renderer, CalendarShowsTheModelDateAndReportsAPick) {
    int picks = 0;
    form.calendar.onClick = [&] { ++picks; };
    auto* calendar = find<QCalendarWidget>("Kalender");
    form.calendar.setDate({2001, 6, 21});
    EXPECT_EQ(calendar->selectedDate(), QDate(2001, 6, 21));
    // Set one field after another through 31 February: the widget shows the nearest date.
    form.calendar.setDay(31);
    // QDate cannot hold 31 February, so the widget falls back to the last day of that month, the
    // 28th in 2001.
    form.calendar.setMonth(2);
    EXPECT_EQ(calendar->selectedDate(), QDate(2001, 2, 28));
    calendar->setSelectedDate(QDate(2001, 3, 5)); // moving with the keys: no pick
    EXPECT_EQ(form.calendar.date(), (tk::MonthCalendar::Date{2001, 3, 5}));
    EXPECT_EQ(picks, 0);
    // The signal is raised directly because the position of a day cell is internal to the widget.
    // The selection still stands on 5 March, so the 6th can reach the model only through the
    // signal's argument.
    emit calendar->clicked(QDate(2001, 3, 6));
    EXPECT_EQ(form.calendar.date(), (tk::MonthCalendar::Date{2001, 3, 6}));
    EXPECT_EQ(picks, 1);
    form.calendar.setDate({2001, 1, 31});
    // showNextMonth() turns the page without moving Qt's selection. The renderer has to carry the
    // date along: 31 January becomes 28 February, and this does not count as a pick.
    calendar->showNextMonth(); // the month arrow: the day comes along, as near as it can
    EXPECT_EQ(form.calendar.date(), (tk::MonthCalendar::Date{2001, 2, 28}));
    EXPECT_EQ(calendar->selectedDate(), QDate(2001, 2, 28));
    EXPECT_EQ(picks, 1);
}

TEST_F(Renderer, UpDownArrowsStepTheBoundEdit) {
    int steps = 0;
    form.spin.onClick = [&] { ++steps; };
    auto* spin = find<UpDownWidget>("ZahlUpDown");
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    EXPECT_EQ(form.spin.position(), 4);
    EXPECT_EQ(find<QLineEdit>("ZahlEdit")->text(), "4");
    // Puts the spinner at its upper limit, so the next click up has nowhere to go and the position
    // stays 10.
    form.spin.setPosition(10);
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    EXPECT_EQ(form.spin.position(), 10);
    QTest::mouseClick(spin->downButton(), Qt::LeftButton);
    EXPECT_EQ(find<QLineEdit>("ZahlEdit")->text(), "9");
    // Three clicks give three runs, including the one at the limit. setPosition() adds none.
    EXPECT_EQ(steps, 3);
}

TEST_F(Renderer, UpDownFollowsWhatIsTypedIntoItsEdit) {
    auto* edit = find<QLineEdit>("ZahlEdit");
    auto* spin = find<UpDownWidget>("ZahlUpDown");
    struct Case {
        const char* typed;
        int position;
    };
    // The cases build on each other. A leading blank and a plus sign are accepted, so " +7" gives
    // 7. "42" passes through 4 and is then held at the maximum of 10. "x" is no number and leaves
    // the 10 standing, and "2" moves it again.
    for (const Case c : {Case{" +7", 7}, Case{"42", 10}, Case{"x", 10}, Case{"2", 2}}) {
        edit->clear();
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(form.spin.position(), c.position) << c.typed;
    }
    // Steps from the typed 2, not from an earlier position, and replaces the text in the edit.
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    EXPECT_EQ(edit->text(), "3");
}

TEST_F(Renderer, AnExceptionInAHandlerBecomesAnErrorBox) {
    // The exception's text is CP1252 like the model's, and the box must show it converted. The
    // exception has to be caught before it reaches Qt's event dispatch, which does not support
    // exceptions passing through it.
    form.go.onClick = [] { throw std::runtime_error(cp("Datei nicht gefunden: Höhe")); };
    int after = 0;
    form.track.onClick = [&] { ++after; };
    QTest::mouseClick(find<QPushButton>("GotoButton"), Qt::LeftButton);
    // An ASSERT, because the lines below index the first box.
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].kind, QtPlatform::BoxKind::Error);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8("Datei nicht gefunden: Höhe"));
    EXPECT_EQ(boxes[0].caption, QString::fromUtf8("Prüfformular"));
    // The program goes on: the next event is handled as usual.
    QTest::mouseClick(find<QCheckBox>("FolgenCheckBox"), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(after, 1);
}

} // namespace
} // namespace vantiro::qt::testing

namespace vantiro::qt::testing {
namespace {

TEST_F(Renderer, ComboEntriesCarryTheirHintsAndAnEmptyListSaysSo) {
    auto* box = find<QComboBox>("TagComboBox");
    form.days.setItems({"ttyUSB0", "ttyS0"});
    // Hints belong to items by index, so they are set after the items. The empty second hint
    // leaves that entry with no tool tip data at all, not with an empty string.
    form.days.setItemHints({"USB-Adapter: FT232R USB UART\nSeriennummer: A1", ""});
    form.days.setEmptyText("Kein Port");
    EXPECT_EQ(box->itemText(0), "ttyUSB0"); // the entry is the name alone
    EXPECT_EQ(box->itemData(0, Qt::ToolTipRole).toString(),
              "USB-Adapter: FT232R USB UART\nSeriennummer: A1");
    EXPECT_FALSE(box->itemData(1, Qt::ToolTipRole).isValid());
    EXPECT_TRUE(box->placeholderText().isEmpty()); // a list with nothing chosen says nothing
    form.days.setItemIndex(0);
    // The closed box takes over the hint of the chosen entry, and loses it again when an entry
    // without one is chosen.
    EXPECT_EQ(box->toolTip(), "USB-Adapter: FT232R USB UART\nSeriennummer: A1");
    form.days.setItemIndex(1);
    EXPECT_TRUE(box->toolTip().isEmpty());

    form.days.setItems({}); // new items drop the old hints
    EXPECT_TRUE(form.days.itemHints().empty());
    EXPECT_EQ(box->count(), 0);
    // With no entries left, the empty text serves as both placeholder and tool tip. The first new
    // item removes the placeholder again.
    EXPECT_EQ(box->placeholderText(), "Kein Port");
    EXPECT_EQ(box->toolTip(), "Kein Port");
    form.days.setItems({"COM1"});
    EXPECT_TRUE(box->placeholderText().isEmpty());
    EXPECT_FALSE(box->itemData(0, Qt::ToolTipRole).isValid());
}

} // namespace
} // namespace vantiro::qt::testing
