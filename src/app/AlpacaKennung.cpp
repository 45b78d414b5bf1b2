/*
 * Keeps one UUID in a small text file. A stored text that passes the format check is returned as
 * it stands; otherwise a random one is made, written over the file and returned. A failed write is
 * only reported through the error string.
 */
#include "app/AlpacaKennung.h"

#include "app/Dateien.h"

#include <cctype>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace vantiro {

bool alpacaKennungGueltig(const std::string& text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool strich = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters: a negative char, such as a CP1252 umlaut, is undefined input for
        // isxdigit.
        if (strich ? c != '-' : !(std::isxdigit(static_cast<unsigned char>(c)))) {
            return false;
        }
    }
    return true;
}

std::string alpacaKennungNeu() {
    std::random_device zufall;
    unsigned char b[16];
    for (int i = 0; i < 16; i += 4) {
        const unsigned v = zufall();
        for (int k = 0; k < 4; ++k) {
            // Low byte first: 0x11223344 is stored as 44 33 22 11.
            b[i + k] = static_cast<unsigned char>(v >> (8 * k));
        }
    }
    // Only the high half is replaced: 0xAB becomes 0x4B.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string s;
    for (int i = 0; i < 16; ++i) {
        // Two digits per byte put these dashes at text positions 8, 13, 18 and 23, where the check
        // expects them.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            s += '-';
        }
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", b[i]);
        s += hex;
    }
    return s;
}

std::string alpacaKennung(const std::string& ordner, std::string& fehler) {
    fehler.clear();
    std::string pfad = ordner;
    if (!pfad.empty() && pfad.back() != '/') {
        pfad += '/';
    }
    pfad += kAlpacaKennungDatei;
    if (const int fd = regulaereDateiOeffnen(pfad, O_RDONLY); fd >= 0) {
        char puffer[64];
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        ::close(fd);
        // A failed read gives an empty text, which fails the check and leads to a new ID.
        std::string text(puffer, n > 0 ? std::size_t(n) : 0);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        if (alpacaKennungGueltig(text)) {
            return text;
        }
    }
    const std::string neu = alpacaKennungNeu();
    const std::string inhalt = neu + "\n";
    try {
        dateiSchreiben(pfad, inhalt.data(), inhalt.size());
    } catch (const std::runtime_error& e) {
        fehler = e.what();
    }
    return neu;
}

} // namespace vantiro
