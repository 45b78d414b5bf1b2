#include "control/Programm.h"

#include "app/Start.h"
#include "app/VANTIRODEF.h"
#include "link/Verbindung.h"
#include "panel/COMPortUnit.h"
#include "panel/Formen.h"
#include "panel/InfoUnit.h"
#include "panel/MainUnit.h"
#include "panel/UpdateInfoUnit.h"
#include "toolkit/Platform.h"

namespace vantiro {

struct Programm::Impl {
    explicit Impl(SerialPort& port) : panel(port), comPort(port) {}
    // Creation order: the main panel first, so it is the main window.
    TLX200Form panel;
    TComPortForm comPort;
    TUpdateInfoForm updateInfo;
    TInfoForm info;
};

namespace {

void gemeinsameWerteSetzen(const std::string& arbeitsverzeichnis) {
    VantiroDef& v = V();
    const tk::LocalDateTime jetzt = tk::platform().now();
    startwerteSetzen(v, datumText(jetzt.year, jetzt.month, jetzt.day),
                     zeitText(jetzt.hour, jetzt.minute, jetzt.second));
    programmVerzeichnisSetzen(v, arbeitsverzeichnis);
    einstellungenLesen(v);
    bahnelementeLesen(v);
}

} // namespace

Programm::Programm(SerialPort& port, std::string workingDirectory) {
    gemeinsameWerteSetzen(workingDirectory);
    impl_ = std::make_unique<Impl>(port);
    Formen& f = F();
    f.LX200Form = &impl_->panel;
    f.ComPortForm = &impl_->comPort;
    f.UpdateInfoForm = &impl_->updateInfo;
    f.InfoForm = &impl_->info;

    TLX200Form& panel = impl_->panel;
    panel.AutoVerbindungTrennen = [&panel] { AutoVerbindungTrennen(panel); };
    panel.FormCreate();
    impl_->comPort.FormCreate();
    panel.show();
}

Programm::~Programm() {
    F() = Formen{};
}

TLX200Form& Programm::panel() {
    return impl_->panel;
}

std::vector<tk::Form*> Programm::forms() const {
    return {&impl_->panel, &impl_->comPort, &impl_->updateInfo, &impl_->info};
}

} // namespace vantiro
