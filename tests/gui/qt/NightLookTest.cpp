// The night look: every window of the program, the boxes, menus, popups and tool tips drawn in
// dim red on black, with nothing green or blue on the screen; the model's colours untouched,
// and the normal look back at the press of F9.

#include "RenderedPanel.h"
#include "panel/COMPortUnit.h"
#include "panel/Formen.h"
#include "panel/MainUnit.h"
#include "qt/Colors.h"
#include "qt/ProgramOptions.h"
#include "qt/Widgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QTest>
#include <QToolTip>

namespace vantiro::qt::testing {
namespace {

// The most green and blue a pixel of the night look may carry (the style's faint contrast
// lines and the fonts' antialiasing stay below it).
constexpr int kMostGreenOrBlue = 0x30;

// What a picture holds that the night look must not show, and how bright its reds are.
struct Glare {
    int pixels = 0;
    QPoint first;
    QColor colour;
    int brightestRed = 0;
};

Glare glareIn(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    Glare g;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            g.brightestRed = std::max(g.brightestRed, qRed(p));
            if (qGreen(p) > kMostGreenOrBlue || qBlue(p) > kMostGreenOrBlue) {
                if (g.pixels++ == 0) {
                    g.first = {x, y};
                    g.colour = QColor(p);
                }
            }
        }
    }
    return g;
}

// Grabs a widget, saves it for review, and checks that it is dim red on black with something
// drawn on it.
void expectNightPicture(QWidget* w, const QString& name) {
    ASSERT_NE(w, nullptr) << name.toStdString();
    const QImage image = w->grab().toImage();
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    const QString screens = VANTIRO_SCREENS_DIR "/nacht";
    ASSERT_TRUE(QDir().mkpath(screens));
    image.save(screens + "/" + name + ".png");
    const Glare g = glareIn(image);
    EXPECT_EQ(g.pixels, 0) << name.toStdString() << ": first at " << g.first.x() << ","
                           << g.first.y() << " " << g.colour.name().toStdString();
    EXPECT_GE(g.brightestRed, 0x50) << name.toStdString() << " shows nothing readable";
}

class NightPanel : public RenderedPanel {
protected:
    NightPanel() { setNightLook(true); }
    ~NightPanel() override { setNightLook(false); }
};

TEST_F(NightPanel, EveryFormIsDimRedOnBlack) {
    TLX200Form& panel = programm.panel();
    // The panel as it looks at work: linked, a lamp lit, a field red.
    panel.PortLabel.setText("/dev/ttyUSB0");
    panel.PortLabel.setColor(tk::kBlue);
    panel.StartStopShape.setColor(tk::kGreen);
    panel.ActionShape.setColor(tk::kYellow);
    panel.BemerkungLabel.setColor(tk::kRed);
    for (const auto& w : windows) {
        w->model().show();
        QCoreApplication::processEvents();
        expectNightPicture(w.get(), w->objectName());
    }
    // The model keeps its own colours; only the renderer maps them.
    EXPECT_EQ(panel.PortLabel.color(), tk::kBlue);
    EXPECT_EQ(panel.BemerkungLabel.color(), tk::kRed);
}

TEST_F(NightPanel, MenusPopupsToolTipsAndBoxesFollow) {
    FormWindow& main = *windows.front();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // Every menu of the bar, with its disabled items.
    for (QAction* a : main.menuBar()->actions()) {
        if (QMenu* menu = a->menu()) {
            menu->popup(main.mapToGlobal(QPoint(10, 10)));
            QCoreApplication::processEvents();
            expectNightPicture(menu, "Menue-" + menu->objectName());
            menu->hide();
        }
    }
    // The port dialog's open list, and its tool tip.
    FormWindow* ports = nullptr;
    for (const auto& w : windows) {
        ports = w->objectName() == "ComPortForm" ? w.get() : ports;
    }
    ASSERT_NE(ports, nullptr);
    ports->model().show();
    auto* combo = ports->findChild<QComboBox*>("PortComboBox");
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    QCoreApplication::processEvents();
    expectNightPicture(combo->view()->window(), "Portliste-offen");
    combo->hidePopup();
    QToolTip::showText(combo->mapToGlobal(QPoint(5, 5)),
                       "USB-Adapter: FT232R USB UART (FTDI)\nSeriennummer: A50285BI", combo);
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        tip = w->inherits("QTipLabel") && w->isVisible() ? w : tip;
    }
    expectNightPicture(tip, "Tooltip");
    QToolTip::hideText();

    // The error and information boxes and the input box.
    for (const auto kind : {QtPlatform::BoxKind::Error, QtPlatform::BoxKind::Info}) {
        const auto box = makeMessageBox(
            {kind, "Vantiro", QString::fromUtf8("Objekt steht unter dem Höhe-Grenzwert")}, &main);
        box->show();
        QCoreApplication::processEvents();
        expectNightPicture(box.get(), kind == QtPlatform::BoxKind::Error ? "Fehlerbox" : "Infobox");
    }
    const auto input = makeInputDialog("Messier", "Messier-Nummer", "31", &main);
    input->show();
    QCoreApplication::processEvents();
    expectNightPicture(input.get(), "Eingabebox");
}

