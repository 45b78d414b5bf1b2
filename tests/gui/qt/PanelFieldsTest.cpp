// The panel's fields in the real renderer: a port name of any length stays readable in
// "über Port", and a field the tick refreshes with the text it has is not painted again.

#include "RenderedPanel.h"
#include "panel/COMPortUnit.h"
#include "panel/Formen.h"
#include "panel/MainUnit.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <map>

namespace vantiro::qt::testing {
namespace {

TEST_F(RenderedPanel, PortFieldShowsEveryNameWholeOrShortenedInTheMiddle) {
    struct Case {
        const char* name;
        bool whole; // fits the group as it is
    };
    const Case cases[] = {
        {"getrennt", true},
        {"/dev/ttyACM0", true},
        {"127.0.0.1:41185", false},
        {"teleskop.local:4030", false},
        {"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", false},
    };
    TLX200Form& panel = programm.panel();
    QLabel* field = label("PortLabel");
    auto* group = windows.front()->findChild<QGroupBox*>("StatusGroupBox");
    ASSERT_NE(group, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel.PortLabel.setText(c.name);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(panel.PortLabel.text(), c.name); // others read the model's text: it stays whole
        // Inside the group's frame, from where the model puts it, on its own line.
        EXPECT_EQ(field->x(), 66);
        EXPECT_GE(field->width(), 74);
        EXPECT_LE(field->geometry().right(), group->width() - 3);
        EXPECT_EQ(field->height(), 15);
        const int needed = field->fontMetrics().horizontalAdvance(field->text());
        EXPECT_LE(needed, field->width());
        if (c.whole) {
            EXPECT_EQ(field->text(), name);
            EXPECT_TRUE(field->toolTip().isEmpty());
        } else {
            // Both ends of the name stay: the host and the port number, the device's tail.
            const QString shown = field->text();
            ASSERT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
            const QStringList ends = shown.split(QChar(0x2026));
            ASSERT_EQ(ends.size(), 2);
            EXPECT_FALSE(ends[0].isEmpty());
            EXPECT_FALSE(ends[1].isEmpty());
            EXPECT_TRUE(name.startsWith(ends[0]));
            EXPECT_TRUE(name.endsWith(ends[1]));
            EXPECT_EQ(field->toolTip(), name);
        }
    }
    panel.PortLabel.setText("teleskop.local:4030");
    ASSERT_TRUE(QDir().mkpath(VANTIRO_SCREENS_DIR));
    EXPECT_TRUE(group->grab().save(VANTIRO_SCREENS_DIR "/PortLabel-lang.png"));
    // A short name again: whole, and no tool tip left over.
    panel.PortLabel.setText("COM1");
    EXPECT_EQ(field->text(), "COM1");
    EXPECT_TRUE(field->toolTip().isEmpty());
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    std::map<QObject*, int> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints[watched];
        }
        return false;
    }
};

TEST_F(RenderedPanel, AFieldRefreshedWithItsOwnTextIsNotPaintedAgain) {
    TLX200Form& panel = programm.panel();
    windows.front()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.front().get()));
    QCoreApplication::processEvents();

    PaintCounter counter;
    QLabel* zeit = label("ZeitLabel");
    QLabel* rekt = label("RektLabel");
    QLabel* port = label("PortLabel");
    for (QLabel* w : {zeit, rekt, port}) {
        w->installEventFilter(&counter);
    }
    // What a tick does to fields that did not change: the same texts and colours again.
    for (int tick = 0; tick < 3; ++tick) {
        panel.ZeitLabel.setText(panel.ZeitLabel.text());
        panel.RektLabel.setText(std::string(panel.RektLabel.text()));
        panel.PortLabel.setText("127.0.0.1:41185"); // shortened: compared by its whole text
        panel.PortLabel.setColor(tk::kBlue);
        QCoreApplication::processEvents();
        counter.paints.clear(); // the first round changed the port field
    }
    panel.ZeitLabel.setText(panel.ZeitLabel.text());
    panel.PortLabel.setText("127.0.0.1:41185");
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints[zeit], 0);
    EXPECT_EQ(counter.paints[rekt], 0);
    EXPECT_EQ(counter.paints[port], 0);

    // A new text is painted, and only in its own field.
    panel.ZeitLabel.setText("21:15:03");
    QCoreApplication::processEvents();
    EXPECT_GE(counter.paints[zeit], 1);
    EXPECT_EQ(counter.paints[rekt], 0);
    EXPECT_EQ(zeit->text(), "21:15:03");
}

// With no serial port the dialog says so in words that are shown whole: the box's own line,
// and where USB adapters appear on the lines below it.
TEST_F(RenderedPanel, TheEmptyPortListIsSaidWhole) {
    port.names = {};
    TComPortForm& dialog = *F().ComPortForm;
    dialog.zeigenMitNeuerListe();
    FormWindow* window = nullptr;
    for (const auto& w : windows) {
        window = w->objectName() == "ComPortForm" ? w.get() : window;
    }
    ASSERT_NE(window, nullptr);
    auto* combo = window->findChild<QComboBox*>("PortComboBox");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->placeholderText(), QString::fromUtf8("Kein serieller Port gefunden"));
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect = combo->rect();
    const QRect feld = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, combo);
    EXPECT_LE(combo->fontMetrics().horizontalAdvance(combo->placeholderText()), feld.width());
    QString hinweis;
    for (const char* name : {"UsbHinweis1", "UsbHinweis2"}) {
        auto* l = window->findChild<QLabel*>(name);
        ASSERT_NE(l, nullptr) << name;
        EXPECT_TRUE(l->isVisible()) << name;
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << name;
        EXPECT_LE(l->geometry().right(), window->clientArea()->width()) << name;
        hinweis += (hinweis.isEmpty() ? "" : " ") + l->text();
    }
    EXPECT_EQ(hinweis, "USB-Adapter erscheinen als /dev/ttyUSB* oder /dev/ttyACM*.");

    ASSERT_TRUE(QDir().mkpath(VANTIRO_SCREENS_DIR));
    window->grab().save(VANTIRO_SCREENS_DIR "/ComPortForm-ohne-Port.png");

    port.names = {"COM1"};
    dialog.zeigenMitNeuerListe();
    EXPECT_FALSE(window->findChild<QLabel*>("UsbHinweis1")->isVisible());
}

} // namespace
} // namespace vantiro::qt::testing
