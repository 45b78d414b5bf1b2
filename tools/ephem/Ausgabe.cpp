#include "tools/ephem/Ausgabe.h"

#include "text/Json.h"

#include <cmath>
#include <cstdio>

namespace vantiro::ephem {

namespace {

constexpr std::string_view kKeinePosition = "keine gültige Position";

// Two digits of 0 <= n < 100 at p.
char* zwei(char* p, long long n) {
    p[0] = static_cast<char>('0' + n / 10);
    p[1] = static_cast<char>('0' + n % 10);
    return p + 2;
}

// A right ascension taken into 0..24 h: the parallax may move it a little past either end.
long double imTag(long double stunden) {
    if (stunden >= 0 && stunden < 24.0L) {
        return stunden; // what fmod gives there, without its cost on every line
    }
    const long double h = std::fmod(stunden, 24.0L);
    return h < 0 ? h + 24.0L : h;
}

// hh:mm:ss.s, 10 characters.
char* rektSchreiben(char* p, long double stunden) {
    long long zehntel = std::llround(imTag(stunden) * 36000.0L);
    if (zehntel >= 864000) {
        zehntel -= 864000;
    }
    p = zwei(p, zehntel / 36000);
    *p++ = ':';
    p = zwei(p, zehntel / 600 % 60);
    *p++ = ':';
    p = zwei(p, zehntel / 10 % 60);
    *p++ = '.';
    *p++ = static_cast<char>('0' + zehntel % 10);
    return p;
}

// +dd°mm'ss" (the degree sign is two bytes of UTF-8); degrees beyond 99 take more digits.
char* deklSchreiben(char* p, long double grad) {
    const long long s = std::llround(std::fabs(grad) * 3600.0L);
    *p++ = grad < 0 && s > 0 ? '-' : '+';
    const long long g = s / 3600;
    if (g >= 100) {
        p += std::snprintf(p, 24, "%lld", g);
    } else {
        p = zwei(p, g);
    }
    *p++ = '\xc2';
    *p++ = '\xb0';
    p = zwei(p, s / 60 % 60);
    *p++ = '\'';
    p = zwei(p, s % 60);
    *p++ = '"';
    return p;
}

void rektAnhaengen(std::string& aus, long double stunden) {
    char buf[16];
    aus.append(buf, rektSchreiben(buf, stunden));
}

void deklAnhaengen(std::string& aus, long double grad) {
    char buf[48];
    aus.append(buf, deklSchreiben(buf, grad));
}

// As printf's "%5.1Lf": rounded to tenths, a minus sign also where a negative value rounds to
// zero. printf rounds the exact binary value; the tenths of a rounded product are the same
// except within a hair of a half, which goes to printf itself.
void helligkeitAnhaengen(std::string& aus, long double m) {
    const long double a = std::fabs(m);
    const long double t = a * 10.0L;
    const long double rest = t - std::floor(t);
    if (!(a < 1e6L) || std::fabs(rest - 0.5L) < 1e-6L) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%5.1Lf", m);
        aus += buf;
        return;
    }
    const long long zehntel = std::llround(t);
    char buf[32];
    int i = sizeof buf;
    buf[--i] = static_cast<char>('0' + zehntel % 10);
    buf[--i] = '.';
    long long ganz = zehntel / 10;
    do {
        buf[--i] = static_cast<char>('0' + ganz % 10);
        ganz /= 10;
    } while (ganz > 0);
    if (std::signbit(m)) {
        buf[--i] = '-';
    }
    for (int breite = static_cast<int>(sizeof buf) - i; breite < 5; ++breite) {
        aus += ' ';
    }
    aus.append(buf + i, sizeof buf - i);
}

// JSON texts and numbers as every tool writes them (text/Json.h).
void jsonTextAnhaengen(std::string& aus, std::string_view s) {
    aus += text::jsonText(std::string(s));
}
void jsonZahlAnhaengen(std::string& aus, long double x) {
    aus += text::jsonZahl(x);
}

void textOhneEnde(std::string& aus, const Zeile& z, std::size_t namensbreite) {
    aus += z.datum;
    aus += ' ';
    aus += z.zeit;
    aus += "  ";
    aus += z.name;
    const std::size_t n = zeichenAnzahl(z.name);
    aus.append((n < namensbreite ? namensbreite - n : 0) + 2, ' ');
    if (!hatPosition(z)) {
        aus += kKeinePosition;
        return;
    }
    char buf[80];
    char* p = rektSchreiben(buf, z.rekt);
    *p++ = ' ';
    *p++ = ' ';
    p = deklSchreiben(p, z.dekl);
    aus.append(buf, p);
    if (z.helligkeit) {
        aus += "  ";
        helligkeitAnhaengen(aus, *z.helligkeit);
        aus += " mag";
    }
}

void jsonOhneEnde(std::string& aus, const Zeile& z) {
    aus += "{\"name\":";
    jsonTextAnhaengen(aus, z.name);
    aus += ",\"date\":";
    jsonTextAnhaengen(aus, z.datum);
    aus += ",\"time\":";
    jsonTextAnhaengen(aus, z.zeit);
    if (!hatPosition(z)) {
        aus += ",\"error\":";
        jsonTextAnhaengen(aus, kKeinePosition);
        aus += '}';
        return;
    }
    aus += ",\"ra_hours\":";
    jsonZahlAnhaengen(aus, imTag(z.rekt));
    aus += ",\"dec_deg\":";
    jsonZahlAnhaengen(aus, z.dekl);
    if (z.helligkeit) {
        aus += ",\"mag\":";
        jsonZahlAnhaengen(aus, *z.helligkeit);
    }
    aus += '}';
}

} // namespace

bool hatPosition(const Zeile& z) {
    return z.gueltig && std::isfinite(z.rekt) && std::isfinite(z.dekl) &&
           (!z.helligkeit || std::isfinite(*z.helligkeit));
}

std::size_t zeichenAnzahl(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

std::string rektText(long double stunden) {
    std::string s;
    rektAnhaengen(s, stunden);
    return s;
}

std::string deklText(long double grad) {
    std::string s;
    deklAnhaengen(s, grad);
    return s;
}

std::string textZeile(const Zeile& z, std::size_t namensbreite) {
    std::string s;
    textOhneEnde(s, z, namensbreite);
    return s;
}

std::string jsonZeile(const Zeile& z) {
    std::string s;
    jsonOhneEnde(s, z);
    return s;
}

void textZeileAnhaengen(std::string& aus, const Zeile& z, std::size_t namensbreite) {
    textOhneEnde(aus, z, namensbreite);
    aus += '\n';
}

void jsonZeileAnhaengen(std::string& aus, const Zeile& z) {
    jsonOhneEnde(aus, z);
    aus += '\n';
}

} // namespace vantiro::ephem
