/*
 * Sorts Qt's own options out of a command line and, while QApplication starts, turns a failed
 * platform start into a one-line German message and exit status 1. The QtStartWatch constructor
 * works out platform and display from arguments and environment, stores them in a static Watch and
 * installs hold() as Qt's message handler. From then on Qt's messages collect in that Watch
 * through the global pointer current. A fatal one ends the program inside hold(); otherwise the
 * destructor restores the former handler and passes the collected messages on in order.
 */
#include "qt/QtStart.h"

#include <QRegularExpression>

#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vantiro::qt {
namespace {

// QApplication's options (QGuiApplication's, QApplication's, QCoreApplication's and the X11
// platform's), as Qt 6 takes them: a value in the next argument, and for some also after "=".
constexpr std::string_view kWithValue[] = {"-platform",        "-platformpluginpath",
                                           "-platformtheme",   "-plugin",
                                           "-qwindowgeometry", "-geometry",
                                           "-qwindowtitle",    "-title",
                                           "-qwindowicon",     "-icon",
                                           "-session",         "-style",
                                           "-stylesheet",      "-qmljsdebugger",
                                           "-display",         "-name",
                                           "-visual"};
// These carry their value in the same argument, so the argument after them is not skipped. The
// form "-platform=xcb" is not among them and stays in the list as an ordinary argument.
constexpr std::string_view kWithEquals[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};
constexpr std::string_view kFlags[] = {"-reverse", "-testability", "-widgetcount",
                                       "-qdevel",  "-nograb",      "-dograb"};

// Qt reads "--style" as "-style".
std::string_view oneDash(std::string_view a) {
    return a.substr(0, 2) == "--" ? a.substr(1) : a;
}

template <std::size_t N> bool among(std::string_view a, const std::string_view (&names)[N]) {
    return std::find(std::begin(names), std::end(names), a) != std::end(names);
}

bool withEquals(std::string_view a) {
    return std::any_of(std::begin(kWithEquals), std::end(kWithEquals),
                       [a](std::string_view p) { return a.substr(0, p.size()) == p; });
}

// The value of the last `name` (one of kWithValue) in `args`, or nullptr.
const std::string* lastValue(const std::vector<std::string>& args, std::string_view name) {
    // Points into args, so the result is valid only while the caller's vector lives unchanged.
    const std::string* value = nullptr;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = oneDash(args[i]);
        if (among(a, kWithValue)) {
            // An option at the very end has no value and leaves an earlier one standing:
            // "-platform xcb -platform" gives "xcb".
            if (a == name && i + 1 < args.size()) {
                value = &args[i + 1];
            }
            // Skips the value whichever option it belongs to, so in "-title -platform" the second
            // word is a title and not an option.
            ++i;
        }
    }
    return value;
}

// An empty name means Qt's default and counts as a display platform. Only the beginning is
// compared, so "wayland-egl" passes as well, while "offscreen" does not.
bool displayPlatform(const std::string& platform) {
    return platform.empty() || platform.rfind("xcb", 0) == 0 || platform.rfind("wayland", 0) == 0;
}

std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Owns copies of the strings, because QMessageLogContext holds bare pointers that need not outlive
// the handler's call.
struct Held {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString message;
};

struct Watch {
    std::string program;
    std::string platform;
    std::string display;
    std::vector<Held> held;
};
// Qt's handler is a plain function without user data, so hold() finds its state here. It must be
// set whenever hold() is installed, since hold() dereferences it unchecked.
Watch* current = nullptr;

void hold(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    Watch& w = *current;
    // Qt's last word when no platform plugin could start; it would abort after it.
    if (type == QtFatalMsg && message.contains(QStringLiteral("platform plugin"))) {
        std::vector<QString> messages;
        for (const Held& h : w.held) {
            messages.push_back(h.message);
        }
        messages.push_back(message);
        const std::string missing = missingPluginText(w.program, messages);
        if (!missing.empty()) {
            std::fputs(missing.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(1);
        }
        // The single line for such a platform gives no cause, so Qt's held messages are printed
        // before it. For a display platform they are dropped.
        if (!displayPlatform(w.platform)) {
            for (const Held& h : w.held) {
                const QMessageLogContext c(h.file.c_str(), h.line, h.function.c_str(),
                                           h.category.c_str());
                std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(h.type, c, h.message)));
            }
        }
        std::fputs(noPlatformText(w.program, w.platform, w.display).c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    // A fatal message cannot wait for the destructor, which would not run any more.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        std::fflush(stderr);
        std::abort();
    }
    // Context pointers may be null, and a std::string must not be built from null; empty text
    // stands in.
    w.held.push_back({type, context.file ? context.file : "",
                      context.function ? context.function : "",
                      context.category ? context.category : "", context.line, message});
}

} // namespace

