// The window of a form: size below the menu bar, caption, flags, showing and closing as the
// model says, and the menu with its enabled states.

#include "TestForms.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <stdexcept>

namespace vantiro::qt::testing {
namespace {

using Window = RenderedForm;

// The bar's height depends on style and font, so the expected sizes are derived from it: with a
// bar of 22 pixels the window would be 320 by 262, and the client area would start at y 22.
TEST_F(Window, ClientAreaBelowTheMenuBarHasTheFormsSize) {
    ASSERT_NE(window->menuBar(), nullptr);
    const int menuHeight = window->menuBar()->height();
    EXPECT_GT(menuHeight, 10);
    EXPECT_EQ(window->clientArea()->geometry(), QRect(0, menuHeight, 320, 240));
    EXPECT_EQ(window->size(), QSize(320, menuHeight + 240));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()); // fixed size
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Prüfformular"));
    // The window already exists here, so the title has to follow later changes of the model, not
    // just the caption it was built with.
    form.setCaption("Anders");
    EXPECT_EQ(window->windowTitle(), "Anders");
}

TEST_F(QtFixture, FormWithoutMenuHasItsClientAreaAtTheTop) {
    // Everything is set before the window is built, so this covers what the constructor reads from
    // the model. The form is declared first and therefore outlives its window.
    tk::Form bare("InfoForm", "Info", 348, 143);
    bare.setBorder(tk::Form::Border::None);
    bare.setBackground(tk::kAqua);
    bare.setStayOnTop(true);
    FormWindow w(bare);
    EXPECT_EQ(w.menuBar(), nullptr);
    EXPECT_EQ(w.clientArea()->geometry(), QRect(0, 0, 348, 143));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.clientArea()->palette().color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_FALSE(w.isVisible()); // hidden until the model shows it
}

TEST_F(QtFixture, BorderKindsAndCloseBoxBecomeWindowFlags) {
    // The first three fields are set on the model, the last four are the flags expected from them.
    struct Case {
        tk::Form::Border border;
        bool closeBox, minimizeBox;
        bool frameless, title, closeButton, minimize;
    };
    // The last row shows that a missing border outweighs both boxes: close and minimize are
    // switched on, yet neither button nor title may appear.
    const Case cases[] = {
        {tk::Form::Border::Single, true, true, false, true, true, true},
        {tk::Form::Border::Single, false, true, false, true, false, true},
        {tk::Form::Border::Dialog, false, true, false, true, false, true},
        {tk::Form::Border::Dialog, true, false, false, true, true, false},
        {tk::Form::Border::None, true, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        tk::Form f("F", "F", 100, 50);
        f.setBorder(c.border);
        f.setCloseBox(c.closeBox);
        f.setMinimizeBox(c.minimizeBox);
        FormWindow w(f);
        const Qt::WindowFlags flags = w.windowFlags();
        // A failure prints ten times the border's enum value, plus 1 with a close box, so the two
        // rows of one border can be told apart.
        SCOPED_TRACE(static_cast<int>(c.border) * 10 + c.closeBox);
        EXPECT_EQ(bool(flags & Qt::FramelessWindowHint), c.frameless);
        EXPECT_EQ(bool(flags & Qt::WindowTitleHint), c.title);
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.closeButton);
        EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), c.minimize);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowStaysOnTopHint);
    }
}

