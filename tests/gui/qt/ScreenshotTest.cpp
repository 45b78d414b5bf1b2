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
