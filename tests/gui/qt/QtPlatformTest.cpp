// The Qt platform: clock conversion, timers on QTimer, the real modal boxes (closed by the test
// itself) and the hooks that replace them.

#include "qt/QtPlatform.h"
#include "TestForms.h"
#include "qt/QtGerman.h"

#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <climits>
#include <functional>
#include <stdexcept>

namespace vantiro::qt::testing {
namespace {

TEST(QtClock, LocalDateTimeCountsWeekdaysFromSunday) {
    struct Case {
        QDateTime when;
        tk::LocalDateTime wanted;
    };
    // The last number is the weekday, 1 for Sunday to 7 for Saturday, while Qt counts Monday as 1
    // and Sunday as 7. Thursday, 21 June 2001 is 4 in Qt and 5 here; Sunday, 3 March 2024 turns
    // from 7 into 1, the one day where adding 1 is not enough.
    const Case cases[] = {
        {QDateTime(QDate(2001, 6, 21), QTime(14, 5, 9, 123)), {2001, 6, 21, 14, 5, 9, 123, 5}},
        {QDateTime(QDate(2024, 3, 3), QTime(0, 0)), {2024, 3, 3, 0, 0, 0, 0, 1}},
        {QDateTime(QDate(2024, 3, 9), QTime(23, 59, 59, 999)), {2024, 3, 9, 23, 59, 59, 999, 7}},
        {QDateTime(QDate(2000, 2, 29), QTime(12, 0)), {2000, 2, 29, 12, 0, 0, 0, 3}},
    };
    for (const Case& c : cases) {
        const tk::LocalDateTime got = toLocalDateTime(c.when);
        EXPECT_EQ(got, c.wanted) << c.when.toString().toStdString() << ": weekday " << got.dayOfWeek
                                 << " wanted " << c.wanted.dayOfWeek;
    }
}

// Runs the event loop until `done` holds or `limitMs` passed.
bool runUntil(const std::function<bool()>& done, int limitMs = 2000) {
    const QDeadlineTimer deadline(limitMs);
    // The condition is asked before any event is processed, so one that already holds returns at
    // once. With a condition that is never true the function serves as a pause of `limitMs` during
    // which timers keep running.
    while (!done() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // Asked once more, so a condition fulfilled in the very last pass still counts although the
    // time is up.
    return done();
}

// Closes the next modal dialog once `ready` holds, after `inspect` had a look at it.
void whenModal(std::function<void(QWidget*)> inspect, std::function<bool()> ready = {}) {
    // Call this before the dialog is opened, since opening it blocks the caller. The timer
    // therefore lives on the heap and fires from the dialog's own event loop, after this function
    // has returned. The two functions are copied, but what they capture by reference must still
    // exist then.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, inspect, ready] {
        QWidget* modal = QApplication::activeModalWidget();
        // An omitted `ready` is an empty function and counts as fulfilled; otherwise the dialog
        // stays open and is looked at again 5 ms later.
        if (modal == nullptr || (ready && !ready())) {
            return;
        }
        // Stopped before `inspect` runs, so each call deals with one dialog only. The deletion is
        // deferred because the running lambda, which holds `inspect`, belongs to this timer's
        // connection.
        poll->stop();
        poll->deleteLater();
        inspect(modal);
    });
    poll->start(5);
}

using Platform = QtFixture;

TEST_F(Platform, ModelTimersRunOnQTimers) {
    tk::Form form("F", "F", 10, 10);
    tk::Timer timer(form, "SystemTimer", 500, true);
    const QTimer* q = platform.qtTimer(timer);
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->isActive());
    EXPECT_EQ(q->interval(), 500);
    timer.setEnabled(false);
    EXPECT_FALSE(q->isActive());
    timer.setInterval(200); // no start while disabled
    EXPECT_FALSE(q->isActive());
    // The 200 ms set while the timer was disabled must have been remembered: enabling starts with
    // them and not with the original 500.
    timer.setEnabled(true);
    EXPECT_TRUE(q->isActive());
    EXPECT_EQ(q->interval(), 200);
    timer.setInterval(0); // a period of nothing runs nothing
    EXPECT_FALSE(q->isActive());
}