TEST_F(Window, ShownHiddenAndCentredAsTheModelSays) {
    EXPECT_TRUE(window->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect g = window->frameGeometry();
    // Twice the position plus the width is twice the centre, which avoids halves. One pixel of
    // difference is allowed because an odd remainder cannot be split: a 320 wide frame on a screen
    // 1921 wide leaves 1601, so x is 800 and the sum is off by 1.
    EXPECT_LE(std::abs(2 * g.x() + g.width() - 2 * screen.x() - screen.width()), 1);
    EXPECT_LE(std::abs(2 * g.y() + g.height() - 2 * screen.y() - screen.height()), 1);
    form.hide();
    EXPECT_FALSE(window->isVisible());
    // Qt hides a widget when its window flags are set, so a visible window must be shown again
    // afterwards. That second show has to depend on the model, or this call would bring up a
    // hidden form.
    form.setStayOnTop(true); // new flags while hidden must not show it
    EXPECT_FALSE(window->isVisible());
    form.show();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(Window, CloseBoxAsksTheModel) {
    int closes = 0;
    // The handler only counts and hides nothing, so the form turning invisible below is the work
    // of the closing itself.
    form.onClose = [&] { ++closes; };
    window->close();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(form.visible());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Window, FailingCloseHandlerKeepsTheFormOpenWithAnErrorBox) {
    // Qt does not support exceptions passing through its event handling, so the throw must be
    // caught on the way. Its text ends up in the box, and the form stays visible because the
    // handler did not finish.
    form.onClose = [] { throw std::runtime_error("Schreibfehler"); };
    window->close();
    EXPECT_TRUE(form.visible());
    EXPECT_TRUE(window->isVisible());
    // Must stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].text, "Schreibfehler");
}

TEST_F(Window, WithoutCloseBoxTheWindowIgnoresClosing) {
    int closes = 0;
    form.onClose = [&] { ++closes; };
    // Taken away after the window was built: the close request must be refused before the handler
    // is reached, so the count stays 0.
    form.setCloseBox(false);
    window->close();
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(QtFixture, AWindowWithoutTitleBarAndCloseBoxIsLeftOnlyByItsButton) {
    tk::Form warning("WarnungsForm", "", 300, 150);
    warning.setBorder(tk::Form::Border::None);
    warning.setCloseBox(false);
    warning.setBackground(tk::kYellow);
    tk::Button ok{warning, "Button1", {110, 110, 75, 25}, "OK"};
    // The button hides the model, not the window. The window disappears only because it follows
    // the model, and the close handler plays no part in it.
    ok.onClick = [&] { warning.hide(); };
    int closes = 0;
    warning.onClose = [&] { ++closes; };
    FormWindow w(warning);
    warning.show();
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    w.close(); // Alt+F4
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(w.isVisible());
    // The widget is found by its object name, which is the name the model's button was given.
    QTest::mouseClick(w.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Window, ClickOnTheBackgroundReachesTheForm) {
    int clicks = 0;
    form.onClick = [&] { ++clicks; };
    // A spot near the lower right corner of the 320 by 240 client area, away from the controls.
    QTest::mouseClick(window->clientArea(), Qt::LeftButton, {}, QPoint(300, 230));
    EXPECT_EQ(clicks, 1);
    // A click on a control belongs to that control and must not be passed on to the form behind
    // it, so the count remains 1.
    QTest::mouseClick(window->findChild<QPushButton*>("GotoButton"), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Window, MenuMirrorsItemsAndEnabledStatesIncludingParents) {
    // The actions are fetched once and checked after every step, so state changes must reach these
    // same objects.
    auto* port = window->action(form.port);
    auto* einstellungen = window->action(form.einstellungen);
    auto* trennen = window->action(form.trennen);
    auto* komet = window->action(form.komet);
    ASSERT_TRUE(port && einstellungen && trennen && komet);
    EXPECT_EQ(port->text(), "COM-Port");
    EXPECT_EQ(window->findChild<QMenu*>("Datei1")->title(), "Datei");
    EXPECT_TRUE(window->action(form.strich)->isSeparator());
    EXPECT_EQ(window->action(form.info)->menu(), nullptr); // an entry of the bar itself

    struct Step {
        const char* what;
        std::function<void()> act;
        bool port, trennen, komet;
    };
    // The steps build on each other, so their order matters. An entry is enabled only if it and
    // all its parents are: komet stays off when it is enabled itself, because separat is still
    // off, and comes on one step later. Switching a parent off and on again must also give port
    // its earlier state back.
    const Step steps[] = {
        {"at start", [] {}, true, false, false},
        {"parent disabled", [&] { form.datei.setEnabled(false); }, false, false, false},
        {"parent enabled", [&] { form.datei.setEnabled(true); }, true, false, false},
        {"middle disabled", [&] { form.einstellungen.setEnabled(false); }, false, false, false},
        {"middle enabled", [&] { form.einstellungen.setEnabled(true); }, true, false, false},
        {"child enabled, parent not", [&] { form.komet.setEnabled(true); }, true, false, false},
        {"both enabled", [&] { form.separat.setEnabled(true); }, true, false, true},
        {"item enabled", [&] { form.trennen.setEnabled(true); }, true, true, true},
    };
    for (const Step& s : steps) {
        s.act();
        SCOPED_TRACE(s.what);
        EXPECT_EQ(port->isEnabled(), s.port);
        EXPECT_EQ(trennen->isEnabled(), s.trennen);
        EXPECT_EQ(komet->isEnabled(), s.komet);
    }
}

TEST_F(Window, MenuChoiceRunsItsHandlerOnlyWhileEnabled) {
    int runs = 0;
    // Set after the window was built, so the handler has to be looked up when the action fires.
    form.port.onClick = [&] { ++runs; };
    window->action(form.port)->trigger();
    EXPECT_EQ(runs, 1);
    // Only the parent is disabled. The entry's own action must be switched off with it, because Qt
    // ignores a trigger only on an action that is itself disabled.
    form.datei.setEnabled(false);
    window->action(form.port)->trigger();
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace vantiro::qt::testing
