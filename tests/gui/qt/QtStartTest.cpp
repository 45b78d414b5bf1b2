// Qt's own options set apart from the panel's, and the line for a Qt without its display.

#include "qt/QtStart.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantiro::qt {
namespace {

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& a : v) {
        s += (s.empty() ? "" : " ") + a;
    }
    return s;
}

// What Qt 6 takes out of argv, as QApplication does on X11 (checked there, one option at a
// time); the panel's own options and its mistakes stay for its parser.
TEST(QtStartTest, QtsOptionsGoThePanelsStay) {
    struct Case {
        std::vector<std::string> args;
        std::string rest;
    };
    const Case cases[] = {
        {{}, ""},
        {{"--port", "/dev/pts/5", "--connect"}, "--port /dev/pts/5 --connect"},
        {{"-platform", "offscreen", "--night"}, "--night"},
        {{"--platform", "xcb", "--simulator"}, "--simulator"},
        {{"-style", "fusion", "-style=windows", "--style=fusion", "-stylesheet=a.qss"}, ""},
        {{"-stylesheet", "a.qss", "-qmljsdebugger=port:1", "-qmljsdebugger", "x"}, ""},
        {{"-display", ":1", "-name", "n", "-visual", "0", "-geometry", "9x9", "-title", "t"}, ""},
        {{"-icon", "i", "-qwindowicon", "i", "-qwindowtitle", "t", "-qwindowgeometry", "9x9"}, ""},
        {{"-platformtheme", "t", "-platformpluginpath", "/p", "-plugin", "p", "-session", "s"}, ""},
        {{"-reverse", "--reverse", "-testability", "-widgetcount", "-qdevel", "-nograb", "-dograb"},
         ""},
        // A value is taken whatever it looks like, as Qt takes it; a last option without one
        // goes too.
        {{"-style", "--bogus", "--log", "p.log", "-platform"}, "--log p.log"},
        // Not Qt's: the panel's parser calls them unknown.
        {{"--bogus", "-V", "-platform=xcb", "-sync", "-port", "x"},
         "--bogus -V -platform=xcb -sync -port x"},
        {{"--port=-style", "--", "-h"}, "--port=-style -- -h"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(joined(withoutQtOptions(c.args)), c.rest) << joined(c.args);
    }
}

TEST(QtStartTest, PlatformFromTheLastOptionElseTheEnvironment) {
    EXPECT_EQ(qtPlatform({}, ""), "");
    EXPECT_EQ(qtPlatform({}, "offscreen"), "offscreen");
    EXPECT_EQ(qtPlatform({"-platform", "xcb"}, "offscreen"), "xcb");
    EXPECT_EQ(qtPlatform({"-platform", "xcb", "--platform", "vnc"}, ""), "vnc");
    EXPECT_EQ(qtPlatform({"-platform"}, "offscreen"), "offscreen");
    // "-platform" as the value of another of Qt's options is no platform.
    EXPECT_EQ(qtPlatform({"-title", "-platform", "x"}, ""), "");
}

TEST(QtStartTest, OneLineSaysWhatIsMissing) {
    EXPECT_EQ(noPlatformText("vantiro", "", ""),
              "vantiro: das Panel braucht eine grafische Sitzung: DISPLAY ist nicht gesetzt\n");
    EXPECT_EQ(noPlatformText("vantiro", "xcb", ":7"),
              "vantiro: das Panel braucht eine grafische Sitzung: keine Verbindung zur Anzeige "
              "„:7“\n");
    EXPECT_EQ(noPlatformText("vantiro", "wayland", ""),
              "vantiro: das Panel braucht eine grafische Sitzung: WAYLAND_DISPLAY ist nicht "
              "gesetzt\n");
    EXPECT_EQ(noPlatformText("vantiro", "eglfs", ""),
              "vantiro: Qts Plattform „eglfs“ lässt sich nicht starten\n");
}

// Qt's own words, when the plugin is not installed and when it is there but cannot connect.
TEST(QtStartTest, AMissingPluginIsSaidWithThePluginsQtHas) {
    const QString fatal = QStringLiteral(
        "This application failed to start because no Qt platform plugin could be initialized. "
        "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
        "minimal, offscreen, xcb.\n");
    EXPECT_EQ(
        missingPluginText(
            "vantiro",
            {QStringLiteral(R"(Could not find the Qt platform plugin "wayland" in "")"), fatal}),
        "vantiro: Qts Plattform-Plugin „wayland“ ist nicht installiert (Debian: Paket "
        "qt6-wayland); vorhanden: minimal, offscreen, xcb\n");
    EXPECT_EQ(missingPluginText("vantiro", {QStringLiteral(R"(Could not find the Qt platform )"
                                                           R"(plugin "cocoa" in "")")}),
              "vantiro: Qts Plattform-Plugin „cocoa“ ist nicht installiert\n");
    EXPECT_EQ(missingPluginText("vantiro",
                                {QStringLiteral("could not connect to display :77"),
                                 QStringLiteral(R"(Could not load the Qt platform plugin "xcb" )"
                                                R"(in "" even though it was found.)"),
                                 fatal}),
              "");
}

} // namespace
} // namespace vantiro::qt