std::vector<std::string> withoutQtOptions(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = oneDash(args[i]);
        if (among(a, kWithValue)) {
            ++i; // its value; a last one without a value Qt drops as well
        } else if (!among(a, kFlags) && !withEquals(a)) {
            // Keeps the original spelling; the shortened form serves only for comparing, so
            // "--port" stays "--port".
            rest.push_back(args[i]);
        }
    }
    return rest;
}

std::string qtPlatform(const std::vector<std::string>& args, const std::string& environment) {
    const std::string* given = lastValue(args, "-platform");
    return given ? *given : environment;
}

std::string noPlatformText(const std::string& program, const std::string& platform,
                           const std::string& display) {
    if (!displayPlatform(platform)) {
        return program + ": Qts Plattform „" + platform + "“ lässt sich nicht starten\n";
    }
    const std::string variable = platform.rfind("wayland", 0) == 0 ? "WAYLAND_DISPLAY" : "DISPLAY";
    return program + ": das Panel braucht eine grafische Sitzung: " +
           (display.empty() ? variable + " ist nicht gesetzt"
                            : "keine Verbindung zur Anzeige „" + display + "“") +
           "\n";
}

std::string missingPluginText(const std::string& program, const std::vector<QString>& qtMessages) {
    static const QRegularExpression notFound(
        QStringLiteral(R"re(Could not find the Qt platform plugin "([^"]*)")re"));
    // The lazy capture leaves out a final full stop and white space: "Available platform plugins
    // are: xcb, offscreen." yields "xcb, offscreen".
    static const QRegularExpression available(
        QStringLiteral(R"re(Available platform plugins are: ([^\n]*?)\.?\s*$)re"));
    QString plugin, plugins;
    // Name and list may stand in one message or in two; the last match of each counts.
    for (const QString& m : qtMessages) {
        if (const auto match = notFound.match(m); match.hasMatch()) {
            plugin = match.captured(1);
        }
        if (const auto match = available.match(m); match.hasMatch()) {
            plugins = match.captured(1);
        }
    }
    if (plugin.isEmpty()) {
        return {};
    }
    // Debian's package names: the Wayland plugin comes on its own.
    const std::string paket =
        plugin.startsWith(QStringLiteral("wayland")) ? " (Debian: Paket qt6-wayland)" : "";
    return program + ": Qts Plattform-Plugin „" + plugin.toStdString() + "“ ist nicht installiert" +
           paket + (plugins.isEmpty() ? std::string() : "; vorhanden: " + plugins.toStdString()) +
           "\n";
}

QtStartWatch::QtStartWatch(std::string program, const std::vector<std::string>& args) {
    static Watch watch;
    watch.program = std::move(program);
    watch.platform = qtPlatform(args, environment("QT_QPA_PLATFORM"));
    if (watch.platform.rfind("wayland", 0) == 0) {
        watch.display = environment("WAYLAND_DISPLAY");
    } else {
        const std::string* given = lastValue(args, "-display");
        watch.display = given ? *given : environment("DISPLAY");
    }
    watch.held.clear();
    current = &watch;
    previous_ = qInstallMessageHandler(hold);
}

QtStartWatch::~QtStartWatch() {
    // Must come before the replay: with hold() still installed, the messages would be collected
    // again instead of shown, and current is null by then.
    qInstallMessageHandler(previous_);
    std::vector<Held> held;
    held.swap(current->held);
    current = nullptr;
    for (const Held& h : held) {
        const QMessageLogContext c(h.file.c_str(), h.line, h.function.c_str(), h.category.c_str());
        qt_message_output(h.type, c, h.message);
    }
}

} // namespace vantiro::qt