// Qt's style as it is on an X11 desktop without a theme of its own: OK and Cancel with icons.
class ButtonIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        return hint == SH_DialogButtonBox_ButtonsHaveIcons
                   ? 1
                   : QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// The boxes' buttons carry no icon of the style's (green and blue arrows and ticks).
TEST_F(NightPanel, BoxButtonsCarryNoStyleIcons) {
    const QString style = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
    QApplication::setStyle(new ButtonIconStyle(style));
    QApplication::setPalette(palette); // a new style brings its own palette
    FormWindow& main = *windows.front();
    std::vector<std::pair<std::unique_ptr<QDialog>, QString>> boxes;
    boxes.emplace_back(
        makeMessageBox({QtPlatform::BoxKind::Error, "Vantiro", "Kommunikationsfehler"}, &main),
        "Fehlerbox-Knopfsymbole");
    boxes.emplace_back(makeInputDialog("Messier", "Messier-Nummer", "31", &main),
                       "Eingabebox-Knopfsymbole");
    for (const auto& [box, name] : boxes) {
        box->show();
        QCoreApplication::processEvents();
        const auto buttons = box->findChildren<QAbstractButton*>();
        EXPECT_FALSE(buttons.isEmpty()) << name.toStdString();
        for (QAbstractButton* b : buttons) {
            EXPECT_TRUE(b->icon().isNull())
                << name.toStdString() << ": " << b->text().toStdString();
        }
        expectNightPicture(box.get(), name);
        box->hide();
    }
    boxes.clear();
    QApplication::setStyle(style);
    QApplication::setPalette(palette);
}

TEST_F(NightPanel, DisplayFieldsAreBrighterThanCaptionsAndLampsDifferInShape) {
    const QColor caption = label("PortCaption")->palette().color(QPalette::WindowText);
    const QColor field = label("PortLabel")->palette().color(QPalette::WindowText);
    EXPECT_GT(field.red(), caption.red());
    // The armed lamp (green) is a bright disc; the unarmed one (red) a dim disc with a bar;
    // the dark phase of the blink (black) an empty ring.
    const LampLook on = lampLook(tk::kGreen);
    const LampLook off = lampLook(tk::kRed);
    const LampLook dark = lampLook(tk::kBlack);
    EXPECT_GT(on.fill.red(), off.fill.red());
    EXPECT_GT(off.fill.red(), dark.fill.red());
    EXPECT_FALSE(on.bar);
    EXPECT_TRUE(off.bar);
    EXPECT_FALSE(dark.bar);
}

TEST_F(RenderedPanel, F9SwitchesTheLookBothWaysInEveryForm) {
    TLX200Form& panel = programm.panel();
    FormWindow& main = *windows.front();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QLabel* port = label("PortLabel");
    EXPECT_EQ(port->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    ASSERT_FALSE(nightLook());

    QApplication::setActiveWindow(&main);
    QTest::keyClick(&main, Qt::Key_F9);
    EXPECT_TRUE(nightLook());
    QCoreApplication::processEvents();
    EXPECT_EQ(glareIn(main.grab().toImage()).pixels, 0);
    EXPECT_EQ(panel.PortLabel.color(), tk::kRed);
    // What the program sets in the night look shows in it, too.
    panel.PortLabel.setColor(tk::kBlue);
    EXPECT_EQ(port->palette().color(QPalette::WindowText).green(), 0);
    EXPECT_EQ(port->palette().color(QPalette::WindowText).blue(), 0);

    // Another form's own F9 brings the normal look back everywhere.
    FormWindow* other = windows.back().get();
    other->model().show();
    QApplication::setActiveWindow(other);
    QTest::keyClick(other, Qt::Key_F9);
    EXPECT_FALSE(nightLook());
    EXPECT_EQ(port->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(main.clientArea()->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Window));
    EXPECT_GT(glareIn(main.grab().toImage()).pixels, 0); // the blue fields are back
}

// A modal box blocks the keys of the windows beneath it: F9 in the box itself switches the look.
TEST_F(RenderedPanel, F9SwitchesTheLookUnderAModalBoxToo) {
    FormWindow& main = *windows.front();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    ASSERT_FALSE(nightLook());
    const auto box =
        makeMessageBox({QtPlatform::BoxKind::Error, "Vantiro", "Kommunikationsfehler"}, &main);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    QApplication::setActiveWindow(box.get());
    QTest::keyClick(box.get(), Qt::Key_F9);
    EXPECT_TRUE(nightLook());
    const auto input = makeInputDialog("Messier", "Messier-Nummer", "31", &main);
    input->setWindowModality(Qt::ApplicationModal);
    input->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(input.get()));
    QApplication::setActiveWindow(input.get());
    QTest::keyClick(input.get(), Qt::Key_F9);
    EXPECT_FALSE(nightLook());
}

} // namespace
} // namespace vantiro::qt::testing
