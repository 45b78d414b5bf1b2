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
        doorsOpen(options, workingDirectory);
        if (options.connect) {
            // The system tick's deferred connect runs it, as for "aufbauen" without a port.
            V().VerbindenNachPortwahl = true;
        }
    } catch (...) {
        stellarium_.reset();
        alpaca_.reset();
        share_.reset();
        hubRun_.reset();
        reports_.reset();
        windows_.clear();
        programm_.reset();
        protokoll::setKopf({});
        ProtokollAnschliessen(nullptr);
        tk::setPlatform(nullptr);
        throw;
    }
}

PanelApp::~PanelApp() {
    if (programm_) {
        // While the doors can still log it.
        programm_->kreuz().alleAnhalten("verliert das Panel (Programmende)");
    }
    stellarium_.reset();
    alpaca_.reset();
    share_.reset();
    hubRun_.reset();
    closeOnSignal_.reset();
    windows_.clear(); // before the forms they show
    programm_.reset();
    protokoll::ereignis("Programmende");
    protokoll::setKopf({});
    ProtokollAnschliessen(nullptr);
    tk::setPlatform(nullptr);
}

void PanelApp::doorsOpen(const ProgramOptions& options, const std::string& folder) {
    if (options.share.empty() && options.stellarium.empty() && options.alpaca.empty()) {
        return;
    }
    Drehkreuz& kreuz = programm_->kreuz();
    kreuz.setPanel(&programm_->panel()); // its tick goes before the clients
    // What becomes of the clients of every door goes into the protocol log, every line, and to
    // stderr at most a line a second.
    reports_ = std::make_unique<Meldestelle>(
        [](std::string_view line) { protokoll::ereignis(text::cp(line)); });
    kreuz.setMelden([this](std::string_view line) { (*reports_)(line); });
    hubRun_ = std::make_unique<Kreuzlauf>(kreuz);
    hubRun_->setFolgen([this] {
        reports_->nachholen();
        if (alpaca_) {
            alpaca_->pruefen();
        }
    });
    const auto addressOf = [](const std::string& option, const std::string& value) {
        const auto address = parseShareAddress(value);
        if (!address) {
            throw std::runtime_error(
                text::cp(option + " " + value + ": keine Adresse dieses Rechners mit Port"));
        }
        return *address;
    };
    if (!options.share.empty()) {
        const TcpAddress address = addressOf("--share", options.share);
        beyondThisMachine("--share", address);
        share_ = std::make_unique<ShareServer>(kreuz, address);
    }
    if (!options.stellarium.empty()) {
        const TcpAddress address = addressOf("--stellarium", options.stellarium);
        beyondThisMachine("--stellarium", address);
        stellarium_ = std::make_unique<StellariumServer>(kreuz, address);
    }
    if (!options.alpaca.empty()) {
        const TcpAddress address = addressOf("--alpaca", options.alpaca);
        beyondThisMachine("--alpaca", address);
        alpaca_ = std::make_unique<AlpacaTuer>(kreuz, address, folder, text::toUtf8(V().OrtName));
    }
}

void PanelApp::beyondThisMachine(std::string_view option, const TcpAddress& address) {
    if (!jenseitsLoopback(address)) {
        return;
    }
    const std::string warning = netzWarnung(option, address);
    std::fprintf(stderr, "vantiro: %s\n", warning.c_str());
    protokoll::ereignis(text::cp(warning));
    // Seen in the title, which the night look leaves to the window's frame.
    sharedOn_.push_back(address.text());
    std::string where;
    for (const std::string& a : sharedOn_) {
        where += (where.empty() ? "" : ", ") + a;
    }
    tk::Form& panel = programm_->panel();
    std::string caption = panel.caption();
    if (const auto mark = caption.find(text::cp(" – im Netz geteilt auf "));
        mark != std::string::npos) {
        caption.resize(mark);
    }
    panel.setCaption(caption + text::cp(" – im Netz geteilt auf " + where));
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
