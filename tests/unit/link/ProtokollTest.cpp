// The protocol log: its line form, the lines the four operations and the error box write, and
// the file that rolls over at its bound.

#include "link/Protokoll.h"

#include "app/VANTIRODEF.h"
#include "control/Austauschen.h"
#include "link/Kommunikation.h"
#include "link/Protokolldatei.h"
#include "link/ScriptedPort.h"
#include "tests/support/TempDir.h"
#include "text/Cp1252.h"
#include "text/Protokollzeile.h"
#include "toolkit/Platform.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace vantiro {
namespace {

using namespace std::chrono_literals;

TEST(Protokollzeile, TimeMarkAndEscapedBytes) {
    using namespace std::chrono;
    const auto zeit = sys_days{2026y / 3 / 10} + 20h + 4min + 5s + 67ms + 999us;
    const struct {
        char marke;
        std::string bytes;
        const char* zeile;
    } cases[] = {
        {text::kAnsTeleskop, "#:GR#", "2026-03-10T20:04:05.067Z > #:GR#"},
        {text::kAnsTeleskop, "\x06", "2026-03-10T20:04:05.067Z > \\x06"},
        {text::kVomTeleskop,
         "+22\xDF"
         "00'52#",
         "2026-03-10T20:04:05.067Z < +22\\xDF00'52#"},
        {text::kVomTeleskop, std::string("a\0\\\n\x7F", 5),
         "2026-03-10T20:04:05.067Z < a\\x00\\x5C\\x0A\\x7F"},
        {text::kEreignis, "", "2026-03-10T20:04:05.067Z * "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::protokollzeile(zeit, c.marke, text::escapeBytes(c.bytes)), c.zeile);
    }
}

// Keeps the lines, without their time stamps.
struct Mitschrift : protokoll::Senke {
    void zeile(std::string_view zeile) override { zeilen.emplace_back(zeile.substr(25)); }
    std::vector<std::string> zeilen;
};

struct ProtokollTest : ::testing::Test {
    ProtokollTest() {
        V() = VantiroDef{};
        LaufBeginnen(true);
        port.open("COM1");
        ProtokollAnschliessen(&mitschrift); // with the record of the error boxes
    }
    ~ProtokollTest() override { ProtokollAnschliessen(nullptr); }
    ScriptedPort port;
    Mitschrift mitschrift;
};

TEST_F(ProtokollTest, TheFourOperationsAndTheErrorBoxWriteALineEach) {
    port.respond("#:GR#", "05:34:12#");
    port.respond("#:MS#", "0");
    port.feed("stale#");
    PufferLeeren(port);
    PufferLeeren(port); // nothing to drop: no line
    ASSERT_TRUE(BefehlSenden(port, "#:GR#"));
    AntwortLesen(port);
    ASSERT_TRUE(BefehlSenden(port, "#:MS#"));
    ZeichenLesen(port);
    ZeichenLesen(port);
    port.feed("12:3");
    AntwortLesen(port);
    port.writesFail = true;
    EXPECT_FALSE(BefehlSenden(port, "#:GD#"));
    tk::showErrorBox(text::cp("Kommunikationsfehler"));
    port.readError = "ReadFile function failed (win error code: 5)";
    EXPECT_THROW(ZeichenLesen(port), PortError);

    const std::vector<std::string> wanted = {
        "* Puffer geleert, verworfen: 6 Bytes: stale#",
        "> #:GR#",
        "< [0 ms] 05:34:12#",
        "> #:MS#",
        "< [0 ms] 0",
        "* Zeitüberschreitung nach 1000 ms, keine Antwort",
        "< [1000 ms] 12:3",
        "* Zeitüberschreitung nach 1000 ms, Antwort ohne \"#\"",
        "* Schreiben: 0 von 5 Bytes gesendet",
        "* Fehlermeldung: Kommunikationsfehler",
        "* Portfehler: ReadFile function failed (win error code: 5)",
    };
    EXPECT_EQ(mitschrift.zeilen, wanted);
}

TEST_F(ProtokollTest, AnEventIsOneLineOfUtf8) {
    protokoll::ereignis(text::cp("Client getrennt: zu viel\nDaten, Größe 5"));
    ASSERT_EQ(mitschrift.zeilen.size(), 1U);
    EXPECT_EQ(mitschrift.zeilen[0], "* Client getrennt: zu viel\\x0ADaten, Größe 5");
}

TEST_F(ProtokollTest, AGoneDeviceAndAStreamCutAt1024BytesAreNamed) {
    port.feed(std::string(2000, 'A'));
    AntwortLesen(port);
    port.unplug();
    EXPECT_THROW(PufferLeeren(port), PortError);
    ASSERT_EQ(mitschrift.zeilen.size(), 3U);
    EXPECT_EQ(mitschrift.zeilen[0], "< [0 ms] " + std::string(1024, 'A'));
    EXPECT_EQ(mitschrift.zeilen[1], "* Antwort nach 1024 Bytes ohne \"#\" abgeschnitten");
    EXPECT_EQ(mitschrift.zeilen[2], "* Port weg: PurgeComm function failed (win error code: 5)");
}

TEST(Protokolldatei, AppendsAndRollsOverAtItsBound) {
    testing::TempDir dir;
    const std::string pfad = dir.file("vantiro.log");
    dir.write("vantiro.log", "old\n");
    dir.write("vantiro.log.1", "older\n");
    std::string fehler;
    auto datei = protokoll::Protokolldatei::oeffnen(pfad, fehler, 20);
    ASSERT_NE(datei, nullptr) << fehler;
    datei->zeile("0123456789"); // 4 + 11 bytes: fits
    EXPECT_EQ(dir.read("vantiro.log"), "old\n0123456789\n");
    datei->zeile("abcdef"); // would pass 20: the file becomes .1, a new one begins
    EXPECT_EQ(dir.read("vantiro.log.1"), "old\n0123456789\n");
    EXPECT_EQ(dir.read("vantiro.log"), "abcdef\n");
    datei->zeile(std::string(30, 'x')); // longer than the bound: rolls over, then stands alone
    EXPECT_EQ(dir.read("vantiro.log.1"), "abcdef\n");
    EXPECT_EQ(dir.read("vantiro.log"), std::string(30, 'x') + "\n");
}

TEST(Protokolldatei, WhatCannotBeOpenedIsSaidInGerman) {
    testing::TempDir dir;
    const struct {
        std::string pfad;
        const char* grund;
    } cases[] = {
        {dir.file("nirgends/vantiro.log"), "No such file or directory"},
        {dir.path().string(), "Is a directory"},
        {"/dev/null", "keine gewöhnliche Datei"},
    };
    for (const auto& c : cases) {
        std::string fehler;
        EXPECT_EQ(protokoll::Protokolldatei::oeffnen(c.pfad, fehler), nullptr) << c.pfad;
        EXPECT_EQ(fehler, "Protokolldatei " + c.pfad + " kann nicht geöffnet werden: " + c.grund);
    }
}

} // namespace
} // namespace vantiro
