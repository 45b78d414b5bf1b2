/*
 * Renders a sample form through the Qt platform, so tests can drive real widgets and compare them
 * with the model behind them. The base fixture installs the platform globally and collects its
 * boxes in a vector. The derived one then builds a window on the form, registers the pair as the
 * main form and shows it. Tests reach the model through the form's members and the widgets by
 * object name. On teardown the window goes first, then the form, and the platform is uninstalled
 * after both.
 */
#pragma once
// A small form with one control of every kind, and a fixture that renders it with the Qt
// platform installed and its boxes caught instead of shown.

#include "qt/FormWindow.h"
#include "qt/QtPlatform.h"
#include "text/Cp1252.h"
#include "toolkit/Form.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vantiro::qt::testing {

using text::cp;

// Members are built in the order of declaration and refer to earlier ones: a parent must stand
// before its children, and the edit before the up-down control bound to it.
class SampleForm : public tk::Form {
public:
    SampleForm() : tk::Form("SampleForm", cp("Prüfformular"), 320, 240) {
        setMainForm(true);
        leftGroup.setFont({"Times New Roman", 13, true});
        value.setFont({"Times New Roman", 13, false});
        value.setColor(tk::kBlue);
        name.setMaxLength(5);
        days.setItems({"Montag", "Dienstag", "Mittwoch"});
        trennen.setEnabled(false);
        separat.setEnabled(false);
    }

    tk::GroupBox leftGroup{*this, "LinksGroupBox", {8, 8, 150, 150}, " Links "};
    tk::Label value{leftGroup, "WertLabel", {8, 20, 60, 16}, cp("+00° 00' 00\"")};
    tk::Edit name{leftGroup, "NameEdit", {8, 40, 80, 21}, "abc"};
    tk::Button go{leftGroup, "GotoButton", {8, 66, 60, 25}, "GoTo"};
    tk::CheckBox track{leftGroup, "FolgenCheckBox", {8, 96, 120, 17}, "folgen"};
    tk::RadioButton slow{leftGroup, "LangsamRadioButton", {8, 114, 60, 17}, "langsam", true};
    tk::RadioButton fast{leftGroup, "SchnellRadioButton", {70, 114, 60, 17}, "schnell"};
    // Starts checked although "slow" does too; their parents differ, so they do not exclude each
    // other.
    tk::RadioButton outside{*this, "AussenRadioButton", {8, 170, 80, 17}, "allein", true};
    tk::ComboBox days{*this, "TagComboBox", {170, 8, 140, 21}, tk::ComboBox::Style::DropDownList};
    tk::ComboBox editable{*this, "FreiComboBox", {170, 34, 140, 21}, tk::ComboBox::Style::DropDown};
    tk::Shape lamp{*this, "LampeShape", {170, 60, 17, 17}, tk::kBlack};
    tk::Edit count{*this, "ZahlEdit", {170, 82, 40, 21}};
    // Bound to the edit above, with a range of 0 to 10 and a start at 3.
    tk::UpDown spin{*this, "ZahlUpDown", {210, 82, 16, 21}, count, 0, 10, 3};
    tk::MonthCalendar calendar{*this, "Kalender", {8, 190, 200, 45}};

    tk::MenuItem datei{*this, "Datei1", "Datei"};
    tk::MenuItem einstellungen{datei, "Einstellungen", "Einstellungen"};
    tk::MenuItem port{einstellungen, "COMPort1", "COM-Port"};
    tk::MenuItem strich{datei, "N1", "-"};
    tk::MenuItem beenden{datei, "Benden", "Beenden"};
    tk::MenuItem verbindung{*this, "Verbindung1", "Verbindung"};
    tk::MenuItem trennen{verbindung, "trennen1", "trennen"};
    tk::MenuItem separat{*this, "Sonder1", "Sonder"};
    tk::MenuItem komet{separat, "aufKomet1", "auf Komet"};
    tk::MenuItem info{*this, "Info1", "Info"};
};

// Installs a Qt platform whose boxes are recorded, for the lifetime of the fixture.
class QtFixture : public ::testing::Test {
protected:
    QtFixture() {
        platform.boxPresenter = [this](const QtPlatform::Box& box) { boxes.push_back(box); };
        tk::setPlatform(&platform);
    }
    ~QtFixture() override { tk::setPlatform(nullptr); }

    QtPlatform platform;
    std::vector<QtPlatform::Box> boxes;
};

// The sample form, rendered and shown.
class RenderedForm : public QtFixture {
protected:
    RenderedForm() {
        window = std::make_unique<FormWindow>(form);
        platform.setMainForm(&form, window.get());
        form.show();
    }
    // Drops the window while the form it was built on and the installed platform still exist.
    ~RenderedForm() override { window.reset(); }

    // The search covers nested children, so controls inside the group are found too. A wrong name
    // or type is reported, but the test runs on and the caller receives null.
    template <typename W> W* find(const char* objectName) const {
        W* w = window->findChild<W*>(objectName);
        EXPECT_NE(w, nullptr) << objectName;
        return w;
    }

    SampleForm form;
    std::unique_ptr<FormWindow> window;
};

} // namespace vantiro::qt::testing
