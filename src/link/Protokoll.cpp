#include "link/Protokoll.h"

#include "text/Cp1252.h"
#include "text/Protokollzeile.h"

#include <string>

namespace vantiro::protokoll {
namespace {

Senke* senke_ = nullptr;

void schreiben(char marke, std::string_view text) {
    if (senke_ != nullptr) {
        senke_->zeile(text::protokollzeile(std::chrono::system_clock::now(), marke, text));
    }
}

} // namespace

void setSenke(Senke* senke) {
    senke_ = senke;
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
    // One line whatever the text holds: its line breaks and other control bytes as escapes.
    std::string zeile;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        zeile +=
            u < 0x20 || u == 0x7F ? text::escapeBytes(std::string_view(&c, 1)) : std::string(1, c);
    }
    schreiben(text::kEreignis, text::toUtf8(zeile));
}

} // namespace vantiro::protokoll
