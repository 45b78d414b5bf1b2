/*
 * Checks the settings record on disk, 168 bytes at fixed offsets, by writing it from a VantiroDef
 * and comparing raw bytes, or by planting bytes and reading them back. The fixture's start() plays
 * a program start: defaults first, then the folder, then the file, whose usable values replace the
 * defaults. einstellungenSchreiben plays the close, and a further start() on the same folder shows
 * what survived. The later tests put damaged, protected or blocked files in the way and expect
 * defaults at the start and an exception or the previous file at the close.
 */
#include "app/Start.h"

#include "OhneBlockieren.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>

namespace vantiro {
namespace {

// Gives up to count bytes as "A0 02 C0", stopping early at the end of the data, so a short file
// shows as a mismatch and not as a read past the end.
std::string hex(const std::string& bytes, std::size_t from, std::size_t count) {
    std::string out;
    char buf[4];
    for (std::size_t i = from; i < from + count && i < bytes.size(); ++i) {
        // Two digits, the space and the terminator fill buf exactly. Without the cast a byte such
        // as A0 could be negative and be widened to FFFFFFA0.
        std::snprintf(buf, sizeof buf, "%02X ", static_cast<unsigned char>(bytes[i]));
        out += buf;
    }
    if (!out.empty()) {
        out.pop_back();
    }
    return out;
}

struct IniTest : ::testing::Test {
    testing::TempDir dir;
    // The order matters: reading needs the folder to find the file, and the defaults must be set
    // before it or they would overwrite what was read.
    VantiroDef start(const char* date = "21.06.2001") const {
        VantiroDef v;
        startwerteSetzen(v, date, "14:05:09");
        programmVerzeichnisSetzen(v, dir.path().string());
        einstellungenLesen(v);
        return v;
    }
};

TEST_F(IniTest, FirstCloseWritesTheDefaultsByteForByte) {
    VantiroDef v = start();
    einstellungenSchreiben(v);
    const std::string f = dir.read(kIniDateiName);
    ASSERT_EQ(f.size(), 168U);
    // An 80-bit extended number, low byte first: C002 is the sign plus exponent 4002, so 2 to the
    // power 3, and the mantissa A0... is 1.25, which gives -10.
    EXPECT_EQ(hex(f, 0, 10), "00 00 00 00 00 00 00 A0 02 C0");
    // Exponent 4004 means 2 to the power 5, and 1.675 times 32 is 53.6.
    EXPECT_EQ(hex(f, 10, 10), "66 66 66 66 66 66 66 D6 04 40");
    // These four bytes lie between the second number, which ends at 19, and the third, which
    // starts at 24. They hold no value.
    EXPECT_EQ(hex(f, 20, 4), "00 00 00 00");
    EXPECT_EQ(hex(f, 24, 10), "00 00 00 00 00 00 00 80 FF 3F");
    // A text is a length byte followed by a fixed field: 1 + 50 bytes from 34 lead to 85, 1 + 20
    // to 106, 1 + 20 to 127 and 1 + 14 to 142.
    EXPECT_EQ(f.substr(34, 8), "\x07Hamburg");
    EXPECT_EQ(hex(f, 85, 1), "00");
    EXPECT_EQ(hex(f, 106, 1), "00");
    // The literal is split because a hex escape takes in every hex digit that follows, and the
    // date's digits would become part of it.
    EXPECT_EQ(f.substr(127, 15), "\x0E"
                                 "20010621140509");
    EXPECT_EQ(hex(f, 142, 1), "01");
    EXPECT_EQ(f.substr(143, 15), "\x0E"
                                 "20010621235959");
    EXPECT_EQ(hex(f, 158, 3), "01 01 00"); // StopTrennen, Sommerzeit, AutoStartStopAktiv
    EXPECT_EQ(hex(f, 161, 7), "00 00 00 00 00 00 00");
    // The unused character bytes of the texts are zero too.
    EXPECT_EQ(f.substr(42, 43), std::string(43, '\0'));
}

TEST_F(IniTest, TextsAreCutToTheirFieldsAndReadBackSo) {
    VantiroDef v = start();
    v.OrtName = std::string(60, 'x');
    v.StartBefehl = "#:ABCDEFGHIJKLMNOPQRSTUV#"; // 25 characters
    v.StopBefehl = "#:Q#";
    einstellungenSchreiben(v);
    EXPECT_EQ(dir.read(kIniDateiName).size(), 168U);

    VantiroDef back = start();
    EXPECT_EQ(back.OrtName, std::string(50, 'x'));
    // Cut to 20 characters: "#:" and the 18 letters A to R. The closing # is lost with the rest.
    EXPECT_EQ(back.StartBefehl, "#:ABCDEFGHIJKLMNOPQR");
    EXPECT_EQ(back.StopBefehl, "#:Q#");
}

TEST_F(IniTest, ReadingAndWritingBackChangesNoByte) {
    // A record with bytes that carry no meaning, and text remnants behind the lengths.
    std::string record(168, '\0');
    for (std::size_t i = 0; i < record.size(); ++i) {
        // The pattern gives no zero byte within these 168, so a gap or text remnant that is
        // cleared on writing shows up in the comparison.
        record[i] = static_cast<char>(i * 7 + 3);
    }
    // Overwrites in place with as many bytes as it puts in, so the record keeps its length and the
    // later offsets stay right.
    const auto put = [&](std::size_t at, const std::string& s) { record.replace(at, s.size(), s); };
    // The explicit length is needed because the bytes begin with zeros, at which a plain literal
    // would end.
    put(0, std::string("\x00\x00\x00\x00\x00\x00\x00\xA0\x02\xC0", 10));
    put(10, "\x66\x66\x66\x66\x66\x66\x66\xD6\x04\x40");
    put(24, std::string("\x00\x00\x00\x00\x00\x00\x00\x80\xFF\x3F", 10));
    put(34, "\x04"
            "Kiel");
    put(85, std::string("\x00", 1));
    put(106, "\x03"
             "#:Q");
    put(127, "\x0E"
             "20261230200000");
    put(142, "\x05"); // any non-zero flag byte reads as true
    put(143, "\x0E"
             "20261231060000");
    put(158, std::string("\x00\x01\x01", 3));
    dir.write(kIniDateiName, record);

    VantiroDef v = start();
    EXPECT_EQ(v.OrtName, "Kiel");
    EXPECT_TRUE(v.StartVerbinden);
    EXPECT_FALSE(v.StopTrennen);
    EXPECT_TRUE(v.AutoStartStopAktiv);
    EXPECT_EQ(v.StopBefehl, "#:Q");
    v.StartVerbinden = true; // as read; written as 1
    einstellungenSchreiben(v);
    std::string expected = record;
    // The one permitted difference: the flag stored as 5 was read as true and comes back as 1.
    expected[142] = '\x01';
    EXPECT_EQ(dir.read(kIniDateiName), expected);

    // A second round changes nothing at all.
    VantiroDef again = start();
    einstellungenSchreiben(again);
    EXPECT_EQ(dir.read(kIniDateiName), expected);
}

TEST_F(IniTest, LongerFileIsReadFromItsFirstRecordAndWrittenBackShort) {
    VantiroDef v = start();
    v.OrtName = "Bremen";
    einstellungenSchreiben(v);
    // 268 bytes now; the 100 behind the record must neither disturb the reading nor survive the
    // next write.
    dir.write(kIniDateiName, dir.read(kIniDateiName) + std::string(100, 'z'));
    VantiroDef back = start();
    EXPECT_EQ(back.OrtName, "Bremen");
    einstellungenSchreiben(back);
    EXPECT_EQ(dir.read(kIniDateiName).size(), 168U);
}

TEST_F(IniTest, ShortFileOrOverlongLengthsFallBackSafely) {
    // Were this file used in part, the length byte 1 at offset 34 would give a one-character name.
    // A file below 168 bytes is ignored as a whole.
    dir.write(kIniDateiName, std::string(100, '\x01'));
    EXPECT_EQ(start().OrtName, "Hamburg");

    std::string record(168, '\0');
    record[34] = '\xFF'; // length 255 in a 50-character field
    // Length 99 in a 14-character field; like the 255 above it is limited to the field's size, so
    // no neighbouring bytes get into the text.
    record[127] = '\x63';
    dir.write(kIniDateiName, record);
    const VantiroDef v = start();
    EXPECT_EQ(v.OrtName.size(), 50U);
    EXPECT_EQ(v.StartTermin.size(), 14U);
}

TEST_F(IniTest, WriteProtectedFileIsIgnoredAtStartAndRefusedAtClose) {
    VantiroDef v = start();
    v.OrtName = "Bremen";
    einstellungenSchreiben(v);
    const std::string before = dir.read(kIniDateiName);
    std::filesystem::permissions(dir.file(kIniDateiName), std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::group_read);
    VantiroDef again = start();
    EXPECT_EQ(again.OrtName, "Hamburg"); // cannot be opened for reading and writing
    try {
        einstellungenSchreiben(again);
        FAIL() << "the write must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Dateizugriff verweigert");
    }
    // The refused write must leave the old record complete, with Bremen still in it.
    EXPECT_EQ(dir.read(kIniDateiName), before);
}

TEST_F(IniTest, WriteThatFailsPartWayKeepsThePreviousFile) {
    VantiroDef v = start();
    v.OrtName = "Bremen";
    einstellungenSchreiben(v);
    const std::string before = dir.read(kIniDateiName);

    // A file size limit below one record makes the write stop part-way, as a full disk does.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // The signal's default action would end the test program. When it is ignored, the write
    // reports an error that the code can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Room for 100 of the 168 bytes. Only the soft limit is lowered, so the old value can be set
    // again afterwards.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    v.OrtName = "Kiel";
    // The outcome is only noted here and checked once limit and handler are restored, since the
    // limit holds for the whole process, the test's own output files included.
    bool failed = false;
    try {
        einstellungenSchreiben(v);
    } catch (const std::runtime_error&) {
        failed = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(failed);
    EXPECT_EQ(dir.read(kIniDateiName), before);
    EXPECT_FALSE(dir.exists(std::string(kIniDateiName) + ".neu"));
}

TEST_F(IniTest, DamagedNumbersTakeTheirDefaultEachOnItsOwn) {
    constexpr long double nan = std::numeric_limits<long double>::quiet_NaN();
    constexpr long double inf = std::numeric_limits<long double>::infinity();
    // One set of numbers as put into the file and one as expected after reading; a value that is
    // not usable is replaced alone, by -10, 53.6 or 1.
    struct Zahlen {
        long double laenge, breite, zeitzone;
    };
    const struct {
        const char* what;
        Zahlen gespeichert;
        Zahlen gelesen;
    } cases[] = {
        {"all usable", {7.5L, -33.9L, 2}, {7.5L, -33.9L, 2}},
        {"the bounds themselves", {-360, 90, -24}, {-360, 90, -24}},
        {"longitude NaN", {nan, -33.9L, 2}, {-10, -33.9L, 2}},
        {"latitude infinite", {7.5L, inf, 2}, {7.5L, 53.6L, 2}},
        {"zone minus infinity", {7.5L, -33.9L, -inf}, {7.5L, -33.9L, 1}},
        {"latitude beyond the pole", {7.5L, -90.5L, 2}, {7.5L, 53.6L, 2}},
        {"longitude beyond a turn", {360.01L, -33.9L, 2}, {-10, -33.9L, 2}},
        {"zone of 25 hours", {7.5L, -33.9L, 25}, {7.5L, -33.9L, 1}},
        {"huge everywhere", {1e4000L, -1e300L, 1e30L}, {-10, 53.6L, 1}},
    };
    for (const auto& c : cases) {
        IniWerte w;
        w.OrtName = "Kapstadt";
        w.Laenge = c.gespeichert.laenge;
        w.Breite = c.gespeichert.breite;
        w.Zeitzone = c.gespeichert.zeitzone;
        IniSatzBytes satz{};
        // Encoded directly, so that NaN, infinity and values out of range reach the file
        // unchanged.
        encodeIniSatz(w, satz);
        dir.write(kIniDateiName, std::string(satz.begin(), satz.end()));
        const VantiroDef v = start();
        // An accepted NaN would fail here too, as it equals nothing, not even itself.
        EXPECT_EQ(v.Laenge, c.gelesen.laenge) << c.what;
        EXPECT_EQ(v.Breite, c.gelesen.breite) << c.what;
        EXPECT_EQ(v.Zeitzone, c.gelesen.zeitzone) << c.what;
        EXPECT_EQ(v.OrtName, "Kapstadt") << c.what; // the other fields are read as stored
    }

    // An encoding the x87 treats as invalid (an unnormal) reads as NaN and is not taken either;
    // the next close writes the default in its place.
    IniSatzBytes satz{};
    encodeIniSatz(IniWerte{}, satz);
    // The latitude starts at byte 10, low byte first, so byte 17 is the top of its mantissa. 40
    // leaves the top bit clear, while the two bytes after it give the ordinary exponent 4004.
    satz[10 + 7] = 0x40; // integer bit clear with a non-zero exponent
    satz[10 + 8] = 0x04;
    satz[10 + 9] = 0x40;
    dir.write(kIniDateiName, std::string(satz.begin(), satz.end()));
    VantiroDef v;
    startwerteSetzen(v, "21.06.2001", "14:05:09");
    programmVerzeichnisSetzen(v, dir.path().string());
    // Called by hand because start() drops the result, which tells for each number whether it was
    // rejected.
    const VerworfeneWerte verworfen = einstellungenLesen(v);
    EXPECT_FALSE(verworfen.Laenge);
    EXPECT_TRUE(verworfen.Breite);
    EXPECT_FALSE(verworfen.Zeitzone);
    EXPECT_EQ(v.Breite, 53.6L);
    einstellungenSchreiben(v);
    EXPECT_EQ(hex(dir.read(kIniDateiName), 10, 10), "66 66 66 66 66 66 66 D6 04 40");
}

TEST_F(IniTest, AFifoOrAFolderOfThatNameIsAMissingFile) {
    const std::string pfad = dir.file(kIniDateiName);
    ASSERT_EQ(::mkfifo(pfad.c_str(), 0644), 0);
    VantiroDef v;
    // Opening a FIFO can wait for a peer that never comes. blockiertAn releases such a wait after
    // a while and returns true, so a blocking open fails the test and does not hang it.
    EXPECT_FALSE(testing::blockiertAn(pfad, [&] { v = start(); }));
    EXPECT_EQ(v.OrtName, "Hamburg");
    // Nobody reads the FIFO: the write at the end fails instead of waiting for a reader.
    bool gescheitert = false;
    EXPECT_FALSE(testing::blockiertAn(pfad, [&] {
        try {
            einstellungenSchreiben(v);
        } catch (const std::runtime_error& e) {
            gescheitert = true;
            EXPECT_STREQ(e.what(), "Dateizugriff verweigert");
        }
    }));
    // Makes sure the exception was really thrown; otherwise a write that quietly did nothing would
    // pass.
    EXPECT_TRUE(gescheitert);
    struct stat st {};
    ASSERT_EQ(::stat(pfad.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "a FIFO is never replaced";

    ::unlink(pfad.c_str());
    std::filesystem::create_directory(pfad);
    // With a folder under that name the start falls back to the defaults as well, and the close
    // must fail.
    EXPECT_EQ(start().OrtName, "Hamburg");
    EXPECT_THROW(einstellungenSchreiben(v), std::runtime_error);
}

} // namespace
} // namespace vantiro
