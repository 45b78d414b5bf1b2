/*
 * Turns the link's commands, replies and events into marked, time-stamped lines and hands them to
 * the one installed sink. The sink, the header callback and the port named last are shared by the
 * whole program. Lines for the sink meet in schreiben, while those of kopfzeilen go back to its
 * caller instead.
 */
#include "link/Protokoll.h"

#include "text/Cp1252.h"
#include "text/Protokollzeile.h"

#include <string>

namespace vantiro::protokoll {
namespace {

// Not owned: nothing here deletes it, so a sink has to be taken out with setSenke before it is
// destroyed.
Senke* senke_ = nullptr;
Kopf kopf_;
std::string kopfPort_; // the port of the last connect, for the header of a new file

void schreiben(char marke, std::string_view text) {
    if (senke_ != nullptr) {
        senke_->zeile(text::protokollzeile(std::chrono::system_clock::now(), marke, text));
    }
}

// One line whatever the text holds: its line breaks and other control bytes as escapes.
std::string einzeilig(std::string_view text) {
    std::string zeile;
    for (char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, pass the
        // test below 0x20 and be escaped, which would break the umlauts of UTF-8 header texts.
        const auto u = static_cast<unsigned char>(c);
        zeile +=
            u < 0x20 || u == 0x7F ? text::escapeBytes(std::string_view(&c, 1)) : std::string(1, c);
    }
    return zeile;
}

} // namespace

void setSenke(Senke* senke) {
    senke_ = senke;
}

void setKopf(Kopf kopf) {
    kopf_ = std::move(kopf);
    kopfPort_.clear();
}

void kopf(const std::string& port) {
    // Stored before the test for a sink, so kopfzeilen knows the port even if no sink was there at
    // the connect. An empty name leaves the earlier one in place.
    if (!port.empty()) {
        kopfPort_ = port;
    }
    if (senke_ == nullptr || !kopf_) {
        return;
    }
    for (const std::string& z : kopf_(port)) {
        schreiben(text::kEreignis, einzeilig(z));
    }
}

std::vector<std::string> kopfzeilen() {
    std::vector<std::string> zeilen;
    if (kopf_) {
        const auto jetzt = std::chrono::system_clock::now();
        for (const std::string& z : kopf_(kopfPort_)) {
            zeilen.push_back(text::protokollzeile(jetzt, text::kEreignis, einzeilig(z)));
        }
    }
    return zeilen;
}

bool aktiv() {
    return senke_ != nullptr;
}

void befehl(std::string_view bytes) {
    if (senke_ != nullptr) {
        schreiben(text::kAnsTeleskop, text::escapeBytes(bytes));
    }
}

void antwort(std::string_view bytes, std::chrono::milliseconds dauer) {
    if (senke_ != nullptr) {
        // Built by appending (GCC 12 at -O3 warns falsely on "[" + ...).
        std::string eintrag = "[";
        eintrag.append(std::to_string(dauer.count()))
            .append(" ms] ")
            .append(text::escapeBytes(bytes));
        schreiben(text::kVomTeleskop, eintrag);
    }
}

void ereignis(std::string_view text) {
    if (senke_ == nullptr) {
        return;
    }
    // The text is still CP1252 here and needs converting, whereas header lines are UTF-8 already
    // and go to schreiben directly.
    schreiben(text::kEreignis, text::toUtf8(einzeilig(text)));
}

} // namespace vantiro::protokoll
