// The panel program: the Qt platform, the serial port (routed by name: the --port names first,
// network addresses HOST:PORT to the TCP port, with --simulator the in-process telescope
// "Simulator", then the machine's ports), the start-up, a window for every form, and
// SIGINT/SIGTERM as the panel's close.

#include "app/VANTIRODEF.h"
#include "control/Programm.h"
#include "panel/MainUnit.h"
#include "qt/FormWindow.h"
#include "qt/PortChoice.h"
#include "qt/ProgramOptions.h"
#include "qt/QtPlatform.h"
#include "qt/QtSerialPort.h"
#include "qt/QtTcpPort.h"
#include "qt/QtText.h"
#include "qt/SignalClose.h"

#include "sim/port/SimulatorPort.h"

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

    qt::QtPlatform platform;
    tk::setPlatform(&platform);
    qt::QtSerialPort serial;
    sim::SimulatorPort simulated;
    qt::QtTcpPort network;
    qt::PortChoice port(serial);
    port.addPort(network, [](const std::string& name) { return qt::isTcpPortName(name); });
    if (options->simulator) {
        port.addPort(simulated);
    }
    port.setLeadingNames(options->ports);

    int result = 1;
    try {
        Programm programm(port, workingDirectory());
        const auto windows = qt::renderForms(programm.forms(), &platform);
        const qt::SignalClose closeOnSignal([&programm] { programm.panel().close(); });
        if (options->connect) {
            // The system tick's deferred connect runs it, as for "aufbauen" without a port.
            V().VerbindenNachPortwahl = true;
        }
        result = platform.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Vantiro", qt::toQString(e.what()));
    }
    tk::setPlatform(nullptr);
    return result;
}
