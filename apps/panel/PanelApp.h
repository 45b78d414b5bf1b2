#pragma once
// The panel program as main() runs it, also in the process of an end-to-end test: the Qt
// platform installed, the one serial port routed by name (the --port names first, network
// addresses HOST:PORT to the TCP port, with --simulator the in-process telescope "Simulator",
// then the machine's ports), the start-up in `workingDirectory`, a window for every form,
// SIGINT/SIGTERM as the panel's close, with --connect the connect on the first system tick, and
// with --share and --stellarium the link offered to other programs (lines about them on stderr).
// Needs a QApplication; one at a time.

#include "control/Programm.h"
#include "control/Protokolldatei.h"
#include "qt/AlpacaTuer.h"
#include "qt/FormWindow.h"
#include "qt/Kreuzlauf.h"
#include "qt/PortChoice.h"
#include "qt/ProgramOptions.h"
#include "qt/QtPlatform.h"
#include "qt/QtSerialPort.h"
#include "qt/QtTcpPort.h"
#include "qt/ShareServer.h"
#include "qt/SignalClose.h"
#include "qt/StellariumServer.h"
#include "qt/Tuerdienste.h"
#include "sim/port/SimulatorPort.h"

#include <memory>
#include <string>
#include <vector>

namespace vantiro::qt {

class PanelApp {
public:
    // Throws what the start-up throws (its text is for the user).
    PanelApp(const ProgramOptions& options, const std::string& workingDirectory);
    ~PanelApp();
    PanelApp(const PanelApp&) = delete;
    PanelApp& operator=(const PanelApp&) = delete;

    // Runs the event loop until the main panel has closed; the program's exit code.
    int exec() { return platform_.exec(); }

    QtPlatform& platform() { return platform_; }
    Programm& programm() { return *programm_; }
    PortChoice& port() { return port_; }
    // The window of a form by its name ("LX200Form", "ComPortForm", ...); nullptr if none.
    FormWindow* window(const std::string& formName) const;
    // With --share, the server that offers the link to other programs; otherwise nullptr.
    ShareServer* share() const { return share_.get(); }
    // With --stellarium, the server of Stellarium's protocol; otherwise nullptr.
    StellariumServer* stellarium() const { return stellarium_.get(); }
    // With --alpaca, the ASCOM Alpaca door; otherwise nullptr.
    AlpacaTuer* alpaca() const { return alpaca_.get(); }

private:
    QtPlatform platform_;
    std::unique_ptr<protokoll::Protokolldatei> log_; // --log, when it could be opened
    QtSerialPort serial_;
    QtTcpPort network_;
    sim::SimulatorPort simulated_;
    PortChoice port_;
    std::unique_ptr<Programm> programm_;
    std::vector<std::unique_ptr<FormWindow>> windows_;
    std::unique_ptr<SignalClose> closeOnSignal_;
    // The doors of the shared link, and what they have in common.
    void doorsOpen(const ProgramOptions& options, const std::string& folder);
    // A door on `address` beyond this machine: the warning, and the window's title says so.
    void beyondThisMachine(std::string_view option, const TcpAddress& address);

    std::unique_ptr<Meldestelle> reports_;
    std::unique_ptr<Kreuzlauf> hubRun_;
    std::unique_ptr<ShareServer> share_;
    std::unique_ptr<StellariumServer> stellarium_;
    std::unique_ptr<AlpacaTuer> alpaca_;
    std::vector<std::string> sharedOn_; // the doors' addresses beyond this machine
};

} // namespace vantiro::qt
