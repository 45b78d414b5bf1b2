/*
 * These tests exercise the toolkit's controls without a screen, on a headless platform that
 * records message boxes and the request to quit. Each test builds a form, attaches handlers that
 * count or log, and then acts either as the program would (the setters) or as the user would
 * (click, select, type, press). Much of what is checked is when a handler runs: on a real change,
 * not on a repeated one, and not on a disabled control. The rest covers values that must stay
 * within bounds while they are typed or set piece by piece.
 */
#include "toolkit/Form.h"
#include "toolkit/Headless.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace vantiro::tk {
namespace {

// The platform is registered globally, so it has to be in place before a test builds its form. The
// destructor body unregisters it before the member itself is destroyed, leaving no dangling
// pointer.
struct ControlsTest : ::testing::Test {
    HeadlessPlatform platform;
    ControlsTest() { setPlatform(&platform); }
    ~ControlsTest() override { setPlatform(nullptr); }
};

// Each control takes its parent by reference, so a parent must be declared before its children:
// group before its radio buttons, top before child. The buttons a, b and c share one group, while
// other belongs directly to the form; a and other start checked.
struct Dialog : Form {
    Dialog() : Form("Dialog", "Test", 200, 100) {}
    GroupBox group{*this, "group", {0, 0, 100, 100}, "g"};
    CheckBox check{*this, "check", {}, "c"};
    RadioButton a{group, "a", {}, "a", true};
    RadioButton b{group, "b", {}, "b"};
    RadioButton c{group, "c", {}, "c"};
    RadioButton other{*this, "other", {}, "o", true}; // another group
    MenuItem top{*this, "top", "Top"};
    MenuItem child{top, "child", "Child"};
};

TEST_F(ControlsTest, CheckBoxRunsItsClickOncePerChangeOfState) {
    Dialog d;
    int clicks = 0;
    d.check.onClick = [&] { ++clicks; };
    // Setting the state from code runs onClick too, but only on a change: the first call counts,
    // the second finds the box already checked.
    d.check.setChecked(true);
    d.check.setChecked(true);
    EXPECT_EQ(clicks, 1);
    d.check.click();
    EXPECT_FALSE(d.check.checked());
    EXPECT_EQ(clicks, 2);
    d.check.setEnabled(false);
    d.check.click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, RadioButtonsAreExclusiveWithinTheirGroupOnly) {
    Dialog d;
    int clicksA = 0, clicksB = 0;
    d.a.onClick = [&] { ++clicksA; };
    d.b.onClick = [&] { ++clicksB; };
    d.b.setChecked(true);
    EXPECT_FALSE(d.a.checked());
    EXPECT_TRUE(d.b.checked());
    EXPECT_FALSE(d.c.checked());
    EXPECT_TRUE(d.other.checked());
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 0); // being unchecked runs nothing
    d.b.click();
    EXPECT_EQ(clicksB, 1); // already checked
    d.a.click();
    EXPECT_EQ(clicksA, 1);
    EXPECT_FALSE(d.b.checked());
}

TEST_F(ControlsTest, DisabledParentMenuDisablesItsChildren) {
    Dialog d;
    int clicks = 0;
    d.child.onClick = [&] { ++clicks; };
    d.child.click();
    d.top.setEnabled(false);
    // The child's own flag stays set; effectiveEnabled also takes the parent into account, and
    // that is what click obeys.
    EXPECT_TRUE(d.child.enabled());
    EXPECT_FALSE(d.child.effectiveEnabled());
    d.child.click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ExceptionInAHandlerBecomesAnErrorBoxAndEndsOnlyThatHandler) {
    Dialog d;
    int after = 0;
    d.check.onClick = [&] {
        throw std::runtime_error("Kaputt");
        ++after;
    };
    d.check.click();
    // The new state was set before the handler ran and is not rolled back when the handler throws.
    // The exception does not reach the caller of click.
    EXPECT_TRUE(d.check.checked());
    ASSERT_EQ(platform.boxes.size(), 1U);
    EXPECT_EQ(platform.boxes[0],
              (HeadlessPlatform::Box{HeadlessPlatform::Box::Kind::Error, "Kaputt", {}}));
    EXPECT_EQ(after, 0);
}

TEST_F(ControlsTest, CloseThatFailsKeepsTheFormOpen) {
    Dialog d;
    d.setMainForm(true);
    d.show();
    // An exception in onClose vetoes the closing: the form stays visible and, although it is the
    // main form, no quit is requested. The second attempt, with a handler that returns normally,
    // does both.
    d.onClose = [] { throw std::runtime_error("Dateizugriff verweigert"); };
    d.close();
    EXPECT_TRUE(d.visible());
    EXPECT_FALSE(platform.quitRequested);
    d.onClose = [] {};
    d.close();
    EXPECT_FALSE(d.visible());
    EXPECT_TRUE(platform.quitRequested);
}

