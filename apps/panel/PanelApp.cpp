#include "apps/panel/PanelApp.h"

#include "app/VANTIRODEF.h"
#include "apps/panel/Protokollkopf.h"
#include "control/Austauschen.h"
#include "panel/MainUnit.h"
#include "qt/Colors.h"
#include "text/Cp1252.h"

#include <QCoreApplication>

#include <clocale>
#include <cstdio>
#include <stdexcept>

namespace vantiro::qt {

PanelApp::PanelApp(const ProgramOptions& options, const std::string& workingDirectory)
    : port_(serial_) {
    // QApplication took the user's locale for the C library too; numbers in texts and
    // commands keep the "." whatever it is.
    std::setlocale(LC_NUMERIC, "C");
    tk::setPlatform(&platform_);
    if (!options.logFile.empty()) {
        std::string error;
        log_ = protokoll::Protokolldatei::oeffnen(options.logFile, error);
        if (!log_) {
            std::fprintf(stderr, "vantiro: %s; das Panel läuft ohne Protokoll.\n", error.c_str());
        }
        ProtokollAnschliessen(log_.get());
        if (log_) {
            // Before any line: whatever comes first in the file follows the header.
            std::vector<std::string> aufruf;
            for (const QString& a : QCoreApplication::arguments()) {
                aufruf.push_back(a.toStdString());
            }
            protokoll::setKopf([aufruf, workingDirectory](const std::string& port) {
                return protokollkopf(aufruf, workingDirectory, port);
            });
        }
    }
    try {
        port_.addPort(network_, [](const std::string& name) { return isTcpPortName(name); });
        if (options.simulator) {
            port_.addPort(simulated_);
        }
        port_.setLeadingNames(options.ports);
        programm_ = std::make_unique<Programm>(port_, workingDirectory);
        protokoll::ereignis("Panel gestartet"); // with the settings read: the header's values
        setNightLook(options.night);
        windows_ = renderForms(programm_->forms(), &platform_);
        closeOnSignal_ = std::make_unique<SignalClose>([this] { programm_->panel().close(); });
        if (!options.share.empty()) {
            const auto address = parseShareAddress(options.share);
            if (!address) {
                throw std::runtime_error(text::cp("--share " + options.share +
                                                  ": keine Adresse dieses Rechners mit Port"));
            }
            // What becomes of the clients goes into the protocol log, every line, and to stderr
            // at most a line a second (the share server's echo).
            const auto report = [](std::string_view line) { protokoll::ereignis(text::cp(line)); };
            relay_ = std::make_unique<Weitergabe>(port_, [this](std::string_view line) {
                if (share_) {
                    share_->say(line);
                }
            });
            share_ = std::make_unique<ShareServer>(*relay_, *address, report);
            share_->setEcho(true);
            relay_->setPanel(&programm_->panel());
            if (share_->beyondLoopback()) {
                // Seen in the title, which the night look leaves to the window's frame.
                tk::Form& panel = programm_->panel();
                panel.setCaption(panel.caption() +
                                 text::cp(" – im Netz geteilt auf " + address->text()));
            }
        }
        if (options.connect) {
            // The system tick's deferred connect runs it, as for "aufbauen" without a port.
            V().VerbindenNachPortwahl = true;
        }
    } catch (...) {
        share_.reset();
        relay_.reset();
        windows_.clear();
        programm_.reset();
        protokoll::setKopf({});
        ProtokollAnschliessen(nullptr);
        tk::setPlatform(nullptr);
        throw;
    }
}

PanelApp::~PanelApp() {
    if (relay_) {
        relay_->alleAnhalten(
            "verliert das Panel (Programmende)"); // while the server can still log it
    }
    share_.reset();
    relay_.reset();
    closeOnSignal_.reset();
    windows_.clear(); // before the forms they show
    programm_.reset();
    protokoll::ereignis("Programmende");
    protokoll::setKopf({});
    ProtokollAnschliessen(nullptr);
    tk::setPlatform(nullptr);
}

FormWindow* PanelApp::window(const std::string& formName) const {
    for (const auto& w : windows_) {
        if (w->model().name() == formName) {
            return w.get();
        }
    }
    return nullptr;
}

} // namespace vantiro::qt
