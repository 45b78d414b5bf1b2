// The panel program: the Qt platform, the serial port (with --simulator, the in-process
// telescope first in the port list), the start-up, and a window for every form.

#include "control/Programm.h"
#include "qt/FormWindow.h"
#include "qt/PortChoice.h"
#include "qt/QtPlatform.h"
#include "qt/QtSerialPort.h"
#include "qt/QtText.h"

#include "sim/port/SimulatorPort.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage = "Aufruf: vantiro [--simulator] [--help]\n"
                               "  --simulator  bietet das simulierte Teleskop als Port "
                               "\"Simulator\" an\n"
                               "  --help       zeigt diesen Text\n";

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
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    QApplication app(argc, argv); // takes Qt's own options (-platform, -style, ...) out of argv
    QApplication::setApplicationName("Vantiro");
    QApplication::setQuitOnLastWindowClosed(false); // the main form's close ends the program

    bool simulator = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--simulator") {
            simulator = true;
        } else {
            std::fprintf(stderr, "vantiro: unbekannte Option %s\n%s", argv[i], kUsage);
            return 2;
        }
    }

    qt::QtPlatform platform;
    tk::setPlatform(&platform);
    qt::QtSerialPort serial;
    SerialPort* port = &serial;
    sim::SimulatorPort simulated;
    qt::PortChoice choice(simulated, serial);
    if (simulator) {
        port = &choice;
    }

    int result = 1;
    try {
        Programm programm(*port, workingDirectory());
        const auto windows = qt::renderForms(programm.forms(), &platform);
        result = QApplication::exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Vantiro", qt::toQString(e.what()));
    }
    tk::setPlatform(nullptr);
    return result;
}