TEST_F(ControlsTest, ComboBoxSelectionAndText) {
    Dialog d;
    ComboBox box{d, "box", {}, ComboBox::Style::DropDownList};
    int changes = 0;
    box.onChange = [&] { ++changes; };
    box.setItems({"COM1", "COM10", "COM2"});
    EXPECT_EQ(box.itemIndex(), -1);
    box.setItemIndex(0);
    EXPECT_EQ(box.text(), "COM1");
    // An index past the end clears the selection and the text instead of throwing.
    box.setItemIndex(7);
    EXPECT_EQ(box.itemIndex(), -1);
    EXPECT_EQ(box.text(), "");
    box.select(2);
    EXPECT_EQ(box.text(), "COM2");
    EXPECT_EQ(changes, 1); // only the user's choice
    // Setting a text that equals an entry selects that entry, here index 1.
    box.setText("COM10");
    EXPECT_EQ(box.itemIndex(), 1);
}

TEST_F(ControlsTest, CalendarIsLenientWhileItsPartsAreSetOneAfterAnother) {
    Dialog d;
    MonthCalendar cal{d, "cal", {}};
    cal.setDate({2001, 1, 31});
    // 31 January moved to February is cut to the 28th. The shortened day is what remains, so
    // setting the day afterwards works from a valid date.
    cal.setMonth(2); // 31.02 on the way
    EXPECT_EQ(cal.date(), (MonthCalendar::Date{2001, 2, 28}));
    cal.setDay(15);
    EXPECT_EQ(cal.date(), (MonthCalendar::Date{2001, 2, 15}));
    cal.setDate({2000, 2, 30});
    EXPECT_EQ(cal.date(), (MonthCalendar::Date{2000, 2, 29}));
    // The calendar of the date conversion: Julian before the reform, so 1500 has a 29 February.
    cal.setDate({1500, 2, 30});
    EXPECT_EQ(cal.date(), (MonthCalendar::Date{1500, 2, 29}));
    // 1700 is divisible by 100 but not by 400, so after the reform it is no leap year and the 30th
    // becomes the 28th.
    cal.setDate({1700, 2, 30});
    EXPECT_EQ(cal.date(), (MonthCalendar::Date{1700, 2, 28}));
}

TEST_F(ControlsTest, UpDownIsBoundedAndShowsItsPositionInTheEdit) {
    Dialog d;
    Edit edit{d, "edit", {}};
    // The last three numbers are the lower bound, the upper bound and the starting position, which
    // appears in the edit at once.
    UpDown spin{d, "spin", {}, edit, 0, 59, 58};
    EXPECT_EQ(edit.text(), "58");
    spin.step(1);
    // The first step reached 59, the upper bound, so this one changes nothing.
    spin.step(1);
    EXPECT_EQ(spin.position(), 59);
    edit.setText("10"); // typed by the user
    spin.step(-1);
    EXPECT_EQ(edit.text(), "9");
    spin.setPosition(-5);
    EXPECT_EQ(edit.text(), "0");
}

TEST_F(ControlsTest, UpDownFollowsWhatIsTypedIntoItsEdit) {
    Dialog d;
    Edit edit{d, "edit", {}};
    UpDown spin{d, "spin", {}, edit, 1, 59, 30};
    struct Case {
        const char* typed;
        int position; // what the spinner holds afterwards
    };
    // The order of the rows matters, because one spinner goes through them all. Numbers outside 1
    // to 59 are bounded (99 gives 59, 0 gives 1), and $ or 0x marks hexadecimal. Text that is no
    // number, or one too large such as 4294967296, keeps the previous position: "12a" leaves the
    // 11 that "0x0B" set.
    const Case cases[] = {
        {"42", 42}, {"  7", 7},         {"+8", 8},    {"99", 59},  {"0", 1},
        {"-5", 1},  {"$A", 10},         {"0x0B", 11}, {"12a", 11}, {"12 ", 11},
        {"", 11},   {"4294967296", 11}, {"13", 13},
    };
    for (const Case& c : cases) {
        edit.setText(c.typed);
        EXPECT_EQ(spin.position(), c.position) << '"' << c.typed << '"';
    }
    EXPECT_EQ(edit.text(), "13"); // following the edit never rewrites it
    // The edit shows 99 while the spinner holds 59, so one step down gives 58 and not 98.
    edit.setText("99");
    spin.step(-1); // counts on from the bounded value, and shows it
    EXPECT_EQ(edit.text(), "58");
    edit.setText(" +20");
    spin.step(1);
    EXPECT_EQ(spin.position(), 21);
}

