#include "tools/ephem/Ausgabe.h"

#include "text/Json.h"

#include <cmath>
#include <cstdio>

namespace vantiro::ephem {

namespace {

using text::jsonText;
using text::jsonZahl;

constexpr const char* kKeinePosition = "keine gültige Position";

} // namespace

bool hatPosition(const Zeile& z) {
    return z.gueltig && std::isfinite(z.rekt) && std::isfinite(z.dekl) &&
           (!z.helligkeit || std::isfinite(*z.helligkeit));
}

std::size_t zeichenAnzahl(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

std::string rektText(long double stunden) {
    long double h = std::fmod(stunden, 24.0L);
    if (h < 0) {
        h += 24.0L;
    }
    long long zehntel = std::llround(h * 36000.0L);
    if (zehntel >= 864000) {
        zehntel -= 864000;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld.%lld", zehntel / 36000, zehntel / 600 % 60,
                  zehntel / 10 % 60, zehntel % 10);
    return buf;
}

std::string deklText(long double grad) {
    const long long s = std::llround(std::fabs(grad) * 3600.0L);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%c%02lld°%02lld'%02lld\"", grad < 0 && s > 0 ? '-' : '+',
                  s / 3600, s / 60 % 60, s % 60);
    return buf;
}

std::string textZeile(const Zeile& z, std::size_t namensbreite) {
    std::string name = z.name;
    for (std::size_t n = zeichenAnzahl(name); n < namensbreite; ++n) {
        name += ' ';
    }
    std::string zeile = z.datum + " " + z.zeit + "  " + name + "  ";
    if (!hatPosition(z)) {
        return zeile + kKeinePosition;
    }
    zeile += rektText(z.rekt) + "  " + deklText(z.dekl);
    if (z.helligkeit) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "  %5.1Lf mag", *z.helligkeit);
        zeile += buf;
    }
    return zeile;
}

std::string jsonZeile(const Zeile& z) {
    std::string zeile = "{\"name\":" + jsonText(z.name) + ",\"date\":" + jsonText(z.datum) +
                        ",\"time\":" + jsonText(z.zeit);
    if (!hatPosition(z)) {
        return zeile + ",\"error\":" + jsonText(kKeinePosition) + "}";
    }
    zeile += ",\"ra_hours\":" + jsonZahl(z.rekt) + ",\"dec_deg\":" + jsonZahl(z.dekl);
    if (z.helligkeit) {
        zeile += ",\"mag\":" + jsonZahl(*z.helligkeit);
    }
    return zeile + "}";
}

} // namespace vantiro::ephem
