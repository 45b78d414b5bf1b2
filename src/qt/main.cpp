// The panel program: its options, then the panel (PanelApp) until its main window closes.

#include "qt/PanelApp.h"
#include "qt/ProgramOptions.h"
#include "qt/QtText.h"
#include "qt/ShareServer.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string workingDirectory() {
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    return ec ? std::string(".") : cwd.string();
}

} // namespace

int main(int argc, char** argv) {
    using namespace vantiro;
    // --help works without a display, so it is looked for before Qt starts.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(qt::programUsage(), stdout);
            return 0;
        }
    }
    QApplication app(argc, argv); // takes Qt's own options (-platform, -style, ...) out of argv
    QApplication::setApplicationName("Vantiro");
    QApplication::setQuitOnLastWindowClosed(false); // the main form's close ends the program

    std::string error;
    const auto options =
        qt::parseProgramOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "vantiro: %s\n\n%s", error.c_str(), qt::programUsage());
        return 2;
    }
    if (!options->share.empty() && !qt::parseShareAddress(options->share, error)) {
        std::fprintf(stderr, "vantiro: %s\n", error.c_str());
        return 2;
    }
    try {
        qt::PanelApp panel(*options, workingDirectory());
        return panel.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Vantiro", qt::toQString(e.what()));
    }
    return 1;
}
