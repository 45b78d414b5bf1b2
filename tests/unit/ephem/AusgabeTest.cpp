// The lines of vantiro-ephem are written by hand, digit by digit, for speed: they must be the
// very texts printf gives (the tool's output before, which scripts read by columns).

#include "tools/ephem/Ausgabe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vantiro::ephem {
namespace {

std::string printfHelligkeit(long double m) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "  %5.1Lf mag", m);
    return buf;
}

std::string printfRekt(long double stunden) {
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

std::string printfDekl(long double grad) {
    const long long s = std::llround(std::fabs(grad) * 3600.0L);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%c%02lld°%02lld'%02lld\"", grad < 0 && s > 0 ? '-' : '+',
                  s / 3600, s / 60 % 60, s % 60);
    return buf;
}

// The magnitude column of a text line: what follows the declination's second mark.
std::string helligkeit(long double m) {
    Zeile z;
    z.name = "X";
    z.datum = "01.09.2023";
    z.zeit = "04:00:00";
    z.helligkeit = m;
    const std::string zeile = textZeile(z, 1);
    return zeile.substr(zeile.find('"') + 1);
}

TEST(EphemAusgabe, HelligkeitWiePrintf) {
    // Halves that are exact in binary (printf rounds them to even), values a hair beside a half,
    // negative values that round to zero, and sizes beyond the width.
    const long double faelle[] = {0.25L,
                                  0.75L,
                                  -0.25L,
                                  2.25L,
                                  20.05L,
                                  20.15L,
                                  -0.04L,
                                  -0.0L,
                                  0.0L,
                                  0.05L,
                                  9.95L,
                                  99.95L,
                                  999.95L,
                                  -12.25L,
                                  123456.7L,
                                  2.5e6L,
                                  1e20L,
                                  -1e20L,
                                  0.049999999999999999L,
                                  0.15000000000000001L};
    for (long double m : faelle) {
        EXPECT_EQ(helligkeit(m), printfHelligkeit(m)) << static_cast<double>(m);
    }
    for (int i = -30000; i <= 40000; ++i) {
        const long double m = i / 1000.0L;
        ASSERT_EQ(helligkeit(m), printfHelligkeit(m)) << i;
        const long double n = std::nextafter(m + 0.05L, 1e9L);
        ASSERT_EQ(helligkeit(n), printfHelligkeit(n)) << i;
    }
}

TEST(EphemAusgabe, RektaszensionUndDeklinationWiePrintf) {
    const long double rekt[] = {0.0L, -0.0L, 23.99999L, 24.0L, -1e-9L, 48.5L, -25.25L, 1e6L};
    for (long double h : rekt) {
        EXPECT_EQ(rektText(h), printfRekt(h)) << static_cast<double>(h);
    }
    const long double dekl[] = {0.0L, -0.0L, -0.0001L, 89.99999L, -90.0L, 45.5L, 120.0L, -359.9L};
    for (long double d : dekl) {
        EXPECT_EQ(deklText(d), printfDekl(d)) << static_cast<double>(d);
    }
    for (int i = -100000; i <= 100000; ++i) {
        const long double x = i * 0.00123457L;
        ASSERT_EQ(rektText(x), printfRekt(x)) << i;
        ASSERT_EQ(deklText(x), printfDekl(x)) << i;
    }
}

// Lines appended to one buffer are the single lines, each with its end.
TEST(EphemAusgabe, AngehaengteZeilenSindDieEinzelnen) {
    Zeile a;
    a.name = "2P/Encke";
    a.datum = "01.09.2023";
    a.zeit = "04:00:00";
    a.rekt = 6.2138884L;
    a.dekl = 34.117552L;
    a.helligkeit = 14.576L;
    Zeile b = a;
    b.name = "Sonne";
    b.helligkeit.reset();
    Zeile c = a;
    c.gueltig = false;
    std::string text, json;
    for (const Zeile& z : {a, b, c}) {
        textZeileAnhaengen(text, z, 10);
        jsonZeileAnhaengen(json, z);
    }
    EXPECT_EQ(text, textZeile(a, 10) + "\n" + textZeile(b, 10) + "\n" + textZeile(c, 10) + "\n");
    EXPECT_EQ(json, jsonZeile(a) + "\n" + jsonZeile(b) + "\n" + jsonZeile(c) + "\n");
    EXPECT_EQ(textZeile(a, 10),
              "01.09.2023 04:00:00  2P/Encke    06:12:50.0  +34°07'03\"   14.6 mag");
}

// A right ascension the parallax moved just below 0 h is given within the day in both forms.
TEST(EphemAusgabe, RektaszensionUnter0hImTag) {
    Zeile z;
    z.name = "C";
    z.datum = "01.09.2023";
    z.zeit = "04:00:00";
    z.rekt = -0.0018363L;
    const std::string json = jsonZeile(z);
    const std::size_t ra = json.find("\"ra_hours\":");
    ASSERT_NE(ra, std::string::npos) << json;
    EXPECT_NEAR(std::strtod(json.c_str() + ra + 11, nullptr), 23.9981637, 1e-6) << json;
    EXPECT_NE(textZeile(z, 1).find("23:59:53.4"), std::string::npos) << textZeile(z, 1);
}

} // namespace
} // namespace vantiro::ephem
