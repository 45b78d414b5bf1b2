/*
 * Each port call marks the running handler before it is forwarded, so the handler counts as
 * holding the line even when the call fails. The mark lives in the toolkit; leitungBelegt only
 * queries it and leitungFreigeben clears it.
 */
#include "control/Leitungsbelegung.h"

#include "toolkit/Platform.h"

namespace vantiro {
void BelegungsPort::open(const std::string& name) {
    tk::markHandler();
    port_.open(name);
}

void BelegungsPort::close() {
    tk::markHandler();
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

} // namespace vantiro
