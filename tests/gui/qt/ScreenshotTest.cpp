// Pictures of every form of the program as it starts in an empty working directory, written to
// the build folder for review.

#include "TestForms.h"
#include "control/Programm.h"
#include "link/ScriptedPort.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>

namespace vantiro::qt::testing {
namespace {

// HOME and the working directory point into a fresh folder, so no user's settings are touched.
class FreshHome : public QtFixture {
protected:
    FreshHome() : oldHome_(qgetenv("HOME")) { qputenv("HOME", dir.path().toUtf8()); }
    ~FreshHome() override { qputenv("HOME", oldHome_); }

    QTemporaryDir dir;

private:
    QByteArray oldHome_;
};

TEST_F(FreshHome, EveryFormIsDrawnAndSaved) {
    ASSERT_TRUE(dir.isValid());
    ScriptedPort port;
    Programm programm(port, QDir::toNativeSeparators(dir.path()).toStdString());
    const auto windows = renderForms(programm.forms(), &platform);
    ASSERT_FALSE(windows.empty());

    FormWindow& panel = *windows.front();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.windowTitle(),
              QString::fromUtf8("Vantiro - Steuerpanel für LX200-Teleskope V1.0"));
    ASSERT_NE(panel.menuBar(), nullptr);
    EXPECT_EQ(panel.clientArea()->geometry(), QRect(0, panel.menuBar()->height(), 737, 486));

    const QString screens = VANTIRO_SCREENS_DIR;
    ASSERT_TRUE(QDir().mkpath(screens));
    for (const auto& w : windows) {
        const QImage image = w->grab().toImage();
        EXPECT_EQ(image.size(), w->size()) << w->objectName().toStdString();
        const QString file = screens + "/" + w->objectName() + ".png";
        EXPECT_TRUE(image.save(file)) << file.toStdString();
    }
    EXPECT_TRUE(boxes.empty());
}

// A dialog of every kind of control the forms use, as the date dialog lays them out: the
// calendar, the spinners beside their fields and both kinds of combo box, for review of the
// generic renderer: screens/Kontrollelemente.png.
class ControlsSample : public tk::Form {
public:
    ControlsSample() : tk::Form("Kontrollelemente", "Startzeit festlegen", 360, 262) {
        setBorder(Border::Dialog);
        setCloseBox(false);
        monat.setItems({"Januar", "Februar", cp("März"), "April", "Mai", "Juni", "Juli", "August",
                        "September", "Oktober", "November", "Dezember"});
        monat.setItemIndex(5);
        kalender.setDate({2001, 6, 21});
        stern.setItems({"Alpha Andromedae", "Alpha Lupi", "Alpha Lyrae"});
        stern.type("Alpha Lu");
    }
    // clang-format off
    tk::Edit jahr{*this, "JahrEdit", {8, 8, 57, 21}};
    tk::UpDown jahrSpin{*this, "UpDownJahr", {65, 8, 16, 21}, jahr, 0, 3000, 2001};
    tk::ComboBox monat{*this, "MonatComboBox", {88, 8, 104, 21}, tk::ComboBox::Style::DropDownList};
    tk::MonthCalendar kalender{*this, "Kalender", {8, 36, 191, 154}};
    tk::Label uhrzeit{*this, "UhrzeitLabel", {8, 200, 40, 13}, "Uhrzeit"};
    tk::Edit stunde{*this, "StundeEdit", {56, 196, 33, 21}};
    tk::UpDown stundeSpin{*this, "StundenUpDown", {89, 196, 16, 21}, stunde, 0, 23, 14};
    tk::Edit minute{*this, "MinutenEdit", {112, 196, 33, 21}};
    tk::UpDown minuteSpin{*this, "MinutenUpDown", {145, 196, 16, 21}, minute, 0, 59, 5};
    tk::Edit sekunde{*this, "SekundenEdit", {168, 196, 33, 21}};
    tk::UpDown sekundeSpin{*this, "SekundenUpDown", {201, 196, 16, 21}, sekunde, 0, 59, 9};
    tk::ComboBox stern{*this, "SternComboBox", {208, 36, 145, 21}, tk::ComboBox::Style::DropDown};
    tk::CheckBox folgen{*this, "FolgenCheckBox", {208, 66, 145, 17}, cp("Auf Kometen nachführen")};
    tk::Button ok{*this, "OKButton", {60, 228, 75, 25}, "OK"};
    tk::Button cancel{*this, "CancelButton", {150, 228, 75, 25}, "Cancel"};
    // clang-format on
};

TEST_F(QtFixture, EveryKindOfControlIsDrawnReadably) {
    ControlsSample sample;
    FormWindow window(sample);
    sample.show();
    const QImage image = window.grab().toImage();
    const QString screens = VANTIRO_SCREENS_DIR;
    ASSERT_TRUE(QDir().mkpath(screens));
    EXPECT_TRUE(image.save(screens + "/Kontrollelemente.png"));
    // Every control keeps the place the form gives it, so nothing overlaps its neighbour.
    for (tk::Control* c : sample.children()) {
        const QWidget* w = window.findChild<QWidget*>(QString::fromStdString(c->name()));
        ASSERT_NE(w, nullptr) << c->name();
        if (c->kind() != tk::Kind::Label) {
            EXPECT_EQ(w->geometry(), QRect(c->bounds().left, c->bounds().top, c->bounds().width,
                                           c->bounds().height))
                << c->name();
        }
    }
}

TEST_F(FreshHome, InfoMenuShowsTheAboutBoxAndAClickOnItHidesIt) {
    ScriptedPort port;
    Programm programm(port, dir.path().toStdString());
    const auto windows = renderForms(programm.forms(), &platform);
    FormWindow* info = nullptr;
    for (const auto& w : windows) {
        if (w->objectName() == "InfoForm") {
            info = w.get();
        }
    }
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->isVisible());
    auto* item = windows.front()->findChild<QAction*>("Info1");
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_TRUE(info->isVisible());
    QTest::mouseClick(info->clientArea(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(info->isVisible());
}

} // namespace
} // namespace vantiro::qt::testing
