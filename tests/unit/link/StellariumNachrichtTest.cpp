// Stellarium's telescope messages: the coding of positions and gotos, and the rules by which a
// client's bytes are taken or refused.

#include "link/StellariumNachricht.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace vantiro::stellarium {
namespace {

// Takes ints so that values above 0x7F, such as 0xDE, can stand in a braced list without a
// narrowing error where char is signed. The cast keeps the low eight bits.
std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) {
        s.push_back(static_cast<char>(c));
    }
    return s;
}

// The loop variable is unsigned because a plain char with its top bit set would be promoted to a
// negative int, and %02x would then print ffffffc0 instead of c0. Four bytes of buffer hold the
// two digits and the terminator.
std::string hex(const std::string& s) {
    std::string out;
    char buf[4];
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

// A message of any length and type with zeros after its head.
std::string nachricht(int laenge, int typ, std::size_t wirklich) {
    // Both words go low byte first, so a length of 200 becomes c8 00. The stated length and the
    // real size are separate arguments, which lets a case announce 200 bytes and deliver four.
    std::string s = bytes({laenge & 0xFF, laenge >> 8, typ & 0xFF, typ >> 8});
    s.resize(wirklich, '\0');
    return s;
}

// The word counts steps of 24 h / 2^32, rounded to the nearest: 25 h is taken as 1 h, which is
// 178956970.67 steps and becomes 178956971, or 0x0AAAAAAB.
TEST(StellariumNachricht, RektaszensionHinUndZurueck) {
    const long double schritt = 24.0L / 4294967296.0L; // hours
    struct Fall {
        long double stunden;
        std::uint32_t wort;
    } const faelle[] = {
        {0, 0},
        {6, 0x40000000},
        {12, 0x80000000},
        {18, 0xC0000000},
        {23 + 59 / 60.0L + 59.9L / 3600, 0xFFFFEC95}, // 0.1 s before 24 h
        {24 - schritt, 0xFFFFFFFF},
        {24 - schritt / 4, 0}, // rounds to 24 h, which is 0 h
        {24, 0},
        {-schritt, 0xFFFFFFFF}, // taken into [0, 24) first
        {25, 0x0AAAAAAB},
    };
    // The target is folded twice because fmod keeps the sign of its argument; adding 24 and
    // folding again brings a negative hour into [0, 24). The error is taken with remainder, around
    // the circle: 24 h less a quarter step reads back as 0 h, and a plain difference would call
    // that nearly 24 h off.
    for (const auto& f : faelle) {
        EXPECT_EQ(rektWort(f.stunden), f.wort) << static_cast<double>(f.stunden);
        const long double zurueck = rektStundenAus(rektWort(f.stunden));
        const long double soll = std::fmod(std::fmod(f.stunden, 24.0L) + 24.0L, 24.0L);
        const long double fehler = std::fabs(std::remainder(zurueck - soll, 24.0L));
        EXPECT_LE(fehler, schritt / 2) << static_cast<double>(f.stunden);
    }
}

// A quarter turn is 2^30 steps, and the word is signed. Rounding goes to the nearest step: 30" are
// 99420.54 steps, hence 99421, where cutting off the fraction would give 99420.
TEST(StellariumNachricht, DeklinationHinUndZurueck) {
    const long double schritt = 90.0L / 1073741824.0L; // degrees
    struct Fall {
        long double grad;
        std::int32_t wort;
    } const faelle[] = {
        {0, 0},
        {90, 0x40000000},
        {-90, -0x40000000},
        {45, 0x20000000},
        {-1 / 3600.0L, -3314},     // -1": the sign of a small negative declination
        {-schritt, -1},            // the smallest step south
        {-schritt / 4, 0},         // rounds to the equator
        {-(30 / 3600.0L), -99421}, // -00 00 30
        {95, 0x40000000},          // clamped
        {-95, -0x40000000},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(deklWort(f.grad), f.wort) << static_cast<double>(f.grad);
        // The target is clamped like the input, so that 95 degrees is compared with the pole it is
        // coded as.
        const long double soll = std::fmax(-90.0L, std::fmin(90.0L, f.grad));
        EXPECT_LE(std::fabs(deklGradAus(deklWort(f.grad)) - soll), schritt / 2)
            << static_cast<double>(f.grad);
    }
    EXPECT_LT(deklGradAus(-3314), 0);
}

TEST(StellariumNachricht, PositionUndGotoByteFuerByte) {
    // TIME 0x0102030405060708, 12 h, -90 degrees, status -1: little-endian throughout.
    EXPECT_EQ(hex(positionNachricht(0x0102030405060708LL, 12, -90, -1)), "18000000"
                                                                         "0807060504030201"
                                                                         "00000080"
                                                                         "000000c0"
                                                                         "ffffffff");
    // Without a status argument the last four bytes are zero. The length 0x18 is 24: four bytes of
    // head, eight of time and four each for right ascension, declination and status.
    EXPECT_EQ(hex(positionNachricht(0, 6, 45)), "18000000"
                                                "0000000000000000"
                                                "00000040"
                                                "00000020"
                                                "00000000");
    // A goto has no status and so is four bytes shorter, 0x14 or 20. South of the equator the word
    // is in two's complement: -45 degrees is -0x20000000, sent as 00 00 00 e0.
    EXPECT_EQ(hex(gotoNachricht(1, 18, -45)), "14000000"
                                              "0100000000000000"
                                              "000000c0"
                                              "000000e0");
}

TEST(StellariumNachricht, GotoWirdGelesen) {
    Eingang e;
    std::vector<Gehe> gotos;
    ASSERT_TRUE(e.aufnehmen(gotoNachricht(1234567, 18.6156L, 38.7837L), gotos));
    ASSERT_EQ(gotos.size(), 1u);
    EXPECT_EQ(gotos[0].zeitMikrosekunden, 1234567);
    // Within half a step of the wire.
    EXPECT_NEAR(static_cast<double>(gotos[0].rektStunden), 18.6156, 24 / 4294967296.0 / 2);
    EXPECT_NEAR(static_cast<double>(gotos[0].deklGrad), 38.7837, 90 / 1073741824.0 / 2);
}

// Lengths from 4 to 64 pass the head check, and type 0 must be exactly 20 bytes long. Other types
// within the range are skipped and counted. Text fails on its first two bytes: "GE" read low byte
// first is 0x4547, or 17735.
TEST(StellariumNachricht, EingangsregelnTabelle) {
    const std::string g1 = gotoNachricht(1, 1, 10), g2 = gotoNachricht(2, 2, -20);
    struct Fall {
        const char* name;
        std::vector<std::string> stuecke; // the reads, one after another
        bool gut;
        std::size_t gotos, uebersprungen;
        const char* grund; // part of the reason
    } const faelle[] = {
        {"one goto", {g1}, true, 1, 0, ""},
        {"two in one read", {g1 + g2}, true, 2, 0, ""},
        {"byte by byte",
         [&] {
             // Forty reads of one byte, so the head is incomplete for the first three reads of
             // each message.
             std::vector<std::string> v;
             for (char c : g1 + g2) {
                 v.emplace_back(1, c);
             }
             return v;
         }(),
         true, 2, 0, ""},
        {"split in its head and in its body",
         {g1.substr(0, 3), g1.substr(3, 10), g1.substr(13)},
         true,
         1,
         0,
         ""},
        {"one and a half, then the rest", {g1 + g2.substr(0, 7), g2.substr(7)}, true, 2, 0, ""},
        {"unknown type skipped", {nachricht(12, 7, 12) + g1}, true, 1, 1, ""},
        {"unknown type of its head only", {nachricht(4, 1, 4), g2}, true, 1, 1, ""},
        {"unknown type of the longest length", {nachricht(64, 0xFFFF, 64), g1}, true, 1, 1, ""},
        {"half a message waits", {g1.substr(0, 19)}, true, 0, 0, ""},
        {"LENGTH 0", {nachricht(0, 0, 4)}, false, 0, 0, "Länge 0"},
        {"LENGTH 3", {nachricht(3, 5, 4)}, false, 0, 0, "Länge 3"},
        {"LENGTH 65", {nachricht(65, 5, 65)}, false, 0, 0, "Länge 65"},
        {"type 0 short (Stellarium's own position to a server)",
         {nachricht(24, 0, 24)},
         false,
         0,
         0,
         "Goto mit Länge 24"},
        {"type 0 of 16 bytes", {nachricht(16, 0, 16)}, false, 0, 0, "Goto mit Länge 16"},
        {"refused at its head, before its body", {nachricht(200, 0, 4)}, false, 0, 0, "Länge 200"},
        {"text, not messages", {"GET / HTTP/1.0\r\n\r\n"}, false, 0, 0, "Länge 17735"},
        {"LX200 command", {"#:GR#"}, false, 0, 0, "Länge"},
        {"goto beyond the pole",
         {[] {
             std::string s = gotoNachricht(0, 0, 0);
             // Bytes 16 to 19 hold the declination, after four of head, eight of time and four of
             // right ascension. They are patched by hand because deklWort clamps and cannot
             // produce a value one step beyond the pole.
             s[16] = 1, s[19] = 0x40; // 0x40000001
             return s;
         }()},
         false,
         0,
         0,
         "90°"},
        {"a good goto, then noise", {g1 + bytes({0xde, 0xad, 0xbe, 0xef})}, false, 1, 0, "Länge"},
    };
    for (const auto& f : faelle) {
        Eingang e;
        std::vector<Gehe> gotos;
        bool gut = true;
        for (const auto& s : f.stuecke) {
            // The call stands left of && so that later pieces are still fed after a refusal; the
            // other way round, the short circuit would leave them out.
            gut = e.aufnehmen(s, gotos) && gut;
        }
        EXPECT_EQ(gut, f.gut) << f.name;
        EXPECT_EQ(gotos.size(), f.gotos) << f.name;
        EXPECT_EQ(e.uebersprungen(), f.uebersprungen) << f.name;
        // An empty expected reason is found in any string, so for the good cases it is the next
        // check that demands an empty grund(). Gotos completed before a refusal stay in the list,
        // as in the case that ends in noise.
        EXPECT_NE(e.grund().find(f.grund), std::string::npos) << f.name << ": " << e.grund();
        EXPECT_EQ(e.grund().empty(), f.gut) << f.name;
        if (!f.gut) {
            // Refused for good: not even a whole goto is taken after it.
            EXPECT_FALSE(e.aufnehmen(g1, gotos)) << f.name;
            EXPECT_EQ(gotos.size(), f.gotos) << f.name;
        }
    }
}

TEST(StellariumNachricht, NieMehrAlsEineNachrichtGehalten) {
    Eingang e;
    std::vector<Gehe> gotos;
    std::string viele;
    for (int i = 0; i < 1000; ++i) {
        viele += gotoNachricht(i, 1, 1);
    }
    // One read of 20005 bytes: the thousand whole messages are handed on, and the five bytes of
    // the next one are all that may remain in the buffer.
    ASSERT_TRUE(e.aufnehmen(viele + gotoNachricht(0, 1, 1).substr(0, 5), gotos));
    EXPECT_EQ(gotos.size(), 1000u);
    EXPECT_EQ(e.offen(), 5u);
}

} // namespace
} // namespace vantiro::stellarium