TEST_F(Platform, TicksReachTheHandlerAndAnExceptionBecomesAnErrorBox) {
    tk::Form form("F", "F", 10, 10);
    tk::Timer timer(form, "T", 1, true);
    int ticks = 0;
    timer.onTimer = [&] {
        // Throwing on the second tick and then waiting for a third shows that the exception
        // neither leaves the event loop nor stops the timer.
        if (++ticks == 2) {
            throw std::runtime_error("Kommunikationsfehler");
        }
    };
    EXPECT_TRUE(runUntil([&] { return ticks >= 3; }));
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].kind, QtPlatform::BoxKind::Error);
    EXPECT_EQ(boxes[0].text, "Kommunikationsfehler");
    timer.setEnabled(false);
    const int stopped = ticks;
    // The loop runs on for 30 ms, many times the 1 ms period, so a timer still alive would be
    // noticed.
    runUntil([] { return false; }, 30);
    EXPECT_EQ(ticks, stopped);
}

TEST_F(Platform, ATimerTicksUnderABoxItsOwnHandlerOpened) {
    platform.boxPresenter = nullptr; // a real modal box, closed below
    tk::Form form("F", "F", 10, 10);
    tk::Timer timer(form, "SystemTimer", 20, true);
    int ticks = 0;
    // A local counter that hides the fixture's list of the same name.
    int boxes = 0;
    timer.onTimer = [&] {
        // Only the first tick opens the box. The later ones enter this handler again while that
        // first call is still blocked in showInfo, and just count.
        if (++ticks == 1) {
            ++boxes;
            platform.showInfo("Es wurden 0 Bahnelemente eingelesen");
        }
    };
    int ticksInBox = 0;
    const QDeadlineTimer giveUp(5000); // without ticks under the box it would wait for ever
    whenModal(
        [&](QWidget* box) {
            // The tick that opened the box is not one that ran beneath it: with `ticks` at 4,
            // three came while the box was open.
            ticksInBox = ticks - 1;
            static_cast<QDialog*>(box)->accept();
        },
        [&] { return ticks >= 4 || giveUp.hasExpired(); });
    // The limit is looked at only between event passes, and the pass that opens the box does not
    // return until the box closes. That is why `giveUp` is needed besides this limit, and why it
    // is the shorter of the two.
    EXPECT_TRUE(runUntil([&] { return boxes == 1 && ticksInBox > 0; }, 10'000));
    EXPECT_GE(ticksInBox, 3);
    EXPECT_EQ(boxes, 1);
}

TEST_F(Platform, AStoppedTimerDropsATickStillQueued) {
    tk::Form form("F", "F", 10, 10);
    tk::Timer a(form, "A", 1, true);
    tk::Timer b(form, "B", 1, true);
    int ticksB = 0;
    // Both are due at once: whichever runs first stops the other, whose tick may already wait.
    a.onTimer = [&] { b.setEnabled(false); };
    b.onTimer = [&] {
        ++ticksB;
        a.setEnabled(false);
    };
    // Sleeping runs no event loop, so both 1 ms timers are overdue by the time the first events
    // are processed.
    QThread::msleep(20);
    ASSERT_TRUE(runUntil([&] { return !a.enabled() || !b.enabled(); }, 5000));
    runUntil([] { return false; }, 30); // a tick of the stopped one would come now
    EXPECT_TRUE(a.enabled() != b.enabled()) << "exactly one stopped the other";
    // With `b` stopped, `a` must have run first, so not a single tick of `b` may have got through.
    // In the opposite case `b` goes on ticking and its count is open.
    if (!b.enabled()) {
        EXPECT_EQ(ticksB, 0);
    }
}

TEST_F(Platform, IntervalsBeyondWhatAQTimerHoldsAreWaitedForInAChain) {
    tk::Form form("F", "F", 10, 10);
    // In milliseconds this is about twice what an int holds (2,147,483,647). Squeezed into 32
    // signed bits it would become -47,296, hence the check for a positive interval below.
    constexpr tk::Timer::Interval kLongest = 4'294'920'000U; // 71582 minutes
    tk::Timer huge(form, "KometTimer", kLongest, true);
    const QTimer* q = platform.qtTimer(huge);
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->isActive());
    EXPECT_GT(q->interval(), 0);
    EXPECT_LE(q->interval(), INT_MAX);
    huge.setEnabled(false);

    // The same chain in small: waits of at most 20 ms for a period of 150 ms.
    platform.setLongestWait(std::chrono::milliseconds(20));
    // A period of 150 ms now takes at least eight waits, for instance seven of 20 ms and one of
    // 10, and only the last may call the handler.
    tk::Timer chained(form, "T", 150, true);
    EXPECT_LE(platform.qtTimer(chained)->interval(), 20);
    int ticks = 0;
    chained.onTimer = [&] { ++ticks; };
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(runUntil([&] { return ticks >= 3; }, 10'000));
    // Three periods make 450 ms; 15 ms are allowed for waits that end a little early.
    EXPECT_GE(clock.elapsed(), 3 * 150 - 15); // a tick per wait would have come after 60 ms
}

TEST_F(Platform, ShowNowPaintsTheFormBeforeReturningAndRunsNoTick) {
    tk::Form notice("UpdateInfoForm", "", 279, 53);
    notice.setBorder(tk::Form::Border::None);
    notice.setBackground(tk::kRed);
    FormWindow window(notice);
    int paints = 0;
    struct PaintCounter : QObject {
        int* count;
        explicit PaintCounter(int* c) : count(c) {}
        // Returning false lets the event go on to its widget, so counting does not keep the form
        // from being painted.
        bool eventFilter(QObject*, QEvent* e) override {
            *count += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter(&paints);
    // Window and client area are separate widgets with paint events of their own, so both are
    // watched. One showing may count more than once, which is why the test asks only for more than
    // zero.
    window.installEventFilter(&counter);
    window.clientArea()->installEventFilter(&counter);

    tk::Timer timer(notice, "T", 1, true);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    QThread::msleep(20); // the timer is due
    notice.showNow();
    EXPECT_TRUE(window.isVisible());
    // The handle is null until the native window has been created, so this has to hold before it
    // is used.
    ASSERT_NE(window.windowHandle(), nullptr);
    EXPECT_TRUE(window.windowHandle()->isExposed());
    EXPECT_GT(paints, 0);
    EXPECT_EQ(ticks, 0); // the caller goes on waiting for its reply: nothing else ran
    EXPECT_TRUE(runUntil([&] { return ticks > 0; })); // the tick comes afterwards
}

TEST_F(Platform, ARemovedTimerLeavesNoQTimer) {
    tk::Form form("F", "F", 10, 10);
    auto timer = std::make_unique<tk::Timer>(form, "T", 100, true);
    // A QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching freed memory.
    const QPointer<const QTimer> q = platform.qtTimer(*timer);
    ASSERT_FALSE(q.isNull());
    // No event loop runs between this and the check, so the QTimer must be gone immediately; a
    // deferred deletion would fail here.
    timer.reset();
    EXPECT_TRUE(q.isNull());
}

TEST_F(Platform, RealBoxesHaveTheirIconOneOkAndTheMainCaptionWhileTimersTick) {
    platform.boxPresenter = nullptr;
    SampleForm main;
    platform.setMainForm(&main, nullptr);
    tk::Timer timer(main, "T", 1, true);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    struct Case {
        // A pointer to the member function lets the same checks run for both kinds of box.
        void (QtPlatform::*show)(const std::string&);
        QMessageBox::Icon icon;
    };
    for (const Case c : {Case{&QtPlatform::showError, QMessageBox::Critical},
                         Case{&QtPlatform::showInfo, QMessageBox::Information}}) {
        const int before = ticks;
        bool seen = false;
        // Set up before the box is shown, because the call that shows it returns only after the
        // `accept` in here.
        whenModal(
            [&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(box, nullptr);
                seen = true;
                EXPECT_EQ(box->icon(), c.icon);
                EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Prüfformular"));
                // The text is handed over in CP1252, so this comparison also proves that its
                // umlaut is converted properly on the way to Qt.
                EXPECT_EQ(box->text(), QString::fromUtf8("Bitte COM-Port wählen"));
                ASSERT_EQ(box->buttons().size(), 1);
                // A mnemonic mark that may be part of the button's text is removed before
                // comparing.
                EXPECT_EQ(box->buttons()[0]->text().remove('&'), "OK");
                box->accept();
            },
            [&] { return ticks >= before + 3; }); // ticks run underneath the open box
        (platform.*c.show)(cp("Bitte COM-Port wählen"));
        // Guards against a call that returns without having shown a box, in which case none of the
        // checks above would have run.
        EXPECT_TRUE(seen);
        EXPECT_GE(ticks, before + 3);
    }
}

TEST_F(Platform, RealInputBoxGivesTheTextOrNothingOnCancel) {
    struct Case {
        bool accept;
        QString typed;
        std::optional<std::string> wanted;
    };
    // The answer comes back in CP1252: "ł" has no place there and becomes "?", while the degree
    // sign is the single byte B0. The cancelled row types a text as well, so its missing result
    // can only come from the cancelling.
    const Case cases[] = {
        {true, "42", "42"},
        {true, QString::fromUtf8("ł°"), "?\xB0"},
        {false, "42", std::nullopt},
    };
    for (const Case& c : cases) {
        whenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Messier");
            EXPECT_EQ(dialog->labelText(), QString::fromUtf8("Nummer (1 bis 110):"));
            // The third argument of inputBox must already stand in the field before anything is
            // typed.
            EXPECT_EQ(dialog->textValue(), "31");
            EXPECT_EQ(dialog->cancelButtonText(), "Cancel");
            EXPECT_EQ(dialog->okButtonText(), "OK");
            dialog->setTextValue(c.typed);
            c.accept ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(platform.inputBox("Messier", "Nummer (1 bis 110):", "31"), c.wanted);
    }
}

TEST_F(Platform, InputHookGetsUtf8AndItsAnswerBecomesCp1252) {
    QString caption, prompt, value;
    // With this hook set no dialog opens. Its arguments are kept so that both directions of the
    // conversion can be checked: CP1252 into QString here, and the answer back again.
    platform.inputPresenter = [&](const QString& c, const QString& p, const QString& v) {
        caption = c;
        prompt = p;
        value = v;
        return std::optional<QString>(QString::fromUtf8("Größe ł"));
    };
    EXPECT_EQ(platform.inputBox(cp("Höhe"), cp("Wert in °:"), "1"), cp("Größe ?"));
    EXPECT_EQ(caption, QString::fromUtf8("Höhe"));
    EXPECT_EQ(prompt, QString::fromUtf8("Wert in °:"));
    EXPECT_EQ(value, "1");
    // An empty optional is the hook's way to cancel, and must reach the caller as such instead of
    // as an empty string.
    platform.inputPresenter = [](const QString&, const QString&, const QString&) {
        return std::optional<QString>();
    };
    EXPECT_EQ(platform.inputBox("a", "b", "c"), std::nullopt);
}

// Qt's own texts speak German once the catalogue is in; the texts the program sets stay.
TEST_F(Platform, QtsOwnTextsAreGermanTheProgramsOwnStay) {
    ASSERT_TRUE(installQtGerman(*qApp)) << "qtbase_de.qm (qt6-translations-l10n) is missing";
    // The destructor also runs when an ASSERT leaves the test early. Without it the German texts
    // would stay installed in the application shared with later tests, where standard buttons
    // would then change their labels.
    struct Uninstall {
        ~Uninstall() {
            // The list is a copy of the pointers, so deleting the translators while walking
            // through it is fine.
            for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
                QCoreApplication::removeTranslator(t);
                delete t;
            }
        }
    } uninstall;
    QLineEdit edit;
    // Qt leaves this menu to the caller to delete, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* a : menu->actions()) {
        if (!a->isSeparator()) {
            texts << a->text().section(QLatin1Char('\t'), 0, 0); // without "\tStrg+Z"
        }
    }
    // The "&" belongs to the translated text and must match too, as only the shortcut behind the
    // tab was cut off.
    for (const char* german : {"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren",
                               "Einf&ügen", "Löschen", "Alles auswählen"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(german)))
            << german << " not in: " << texts.join(", ").toStdString();
    }
    // The counter-check: a standard button whose text nobody sets does become German. The "Cancel"
    // expected in the input box below is therefore the program's own text and no sign of a
    // catalogue without effect.
    QDialogButtonBox standard(QDialogButtonBox::Cancel);
    EXPECT_EQ(standard.button(QDialogButtonBox::Cancel)->text(), "Abbrechen");

    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->okButtonText(), "OK");
        EXPECT_EQ(dialog->cancelButtonText(), "Cancel");
        // The labels are also read from the buttons themselves, so that what the user sees is
        // checked and not just the dialog's properties.
        const auto buttons = dialog->findChildren<QPushButton*>();
        QStringList shown;
        for (const QPushButton* b : buttons) {
            shown << b->text();
        }
        EXPECT_TRUE(shown.contains("Cancel")) << shown.join(", ").toStdString();
        dialog->reject();
    });
    EXPECT_EQ(platform.inputBox("Messier", "Nummer (1 bis 110):", "31"), std::nullopt);
}

} // namespace
} // namespace vantiro::qt::testing
