// The panel program: its options, then the panel (PanelApp) until its main window closes.

#include "app/Datenordner.h"
#include "apps/panel/PanelApp.h"
#include "cli/Version.h"
#include "qt/Colors.h"
#include "qt/ProgramOptions.h"
#include "qt/QtGerman.h"
#include "qt/QtPlatform.h"
#include "qt/QtStart.h"
#include "qt/QtText.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kProgram = "vantiro";
constexpr const char* kAppId = "io.github.vantiro.Vantiro"; // desktop entry and icon

// The folder for Vantiro.ini and Bahnelem.dat, absolute: the working directory, --dir or
// --user-dir.
std::string filesFolder(const vantiro::cli::Folder& folder) {
    const std::string dir = vantiro::dateienOrdner(folder.dir, folder.user);
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    return ec ? dir : absolute.lexically_normal().string();
}

} // namespace

int main(int argc, char** argv) {
    using namespace vantiro;
    // The options are read and judged before Qt starts, which needs a display: --help,
    // --version and every mistake are answered over ssh and in scripts too.
    const std::vector<std::string> all(argv + 1, argv + argc);
    const std::vector<std::string> args = qt::withoutQtOptions(all);
    {
        qt::ProgramOptions early;
        const auto asked = cli::requested(qt::programOptionTable(early), args);
        if (asked == cli::Request::Help) {
            std::fputs(qt::programUsage().c_str(), stdout);
            return 0;
        }
        if (asked == cli::Request::Version) {
            std::fputs(cli::versionText(kProgram).c_str(), stdout);
            return 0;
        }
    }
    qt::ProgramOptions options;
    try {
        options = qt::parseProgramOptions(args);
    } catch (const cli::UsageError& e) {
        std::fputs(cli::usageErrorText(kProgram, e).c_str(), stderr);
        return 2;
    }
    std::optional<qt::QtStartWatch> watch(std::in_place, kProgram, all);
    QApplication app(argc, argv); // takes Qt's own options (-platform, -style, ...) out of argv
    watch.reset();
    QApplication::setApplicationName("Vantiro");
    QApplication::setApplicationVersion(cli::version());
    QApplication::setDesktopFileName(kAppId);
    // The theme's icon; run from a prefix that is not on the icon path, the prefix's own copy.
    QApplication::setWindowIcon(
        QIcon::fromTheme(kAppId, QIcon(QCoreApplication::applicationDirPath() +
                                       "/../share/icons/hicolor/256x256/apps/" + kAppId + ".png")));
    QApplication::setQuitOnLastWindowClosed(false); // the main form's close ends the program
    if (!qt::installQtGerman(app)) {
        std::fprintf(stderr,
                     "%s: Qts deutsche Übersetzung (qtbase_de.qm) fehlt, seine "
                     "eigenen Texte bleiben englisch\n",
                     kProgram);
    }

    // The look first: every box from here on, the start-up's too, is drawn in it.
    qt::setNightLook(options.night);
    const auto startError = [](const QString& text) {
        qt::makeMessageBox({qt::QtPlatform::BoxKind::Error, "Vantiro", text}, nullptr)->exec();
    };
    std::string folder;
    try {
        folder = filesFolder(options.folder);
    } catch (const std::exception& e) {
        // Started from the menu nobody reads standard error: the box says it too.
        std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
        startError(QString::fromUtf8(e.what()));
        return 1;
    }
    try {
        qt::PanelApp panel(options, folder);
        return panel.exec();
    } catch (const std::exception& e) {
        startError(qt::toQString(e.what()));
    }
    return 1;
}
