// A target chosen and gone to in the program as it runs: the panel and its dialogs in Qt windows,
// the Qt serial port to vantiro-sim on a pseudo-terminal, the program's own modal boxes answered
// as a user answers them, and the telescope's side read from the simulator's command log.

#include "app/VANTIRODEF.h"
#include "control/Programm.h"
#include "panel/MainUnit.h"
#include "qt/FormWindow.h"
#include "qt/PortChoice.h"
#include "qt/QtPlatform.h"
#include "qt/QtSerialPort.h"
#include "tests/e2e/sim/SimProcess.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

namespace vantiro {
namespace {

using namespace std::chrono_literals;

// Whoever sits at the screen: answers every modal box the program opens, an input box with the
// next scripted text (typed, then "OK"), a message box with its "OK", and notes what it saw.
class Bediener {
public:
    Bediener() {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] { nachsehen(); });
        timer_.start();
    }
    std::deque<QString> eingaben;
    QStringList meldungen; // texts of the message boxes
    QStringList fragen;    // window title and prompt of each input box

private:
    void nachsehen() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* eingabe = qobject_cast<QInputDialog*>(modal)) {
            fragen << eingabe->windowTitle() + ": " + eingabe->labelText();
            auto* feld = eingabe->findChild<QLineEdit*>();
            if (feld != nullptr && !eingaben.empty()) {
                QTest::keyClicks(feld, eingaben.front());
                eingaben.pop_front();
                eingabe->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            } else {
                eingabe->reject();
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            meldungen << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    }
    QTimer timer_;
};

std::string zeilen(const QStringList& l) {
    return l.join(" ").toStdString();
}

