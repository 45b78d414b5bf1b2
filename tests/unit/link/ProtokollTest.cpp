// The protocol log: its line form, the lines the four operations and the error box write, and
// the file that rolls over at its bound.

#include "link/Protokoll.h"

#include "app/VANTIRODEF.h"
#include "control/Austauschen.h"
#include "control/Protokolldatei.h"
#include "link/Kommunikation.h"
#include "link/ScriptedPort.h"
#include "tests/support/TempDir.h"
#include "tests/unit/app/OhneBlockieren.h"
#include "text/Cp1252.h"
#include "text/Protokollzeile.h"
#include "toolkit/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vantiro {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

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

// Information boxes and the header of a connect are events of the log too; without a header
// given, a connect writes none.
TEST_F(ProtokollTest, InfoBoxesAndTheConnectHeaderAreLogged) {
    protokoll::kopf("COM1");
    tk::showInfoBox(text::cp("Es wurden 3 Bahnelemente eingelesen"));
    protokoll::setKopf([](const std::string& p) {
        return std::vector<std::string>{"vantiro 9.9", "Port: " + p, "Zeile\nmit Umbruch"};
    });
    protokoll::kopf("COM2");
    protokoll::setKopf({});
    const std::vector<std::string> wanted = {
        "* Hinweis: Es wurden 3 Bahnelemente eingelesen",
        "* vantiro 9.9",
        "* Port: COM2",
        "* Zeile\\x0Amit Umbruch",
    };
    EXPECT_EQ(mitschrift.zeilen, wanted);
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
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    const struct {
        std::string pfad;
        const char* grund;
    } cases[] = {
        {dir.file("nirgends/vantiro.log"), "Pfad nicht gefunden"},
        {dir.path().string(), "keine gewöhnliche Datei"},
        {"/dev/null", "keine gewöhnliche Datei"},
        {dir.file("fifo"), "keine gewöhnliche Datei"}, // nobody reads it: the open must not wait
    };
    for (const auto& c : cases) {
        std::string fehler;
        bool offen = true;
        const bool blockiert = testing::blockiertAn(dir.file("fifo"), [&] {
            offen = protokoll::Protokolldatei::oeffnen(c.pfad, fehler) != nullptr;
        });
        EXPECT_FALSE(blockiert) << c.pfad;
        EXPECT_FALSE(offen) << c.pfad;
        EXPECT_EQ(fehler, "Protokolldatei " + c.pfad + " kann nicht geöffnet werden: " + c.grund);
    }
}

// A link another user planted redirects the log no more than the settings.
TEST(Protokolldatei, ALinkOfAnotherUserIsNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "links of another user need root";
    }
    testing::TempDir dir;
    fs::create_directory(dir.path() / "offen");
    ASSERT_EQ(::chmod(dir.file("offen").c_str(), 01777), 0);
    dir.write("geheim", "nur root");
    ASSERT_EQ(::chmod(dir.file("geheim").c_str(), 0600), 0);
    const std::string link = dir.file("offen/vantiro.log");
    fs::create_symlink(dir.file("geheim"), link);
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
    std::string fehler;
    EXPECT_EQ(protokoll::Protokolldatei::oeffnen(link, fehler), nullptr);
    EXPECT_EQ(fehler, "Protokolldatei " + link + " kann nicht geöffnet werden: " + link +
                          ": symbolische Verknüpfung gehört nobody, nicht Ihnen und nicht dem "
                          "Besitzer des Ordners; ihr wird nicht gefolgt, nichts geschrieben");
    EXPECT_EQ(dir.read("geheim"), "nur root");
}

