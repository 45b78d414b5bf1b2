// The program's end: closing the main form ends the event loop whatever else is open (dialogs
// without close box, a box waiting for "OK"), and SIGINT/SIGTERM close the main form as its
// close box does.

#include "TestForms.h"
#include "app/IniSatz.h"
#include "app/Start.h"
#include "qt/SignalClose.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <csignal>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantiro::qt::testing {
namespace {

// A dialog as the COM port dialog is: no close box, kept on top, left only by its button.
class NoCloseBoxDialog : public tk::Form {
public:
    NoCloseBoxDialog() : tk::Form("ComPortForm", "Com-Port", 169, 138) {
        setBorder(Border::Dialog);
        setCloseBox(false);
        setStayOnTop(true);
    }
    tk::Button ok{*this, "Button1", {46, 88, 75, 25}, "OK"};
};

class ProgramEnd : public RenderedForm {
protected:
    ProgramEnd() : dialogWindow(dialog) {}

    // Runs the program's loop as main() does, ended by the test's own limit at the latest.
    int runProgram(std::function<void()> start) {
        QTimer::singleShot(0, start);
        bool limited = false;
        QTimer::singleShot(10'000, [&] {
            limited = true;
            QCoreApplication::exit(99);
        });
        const int result = platform.exec();
        EXPECT_FALSE(limited) << "the loop did not end";
        return result;
    }

    NoCloseBoxDialog dialog;
    FormWindow dialogWindow;
};

TEST_F(ProgramEnd, ClosingTheMainFormEndsTheLoopWhileADialogWithoutCloseBoxIsOpen) {
    int closes = 0;
    form.onClose = [&] { ++closes; };
    const int result = runProgram([&] {
        dialog.show();
        EXPECT_TRUE(dialogWindow.isVisible());
        dialogWindow.close(); // the user's close: refused, the dialog has no close box
        EXPECT_TRUE(dialog.visible());
        window->close(); // the panel's close box
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(platform.quitRequested());
    // Once the program ends, a close is no user's: the window goes without asking the model.
    dialogWindow.close();
    EXPECT_FALSE(dialogWindow.isVisible());
}

TEST_F(ProgramEnd, ClosingTheMainFormUnderAnOpenBoxEndsTheLoopAndTheBox) {
    platform.boxPresenter = nullptr; // real modal boxes
    tk::Timer timer(form, "SystemTimer", 20, true);
    int ticks = 0;
    bool firstBoxReturned = false;
    bool laterBoxReturned = false;
    timer.onTimer = [&] {
        if (++ticks != 1) {
            return;
        }
        QTimer::singleShot(50, [&] { window->close(); }); // e.g. SIGTERM while the box waits
        platform.showInfo("Es wurden 0 Bahnelemente eingelesen");
        firstBoxReturned = true;
        platform.showError("Kommunikationsfehler"); // after the end: returns at once
        laterBoxReturned = true;
    };
    // Should a box stay, it is closed after a while and the test fails on the count below.
    int closedByTest = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++closedByTest;
            box->accept();
        }
    });
    closer.start(3000);
    const int result = runProgram([] {});
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(firstBoxReturned);
    EXPECT_TRUE(laterBoxReturned);
    EXPECT_EQ(closedByTest, 0);
    const int ticksAtEnd = ticks;
    closer.stop();
    timer.setEnabled(false);

    // The loops run again afterwards (the next test, or a later exec).
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    loop.exec();
    EXPECT_GE(clock.elapsed(), 15);
    EXPECT_EQ(ticks, ticksAtEnd);
}

TEST_F(ProgramEnd, AQuitBeforeTheLoopRunsEndsItAtOnce) {
    form.close();
    EXPECT_TRUE(platform.quitRequested());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(platform.exec(), 0);
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(ProgramEnd, AFailingCloseKeepsTheProgramRunning) {
    form.onClose = [] { throw std::runtime_error("Schreibfehler"); };
    bool stillRunning = false;
    const int result = runProgram([&] {
        window->close();
        QTimer::singleShot(30, [&] {
            stillRunning = !platform.quitRequested();
            form.onClose = [] {};
            window->close();
        });
    });
    EXPECT_TRUE(stillRunning);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].text, "Schreibfehler");
}

TEST(SignalCloseTest, SigtermAndSigintRunTheCloseFromTheEventLoop) {
    for (const int signal : {SIGTERM, SIGINT}) {
        int closes = 0;
        {
            SignalClose onSignal([&] { ++closes; });
            std::raise(signal);
            EXPECT_EQ(closes, 0); // nothing runs inside the signal handler
            const QDeadlineTimer limit(5000);
            while (closes == 0 && !limit.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
            EXPECT_EQ(closes, 1) << signal;
        }
        struct sigaction now {};
        ::sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << "the previous handler is back";
    }
}

// Under a file-size limit (ulimit -f) the panel's settings write fails with its error instead of
// SIGXFSZ ending the program and leaving an empty temporary file. The write runs in a child,
// which takes the panel's signal dispositions along.
TEST(SignalCloseTest, AFileSizeLimitFailsTheSettingsWriteInsteadOfEndingThePanel) {
    vantiro::testing::TempDir dir;
    const std::string ini = dir.file(kIniDateiName);
    IniSatzBytes alt{};
    alt[34] = 4; // OrtName "Alt"
    alt[35] = 'A', alt[36] = 'l', alt[37] = 't';
    writeIniFile(ini, alt);
    const std::string vorher = dir.read(kIniDateiName);
    {
        SignalClose onSignal([] {});
        struct sigaction now {};
        ::sigaction(SIGXFSZ, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN);
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            rlimit klein{};
            ::getrlimit(RLIMIT_FSIZE, &klein);
            klein.rlim_cur = 100; // below one record
            ::setrlimit(RLIMIT_FSIZE, &klein);
            IniSatzBytes neu{};
            neu[34] = 3;
            try {
                writeIniFile(ini, neu);
            } catch (const std::runtime_error&) {
                ::_exit(0);
            }
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "the write must fail";
    }
    EXPECT_EQ(dir.read(kIniDateiName), vorher);
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(e.path().filename(), kIniDateiName) << "left over";
    }
    struct sigaction now {};
    ::sigaction(SIGXFSZ, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "the previous disposition is back";
}

} // namespace
} // namespace vantiro::qt::testing
