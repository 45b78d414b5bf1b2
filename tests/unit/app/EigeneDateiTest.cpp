// The settings write holds where a name changes under it and where two programs write at once:
// a link swapped in after the check reaches nothing, and two writers each finish with a whole
// file.

#include "app/Dateien.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace vantiro {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// Two panels closing at once in one folder: each writes its own temporary file, neither takes
// the other's for a left-over, and the file is a whole record at every moment.
TEST(EigeneDatei, TwoWritersAtOnceBothFinishAndTheFileIsAlwaysWhole) {
    testing::TempDir dir;
    const std::string pfad = dir.file("Vantiro.ini");
    constexpr std::size_t kSatz = 168;
    dir.write("Vantiro.ini", std::string(kSatz, 'a'));
    pid_t kinder[2] = {};
    for (int k = 0; k < 2; ++k) {
        kinder[k] = ::fork();
        ASSERT_GE(kinder[k], 0);
        if (kinder[k] == 0) {
            const std::string satz(kSatz, static_cast<char>('b' + k));
            try {
                for (int runde = 0; runde < 30; ++runde) {
                    dateiSchreiben(pfad, satz.data(), satz.size());
                }
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
    }
    int fertig = 0;
    int laeufe = 0;
    while (fertig < 2) {
        const std::string inhalt = dir.read("Vantiro.ini");
        ASSERT_EQ(inhalt.size(), kSatz) << "after " << laeufe << " reads";
        EXPECT_EQ(inhalt, std::string(kSatz, inhalt[0]));
        ++laeufe;
        for (pid_t& kind : kinder) {
            int status = 0;
            if (kind > 0 && ::waitpid(kind, &status, WNOHANG) == kind) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
                kind = 0;
                ++fertig;
            }
        }
    }
    for (const auto& e : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(e.path().filename(), "Vantiro.ini") << "left over";
    }
}

// Another user swaps the file for a link to a file of ours, over and over, in our sticky
// folder, while we write it in place (its name leaves no room for a temporary file's, so every
// write goes there): no write may reach the link's target, nor the other user's file.
TEST(EigeneDatei, ALinkSwappedInBetweenCheckAndWriteReachesNothing) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "files of another user need root";
    }
    testing::TempDir dir;
    fs::create_directory(dir.path() / "offen");
    fs::create_directory(dir.path() / "geschuetzt");
    ASSERT_EQ(::chmod(dir.file("offen").c_str(), 01777), 0);
    dir.write("geschuetzt/shadow", "geheim");
    ASSERT_EQ(::chmod(dir.file("geschuetzt/shadow").c_str(), 0600), 0);
    const std::string name = std::string(248, 'V') + ".ini"; // + ".neu-XXXXXX" is too long
    const std::string ini = dir.file("offen/" + name);
    const std::string link = dir.file("offen/tausch");
    dir.write("offen/" + name, "seins");
    ASSERT_EQ(::lchown(ini.c_str(), kNobody, kNobody), 0);
    fs::create_symlink(dir.file("geschuetzt/shadow"), link);
    ASSERT_EQ(::lchown(link.c_str(), kNobody, kNobody), 0);

    std::atomic<bool> ende{false};
    std::thread tauscher([&] {
        while (!ende) {
            ::renameat2(AT_FDCWD, ini.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
        }
    });
    const std::string neu = "neue Einstellungen";
    int geschrieben = 0;
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int runde = 0; runde < 20000 && std::chrono::steady_clock::now() < bis; ++runde) {
        try {
            dateiSchreiben(ini, neu.data(), neu.size());
            ++geschrieben;
        } catch (const std::runtime_error&) {
        }
    }
    ende = true;
    tauscher.join();
    EXPECT_EQ(geschrieben, 0) << "another user's file or link was written";
    EXPECT_EQ(dir.read("geschuetzt/shadow"), "geheim");
    const std::string datei = fs::is_symlink(ini) ? link : ini;
    EXPECT_EQ(dir.read("offen/" + fs::path(datei).filename().string()), "seins");
}

} // namespace
} // namespace vantiro