TEST_F(ControlsTest, TypedTextInADropDownSelectsNothing) {
    Dialog d;
    ComboBox box{d, "SternComboBox", {}, ComboBox::Style::DropDown};
    box.setItems({"Alpha Lupi", "Alpha Lyrae"});
    int changes = 0;
    box.onChange = [&] { ++changes; };
    box.select(1);
    box.type("Alpha Lupi"); // reads like the first entry
    EXPECT_EQ(box.itemIndex(), -1);
    EXPECT_EQ(box.text(), "Alpha Lupi");
    // One change came from select and one from type; typing counts as the user's doing even though
    // it leaves no entry selected.
    EXPECT_EQ(changes, 2);
    box.select(0);
    EXPECT_EQ(box.itemIndex(), 0);
    box.setEnabled(false);
    // A disabled box ignores typing, so the text of the entry chosen before stays.
    box.type("x");
    EXPECT_EQ(box.text(), "Alpha Lupi");
}

// The holds of a press-and-hold button: the mouse's press and release, and every other way the
// press ends, give exactly one release.
TEST_F(ControlsTest, AHeldButtonIsReleasedExactlyOnce) {
    // log is the expected sequence of handler calls: d for a press, u for a release.
    struct Step {
        const char* what;
        std::function<void(Dialog&, Button&)> act;
        const char* log;
    };
    const Step steps[] = {
        {"press and release", [](Dialog&, Button& b) { b.press(), b.release(); }, "du"},
        {"release alone", [](Dialog&, Button& b) { b.release(); }, ""},
        {"second press while held",
         [](Dialog&, Button& b) { b.press(), b.press(), b.release(), b.release(); }, "du"},
        {"disabled while held",
         [](Dialog&, Button& b) { b.press(), b.setEnabled(false), b.release(); }, "du"},
        {"hidden while held",
         [](Dialog&, Button& b) { b.press(), b.setVisible(false), b.release(); }, "du"},
        {"its group disabled while held",
         [](Dialog& d, Button& b) { b.press(), d.group.setEnabled(false), b.release(); }, "du"},
        {"form hidden while held",
         [](Dialog& d, Button& b) { d.show(), b.press(), d.hide(), b.release(); }, "du"},
        {"another control disabled",
         [](Dialog& d, Button& b) { b.press(), d.check.setEnabled(false), b.release(); }, "du"},
        {"every hold ended",
         [](Dialog&, Button& b) { b.press(), Button::releaseAll(), b.release(); }, "du"},
        {"pressed while disabled",
         [](Dialog&, Button& b) { b.setEnabled(false), b.press(), b.release(); }, ""},
        {"two holds", [](Dialog&, Button& b) { b.press(), b.release(), b.press(), b.release(); },
         "dudu"},
    };
    for (const Step& s : steps) {
        // Every step gets a new dialog and button, so a disabled or hidden state cannot leak into
        // the next one. The button sits in the group so that disabling the group reaches it.
        Dialog d;
        Button b{d.group, "NordButton", {}, "N"};
        std::string log;
        b.onMouseDown = [&] { log += 'd'; };
        b.onMouseUp = [&] { log += 'u'; };
        s.act(d, b);
        EXPECT_EQ(log, s.log) << s.what;
        EXPECT_FALSE(b.held()) << s.what;
    }
}

TEST_F(ControlsTest, AReleaseWhoseHandlerFailsEndsTheHoldAllTheSame) {
    Dialog d;
    Button b{d, "FokusInButton5", {}, "rein"};
    int ups = 0;
    b.onMouseUp = [&] {
        ++ups;
        throw std::runtime_error("Kommunikationsfehler"); // its box ends no further hold
    };
    // The failing handler opens an error box, and an opening box ends holds as well. The count
    // stays at 1 only if this hold is already over by then.
    b.press();
    b.release();
    b.release();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(platform.boxes.size(), 1U);
}

TEST_F(ControlsTest, WeekdayCountsFromSunday) {
    // Sunday is 1 and Saturday 7, so a Thursday gives 5.
    EXPECT_EQ(weekday(2001, 6, 21), 5); // a Thursday
    EXPECT_EQ(weekday(2026, 12, 27), 1);
    EXPECT_EQ(weekday(2000, 2, 29), 3);
}

} // namespace
} // namespace vantiro::tk
