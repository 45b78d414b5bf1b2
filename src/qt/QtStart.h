#pragma once
// What stands between the panel's command line and a running QApplication: Qt's own options,
// which QApplication takes out of argv itself, and a display, without which Qt aborts with
// advice to reinstall. The panel judges its options before Qt starts (so that a mistake gives
// its message and status 2 over ssh or in a script too) and says in one line what is missing.

#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

namespace vantiro::qt {

// `args` (after the program's name) without the options QApplication takes out of argv
// (-platform NAME, -style NAME or -style=NAME, -reverse, X11's -display NAME, ...; each also
// with "--"), so that what is left is what the panel reads after Qt.
std::vector<std::string> withoutQtOptions(const std::vector<std::string>& args);

// The platform Qt is told to use: the last -platform of `args`, else `environment` (the value
// of QT_QPA_PLATFORM); empty for Qt's default.
std::string qtPlatform(const std::vector<std::string>& args, const std::string& environment);

// The one line (UTF-8, with its line end) for a Qt whose platform did not start. `display` is
// the display the platform was to reach (-display, else DISPLAY or WAYLAND_DISPLAY), empty when
// none was named.
std::string noPlatformText(const std::string& program, const std::string& platform,
                           const std::string& display);

// The line (UTF-8, with its line end) for a platform plugin Qt does not have, as Qt's messages
// `qtMessages` of the failed start say it ("Could not find the Qt platform plugin ..."), with the
// plugins it has; empty when they say no such thing (the plugin is there and failed).
std::string missingPluginText(const std::string& program, const std::vector<QString>& qtMessages);

// While it lives (around the construction of QApplication), Qt's messages are held back. When
// Qt cannot start its platform, standard error gets missingPluginText where the plugin is not
// installed, else noPlatformText (for another platform than a display's, after Qt's own messages)
// and the program ends with status 1. When it goes, Qt's messages go on as before, the held ones
// first.
class QtStartWatch {
public:
    QtStartWatch(std::string program, const std::vector<std::string>& args);
    ~QtStartWatch();
    QtStartWatch(const QtStartWatch&) = delete;
    QtStartWatch& operator=(const QtStartWatch&) = delete;

private:
    QtMessageHandler previous_;
};

} // namespace vantiro::qt
