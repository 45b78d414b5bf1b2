#include "control/Leitungsbelegung.h"

#include "control/Zielbuch.h"
#include "toolkit/Platform.h"

namespace vantiro {
namespace {

std::function<void()>& schliessschritt() {
    static std::function<void()> s;
    return s;
}

} // namespace

void BelegungsPort::open(const std::string& name) {
    tk::markHandler();
    port_.open(name);
}

void BelegungsPort::close() {
    tk::markHandler();
    if (schliessschritt() && port_.isOpen()) {
        schliessschritt()();
    }
    port_.close();
}

void BelegungsPort::purge() {
    tk::markHandler();
    port_.purge();
}

std::string BelegungsPort::purgeAndReport() {
    tk::markHandler();
    return port_.purgeAndReport();
}

std::size_t BelegungsPort::write(std::string_view bytes) {
    tk::markHandler();
    ZielPanelGeschrieben(bytes);
    return port_.write(bytes);
}

std::optional<char> BelegungsPort::readByte(std::chrono::milliseconds timeout) {
    tk::markHandler();
    return port_.readByte(timeout);
}

bool leitungBelegt() {
    return tk::markedHandlerRunning();
}

void leitungFreigeben() {
    tk::unmarkHandler();
}

void vorDemSchliessen(std::function<void()> schritt) {
    schliessschritt() = std::move(schritt);
}

} // namespace vantiro