// Every file begins with the header, the first after the open and each after a roll-over.
TEST(Protokolldatei, EachFileBeginsWithTheHeader) {
    testing::TempDir dir;
    const std::string pfad = dir.file("vantiro.log");
    protokoll::setKopf([](const std::string& port) {
        return std::vector<std::string>{"vantiro 9.9", "Port: " + port};
    });
    protokoll::kopf("COM7"); // no sink yet: only remembered for the files
    std::string fehler;
    auto datei = protokoll::Protokolldatei::oeffnen(pfad, fehler, 120);
    ASSERT_NE(datei, nullptr) << fehler;
    datei->zeile("eins");
    datei->zeile(std::string(60, 'x')); // past the bound: a new file, with the header again
    protokoll::setKopf({});
    const std::string kopf = R"(\S+Z \* vantiro 9\.9\n\S+Z \* Port: COM7\n)";
    EXPECT_TRUE(std::regex_match(dir.read("vantiro.log.1"), std::regex(kopf + "eins\n")))
        << dir.read("vantiro.log.1");
    EXPECT_TRUE(
        std::regex_match(dir.read("vantiro.log"), std::regex(kopf + std::string(60, 'x') + "\n")))
        << dir.read("vantiro.log");
}

// A full disk, on a small file system of the test's own: the first failure is said once on
// standard error, a line cut off midway is closed with a mark, and once there is space again the
// log says how many lines are missing before it goes on.
TEST(Protokolldatei, AFullDiskLeavesAMarkedGapNotASilentOne) {
    testing::TempDir dir;
    const std::string mnt = dir.file("klein");
    fs::create_directory(mnt);
    if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "no tmpfs of our own here";
    }
    struct Aushaengen {
        std::string pfad;
        ~Aushaengen() { ::umount2(pfad.c_str(), MNT_DETACH); }
    } aushaengen{mnt};
    std::string fehler;
    auto datei = protokoll::Protokolldatei::oeffnen(mnt + "/vantiro.log", fehler);
    ASSERT_NE(datei, nullptr) << fehler;
    datei->zeile("vorher");
    {
        // Everything else the file system holds: the log keeps only the rest of its page.
        std::ofstream voll(mnt + "/voll", std::ios::binary);
        const std::string block(1024, 'v');
        for (int k = 0; k < 64 && voll; ++k) {
            voll << block << std::flush;
        }
    }
    ::testing::internal::CaptureStderr();
    std::vector<std::string> zeilen;
    for (int k = 0; k < 80; ++k) { // 80 lines of 100 bytes do not fit into one page
        zeilen.push_back("zeile " + std::to_string(k) + " " + std::string(90, 'a' + k % 26));
        datei->zeile(zeilen.back());
    }
    const std::string stoerung = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(stoerung, "vantiro: Protokolldatei " + mnt +
                            "/vantiro.log: Schreiben fehlgeschlagen (Disk voll); das Panel läuft "
                            "weiter, die Lücke wird im Protokoll vermerkt\n");
    ASSERT_EQ(::unlink((mnt + "/voll").c_str()), 0);
    datei->zeile("danach");

    std::ifstream in(mnt + "/vantiro.log");
    std::vector<std::string> inhalt;
    for (std::string z; std::getline(in, z);) {
        inhalt.push_back(z);
    }
    ASSERT_GE(inhalt.size(), 4U);
    EXPECT_EQ(inhalt[0], "vorher");
    EXPECT_EQ(inhalt.back(), "danach");
    std::size_t ganz = 0;
    std::size_t k = 1;
    for (; k < inhalt.size() && inhalt[k] == zeilen[k - 1]; ++k) {
        ++ganz;
    }
    ASSERT_GT(ganz, 0U);
    ASSERT_LT(ganz, zeilen.size());
    // The line the disk cut off, or none when the page ended between two lines.
    if (inhalt[k].find("nicht geschrieben") == std::string::npos) {
        const std::string mark = " [abgeschnitten]";
        ASSERT_GT(inhalt[k].size(), mark.size());
        EXPECT_EQ(inhalt[k].substr(inhalt[k].size() - mark.size()), mark);
        EXPECT_EQ(zeilen[ganz].rfind(inhalt[k].substr(0, inhalt[k].size() - mark.size()), 0), 0U)
            << inhalt[k];
        ++k;
    }
    ASSERT_EQ(k + 2, inhalt.size()) << ::testing::PrintToString(inhalt);
    EXPECT_TRUE(std::regex_match(inhalt[k],
                                 std::regex(R"(\S+Z \* )" + std::to_string(zeilen.size() - ganz) +
                                            R"( Zeilen nicht geschrieben \(Disk voll\))")))
        << inhalt[k];
}

} // namespace
} // namespace vantiro
