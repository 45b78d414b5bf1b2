/*
 * These tests pin the conversion between UTF-8 and single-byte Windows-1252 text, and the cutting
 * of substrings by position. Known strings are converted both ways, and input that has no
 * counterpart must yield question marks instead of an error.
 */
#include "text/Cp1252.h"
#include "text/Zeichen.h"

#include <gtest/gtest.h>

namespace vantiro::text {
namespace {

TEST(Cp1252, GermanLettersAndSignsAreOneByteEach) {
    // Some literals are split because a hex escape takes every hex digit that follows: "\xDFe"
    // would be read as one escape.
    const struct {
        const char* utf8;
        std::string cp1252;
    } cases[] = {
        {"Höhe", "H\xF6he"},
        {"Größe", "Gr\xF6\xDF"
                  "e"},
        {"Rückwärts", "R\xFC"
                      "ckw\xE4rts"},
        {"ÄÖÜ", "\xC4\xD6\xDC"},
        {"+00° 00'", "+00\xB0 00'"},
        {"€ …", "\x80 \x85"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toCp1252(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(toUtf8(c.cp1252), c.utf8) << c.utf8;
    }
}

TEST(Cp1252, EveryByteRoundTrips) {
    std::string all;
    // The counter is an int, since an 8-bit one could never reach 256.
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(toCp1252(toUtf8(all)), all);
}

TEST(Cp1252, WhatCp1252CannotHoldBecomesQuestionMark) {
    EXPECT_EQ(toCp1252("a\xE2\x86\x92"
                       "b"),
              "a?b");                             // U+2192 arrow
    EXPECT_EQ(toCp1252("\xF0\x9F\x94\xAD"), "?"); // telescope emoji
    // Malformed input gives one question mark per byte, so the overlong pair gives two, while the
    // well-formed three-byte arrow gives one.
    EXPECT_EQ(toCp1252("x\xC3"), "x?");           // cut sequence
    EXPECT_EQ(toCp1252("\xC0\xAF"), "??");        // overlong
    EXPECT_EQ(toCp1252("\xED\xA0\x80"), "???");   // surrogate
    EXPECT_EQ(toCp1252("\xFF"), "?");
}

TEST(Zeichen, CutsByPositionsAndNeverFails) {
    // Positions count from 1 and include both ends: 7 to 8 of "20010621..." is "21".
    EXPECT_EQ(zeichen("20010621140509", 7, 8), "21");
    EXPECT_EQ(zeichen("20010621140509", 1, 4), "2001");
    EXPECT_EQ(zeichen("2001", 3, 10), "01");
    EXPECT_EQ(zeichen("2001", 5, 6), "");
    EXPECT_EQ(zeichen("", 1, 2), "");
    EXPECT_EQ(zeichen("abc", 0, 2), "");
}

} // namespace
} // namespace vantiro::text