bool warten(const std::function<bool()>& bedingung, std::chrono::milliseconds frist) {
    const auto ende = std::chrono::steady_clock::now() + frist;
    while (!bedingung()) {
        if (std::chrono::steady_clock::now() > ende) {
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}

struct ZieleE2E : ::testing::Test {
    QTemporaryDir home; // working directory, and HOME, of the program
    QString logDatei = home.filePath("befehle.log");
    sim::test::SimProcess sim{
        {"--pty", "--log", logDatei.toStdString(), "--slew-rate", "60", "--settle", "200"}};
    QByteArray alterHome = qgetenv("HOME");
    qt::QtPlatform platform;
    qt::QtSerialPort serial;
    qt::PortChoice port{serial};
    std::unique_ptr<Programm> programm;
    std::vector<std::unique_ptr<qt::FormWindow>> fenster;
    std::unique_ptr<Bediener> bediener;

    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_FALSE(sim.where().empty()) << "vantiro-sim printed no device path";
        qputenv("HOME", home.path().toUtf8());
        tk::setPlatform(&platform);
        port.setLeadingNames({sim.where()}); // as "--port" puts it first in the list
        programm = std::make_unique<Programm>(port, home.path().toStdString());
        fenster = qt::renderForms(programm->forms(), &platform);
        bediener = std::make_unique<Bediener>();
    }
    void TearDown() override {
        bediener.reset();
        if (programm && V().TeleskopVerbunden) {
            knopf("trennen1"); // the telescope back in its own precision
        }
        fenster.clear();
        programm.reset();
        tk::setPlatform(nullptr);
        qputenv("HOME", alterHome);
    }

    QWidget& panelFenster() { return *fenster.front(); }
    template <typename W> W* widget(const char* name) {
        W* w = panelFenster().findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char* label) {
        QLabel* l = widget<QLabel>(label);
        return l ? l->text() : QString();
    }
    void knopf(const char* menuEintrag) {
        if (auto* a = panelFenster().findChild<QAction*>(menuEintrag)) {
            a->trigger();
        }
    }
    void klicken(const char* name) {
        if (auto* b = widget<QPushButton>(name)) {
            QTest::mouseClick(b, Qt::LeftButton);
        }
    }
    QWidget& dialog(const char* form) {
        for (const auto& f : fenster) {
            if (f->objectName() == form) {
                return *f;
            }
        }
        ADD_FAILURE() << form;
        return panelFenster();
    }
    void tippen(QWidget& in, const char* feld, const char* text) {
        auto* e = in.findChild<QLineEdit*>(feld);
        ASSERT_NE(e, nullptr) << feld;
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // The commands the simulator logged, from the first `ab` on, in order.
    QStringList befehleAb(const QString& ab) {
        QStringList alle;
        for (const QString& zeile : simLog().split('\n', Qt::SkipEmptyParts)) {
            // After the time stamp and the mark, as framed: from ":" on (the log shows the
            // bytes as they came, a leading "#" included).
            QString befehl = zeile.section(' ', 2);
            if (const qsizetype doppelpunkt = befehl.indexOf(':');
                doppelpunkt > 0 && befehl.endsWith('#')) {
                befehl.remove(0, doppelpunkt);
            }
            alle << befehl;
        }
        const qsizetype start = alle.indexOf(ab);
        return start < 0 ? QStringList{} : alle.mid(start);
    }
    void verbinden() {
        knopf("aufbauen1");
        ASSERT_TRUE(warten([&] { return V().TeleskopVerbunden; }, 10s)) << "no link";
        ASSERT_TRUE(warten([&] { return simLog().contains(":GS#"); }, 10s));
    }
    QString simLog() {
        QFile f(logDatei);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

TEST_F(ZieleE2E, Messier31ThroughTheInputBoxThenGoTo) {
    verbinden();
    EXPECT_EQ(text("PortLabel").toStdString(), sim.where());

    bediener->eingaben = {"31"};
    klicken("MessierButton");
    EXPECT_EQ(bediener->fragen, QStringList{"Auswahl Messier-Objekt: Nummer des Messierobjektes"});
    ASSERT_TRUE(warten([&] { return text("ObjektNameLabel") == "   M31   "; }, 10s))
        << text("ObjektNameLabel").toStdString();
    EXPECT_TRUE(simLog().contains(":LM 031#"));
    EXPECT_TRUE(simLog().contains(":LI#"));
    EXPECT_EQ(text("TypLabel"), "GAL ");
    EXPECT_TRUE(text("ORektLabel").startsWith("00h 4")) << text("ORektLabel").toStdString();
    EXPECT_TRUE(text("ODeklLabel").startsWith(QString::fromUtf8("+41° ")))
        << text("ODeklLabel").toStdString();
    EXPECT_EQ(text("BemerkungLabel"), "");

    EXPECT_NE(text("DeklLabel").left(8), text("ODeklLabel").left(8)); // not there yet
    klicken("GotoButton");
    EXPECT_EQ(simLog().count(":MS#"), 1);
    EXPECT_LT(simLog().indexOf(":LI#"), simLog().indexOf(":MS#"));
    // The panel's position follows the slew until it stands on the object.
    const QString zielRekt = text("ORektLabel").left(7);
    const QString zielDekl = text("ODeklLabel").left(8);
    EXPECT_TRUE(warten(
        [&] {
            return text("RektLabel").left(7) == zielRekt && text("DeklLabel").left(8) == zielDekl;
        },
        30s))
        << text("RektLabel").toStdString() << " " << text("DeklLabel").toStdString();

    // The only box was the count of orbital elements at start-up.
    EXPECT_EQ(bediener->meldungen.size(), 1);
    for (const QString& m : bediener->meldungen) {
        EXPECT_TRUE(m.contains("Bahnelemente")) << m.toStdString();
    }
}

TEST_F(ZieleE2E, TypedCoordinatesAreSentAndSlewedTo) {
    verbinden();
    klicken("KoordButton");
    QWidget& d = dialog("RektDeklForm");
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.findChild<QLineEdit*>("RAHEdit")->text(), "12"); // the start-up coordinates
    EXPECT_EQ(d.findChild<QLineEdit*>("DKGEdit")->text(), "+10");
    tippen(d, "RAHEdit", "5");
    tippen(d, "RAMEdit", "30");
    tippen(d, "RASEdit", "1");
    tippen(d, "DKGEdit", "80");
    tippen(d, "DKMEdit", "15");
    tippen(d, "DKSEdit", "0");
    QTest::mouseClick(d.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    ASSERT_TRUE(warten([&] { return simLog().contains(":MS#"); }, 10s));
    const QStringList b = befehleAb(":LC 0000#");
    ASSERT_GE(b.size(), 4);
    EXPECT_EQ(zeilen(b.mid(0, 4)), ":LC 0000# :Sr 05:30:01# :Sd +80\\xDF15'00# :MS#");
    EXPECT_TRUE(warten([&] { return text("RektLabel") == "05h 30' 01\""; }, 30s))
        << text("RektLabel").toStdString();

    klicken("KoordButton"); // opened again: what was typed, exactly
    EXPECT_EQ(d.findChild<QLineEdit*>("RASEdit")->text(), "1");
    EXPECT_EQ(d.findChild<QLineEdit*>("DKGEdit")->text(), "+80");
}

TEST_F(ZieleE2E, DrivingByHandWithAnyMouseButton) {
    verbinden();
    QTest::mouseClick(widget<QRadioButton>("GuideRadioButton"), Qt::LeftButton);
    QPushButton* nord = widget<QPushButton>("NordButton");
    QTest::mousePress(nord, Qt::RightButton);
    QTest::mouseMove(nord, QPoint(-30, -30)); // leaving the button does not stop it
    QTest::mouseRelease(nord, Qt::RightButton, {}, QPoint(-30, -30));
    QTest::mouseClick(widget<QRadioButton>("FokuslangsamRadioButton"), Qt::LeftButton);
    QTest::mouseClick(widget<QPushButton>("FokusInButton5"), Qt::MiddleButton);
    QTest::mouseClick(widget<QRadioButton>("Ret2RadioButton"), Qt::LeftButton);
    QTest::mouseClick(widget<QPushButton>("HellerButton"), Qt::LeftButton);

    // A press cut short by the window losing the focus halts once.
    QPushButton* ost = widget<QPushButton>("OstButton");
    QTest::mousePress(ost, Qt::LeftButton);
    QEvent weg(QEvent::WindowDeactivate);
    QApplication::sendEvent(ost, &weg);
    QTest::mouseRelease(ost, Qt::LeftButton);
    klicken("StopButton");

    ASSERT_TRUE(warten([&] { return simLog().contains(":Q#"); }, 10s));
    QStringList hand;
    for (const QString& c : befehleAb(":RG#")) {
        if (!c.startsWith(":G")) { // without the ticks' status poll
            hand << c;
        }
    }
    EXPECT_EQ(zeilen(hand), ":RG# :Mn# :Qn# :FS# :F-# :FQ# :B2# :B2# :B+# :RG# :Me# :Qe# :Q#");
}

} // namespace
} // namespace vantiro
