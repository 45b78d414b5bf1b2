#include "toolkit/Form.h"
#include "toolkit/Headless.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vantiro::tk {
namespace {

struct ControlsTest : ::testing::Test {
    HeadlessPlatform platform;
    ControlsTest() { setPlatform(&platform); }
    ~ControlsTest() override { setPlatform(nullptr); }
};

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
    box.setItemIndex(7);
    EXPECT_EQ(box.itemIndex(), -1);
    EXPECT_EQ(box.text(), "");
    box.select(2);
    EXPECT_EQ(box.text(), "COM2");
    EXPECT_EQ(changes, 1); // only the user's choice
    box.setText("COM10");
    EXPECT_EQ(box.itemIndex(), 1);
}

TEST_F(ControlsTest, CalendarIsLenientWhileItsPartsAreSetOneAfterAnother) {
    Dialog d;
    MonthCalendar cal{d, "cal", {}};
    cal.setDate({2001, 1, 31});
    cal.setMonth(2); // 31.02 on the way
    EXPECT_EQ(cal.date(), (MonthCalendar::Date{2001, 2, 28}));
    cal.setDay(15);
    EXPECT_EQ(cal.date(), (MonthCalendar::Date{2001, 2, 15}));
    cal.setDate({2000, 2, 30});
    EXPECT_EQ(cal.date(), (MonthCalendar::Date{2000, 2, 29}));
}

TEST_F(ControlsTest, UpDownIsBoundedAndShowsItsPositionInTheEdit) {
    Dialog d;
    Edit edit{d, "edit", {}};
    UpDown spin{d, "spin", {}, edit, 0, 59, 58};
    EXPECT_EQ(edit.text(), "58");
    spin.step(1);
    spin.step(1);
    EXPECT_EQ(spin.position(), 59);
    edit.setText("10"); // typed by the user
    spin.step(-1);
    EXPECT_EQ(edit.text(), "9");
    spin.setPosition(-5);
    EXPECT_EQ(edit.text(), "0");
}

TEST_F(ControlsTest, WeekdayCountsFromSunday) {
    EXPECT_EQ(weekday(2001, 6, 21), 5); // a Thursday
    EXPECT_EQ(weekday(2026, 12, 27), 1);
    EXPECT_EQ(weekday(2000, 2, 29), 3);
}

} // namespace
} // namespace vantiro::tk
