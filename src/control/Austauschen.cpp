/*
 * Wraps the exchange with the telescope so that a failure is reported through an error box and a
 * reply is kept in V().Antwort. Both austauschen forms end in gemerkt, while gesendet only sends
 * and reports. ProtokollAnschliessen lets the texts of error and info boxes reach the log as
 * events.
 */
#include "control/Austauschen.h"

#include "app/VANTIRODEF.h"
#include "link/Austausch.h"
#include "link/Kommunikation.h"
#include "text/Cp1252.h"
#include "toolkit/Platform.h"

namespace vantiro {
namespace {

void fehlermeldung(const std::string& text) {
    protokoll::ereignis(text::cp("Fehlermeldung: ") + text);
}

void hinweis(const std::string& text) {
    protokoll::ereignis(text::cp("Hinweis: ") + text);
}

// On failure V().Antwort keeps its earlier value, so callers must judge success by the returned
// optional.
std::optional<std::string> gemerkt(std::optional<std::string> antwort, Antwortform form) {
    if (!antwort) {
        KommunikationsfehlerMelden();
    } else if (form != Antwortform::Keine) {
        V().Antwort = *antwort;
    }
    return antwort;
}

} // namespace

void KommunikationsfehlerMelden() {
    // While an error box is open no further one is added, so repeated failures do not pile up.
    if (tk::openErrorBoxes() > 0) {
        return;
    }
    tk::showErrorBox("Kommunikationsfehler");
}

bool gesendet(SerialPort& port, std::string_view befehl) {
    if (BefehlSenden(port, befehl)) {
        return true;
    }
    KommunikationsfehlerMelden();
    return false;
}

std::optional<std::string> austauschen(SerialPort& port, std::string_view befehl) {
    return gemerkt(Austausch(port, befehl), antwortformVon(befehl).value_or(Antwortform::Text));
}

std::optional<std::string> austauschen(SerialPort& port, std::string_view befehl,
                                       Antwortform form) {
    return gemerkt(Austausch(port, befehl, form), form);
}

void ProtokollAnschliessen(protokoll::Senke* senke) {
    protokoll::setSenke(senke);
    // A null sink also removes both box watchers.
    tk::setErrorBoxWatcher(senke != nullptr ? fehlermeldung : nullptr);
    tk::setInfoBoxWatcher(senke != nullptr ? hinweis : nullptr);
}

} // namespace vantiro
