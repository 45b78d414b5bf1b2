// The safe settings write keeps working wherever the plain write of the file would: it follows
// symbolic links, keeps owner, group and mode, and writes in place where no temporary file can
// be made beside the file.

#include "app/Dateien.h"

#include "tests/support/TempDir.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace vantiro {
namespace {

namespace fs = std::filesystem;

// An owner and group that are not ours (the usual "nobody").
constexpr uid_t kFremd = 65534;

struct stat info(const std::string& pfad) {
    struct stat st {};
    EXPECT_EQ(::lstat(pfad.c_str(), &st), 0) << pfad;
    return st;
}

// The temporary files a write left in `ordner`, by name.
std::string uebrige(const fs::path& ordner) {
    std::string namen;
    for (const auto& e : fs::directory_iterator(ordner)) {
        if (e.path().filename().string().find(".neu-") != std::string::npos) {
            namen += e.path().filename().string() + " ";
        }
    }
    return namen;
}

struct SchreibTest : ::testing::Test {
    testing::TempDir dir;
    const std::string neu = "neue Einstellungen";
    void schreiben(const std::string& name) const {
        dateiSchreiben(dir.file(name), neu.data(), neu.size());
    }
};

TEST_F(SchreibTest, ASymbolicLinkStaysAndItsTargetGetsTheBytes) {
    fs::create_directory(dir.path() / "echt");
    dir.write("echt/einstellungen.bin", "alt");
    fs::create_symlink("echt/einstellungen.bin", dir.path() / "zwischen");
    fs::create_symlink("zwischen", dir.path() / "Vantiro.ini");   // a chain of two links
    fs::create_symlink("echt/fehlt.bin", dir.path() / "Neu.ini"); // a link to no file yet

    schreiben("Vantiro.ini");
    schreiben("Neu.ini");

    EXPECT_TRUE(S_ISLNK(info(dir.file("Vantiro.ini")).st_mode));
    EXPECT_TRUE(S_ISLNK(info(dir.file("zwischen")).st_mode));
    EXPECT_EQ(dir.read("echt/einstellungen.bin"), neu);
    EXPECT_TRUE(S_ISLNK(info(dir.file("Neu.ini")).st_mode));
    EXPECT_EQ(dir.read("echt/fehlt.bin"), neu);
    EXPECT_EQ(uebrige(dir.path()), "");
    EXPECT_EQ(uebrige(dir.path() / "echt"), "");
}

TEST_F(SchreibTest, ModeOwnerAndGroupStay) {
    dir.write("Vantiro.ini", "alt");
    const std::string pfad = dir.file("Vantiro.ini");
    ASSERT_EQ(::chmod(pfad.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(pfad.c_str(), kFremd, kFremd), 0);
    }
    const ino_t vorher = info(pfad).st_ino;
    schreiben("Vantiro.ini");
    const struct stat st = info(pfad);
    EXPECT_EQ(dir.read("Vantiro.ini"), neu);
    EXPECT_EQ(st.st_mode & 07777, 0640U);
    EXPECT_NE(st.st_ino, vorher) << "written beside the file and renamed";
    if (root) {
        EXPECT_EQ(st.st_uid, kFremd);
        EXPECT_EQ(st.st_gid, kFremd);
    }
}

TEST_F(SchreibTest, AFolderOfTheFormerTemporaryNameIsNoObstacle) {
    fs::create_directory(dir.path() / "Vantiro.ini.neu");
    dir.write("Vantiro.ini.neu/inhalt", "bleibt");
    dir.write("Vantiro.ini", std::string(500, 'a'));
    const ino_t vorher = info(dir.file("Vantiro.ini")).st_ino;
    schreiben("Vantiro.ini");
    EXPECT_EQ(dir.read("Vantiro.ini"), neu);
    EXPECT_NE(info(dir.file("Vantiro.ini")).st_ino, vorher) << "replaced, not written in place";
    EXPECT_EQ(dir.read("Vantiro.ini.neu/inhalt"), "bleibt");
}

// A killed write leaves its temporary file; the next write removes it, but nothing else: not a
// file of another naming, not one written since this process began, not one a writer holds.
TEST_F(SchreibTest, OnlyLeftOversOfEarlierWritesAreRemoved) {
    const struct {
        const char* name;
        int alterSekunden; // negative: written after this process began
        bool bleibt;
    } faelle[] = {
        {"Vantiro.ini.neu-a1B2c3", 3600, false}, {"Vantiro.ini.neu-jung00", -3600, true},
        {"Vantiro.ini.neu-gespe1", 3600, true}, // locked below
        {"Vantiro.ini.neu-lang000", 3600, true}, {"Vantiro.ini.neu", 3600, true},
    };
    for (const auto& f : faelle) {
        dir.write(f.name, "Rest");
        const auto zeit = fs::file_time_type::clock::now() - std::chrono::seconds(f.alterSekunden);
        fs::last_write_time(dir.file(f.name), zeit);
    }
    const int gesperrt = ::open(dir.file("Vantiro.ini.neu-gespe1").c_str(), O_RDONLY);
    ASSERT_GE(gesperrt, 0);
    ASSERT_EQ(::flock(gesperrt, LOCK_EX), 0);
    schreiben("Vantiro.ini");
    ::close(gesperrt);
    EXPECT_EQ(dir.read("Vantiro.ini"), neu);
    for (const auto& f : faelle) {
        EXPECT_EQ(dir.exists(f.name), f.bleibt) << f.name;
    }
}

TEST_F(SchreibTest, AFileWithFurtherHardLinksIsWrittenInPlace) {
    dir.write("Vantiro.ini", "alt");
    fs::create_hard_link(dir.path() / "Vantiro.ini", dir.path() / "Sicherung.ini");
    schreiben("Vantiro.ini");
    EXPECT_EQ(dir.read("Sicherung.ini"), neu);
}

// The folder cannot be written, the file can: the user owns the file in someone else's folder.
// As root every folder is writable, so the write then runs in a child as another user.
TEST_F(SchreibTest, AFolderThatIsNotWritableMeansWritingInPlace) {
    dir.write("Vantiro.ini", std::string(500, 'a'));
    const std::string pfad = dir.file("Vantiro.ini");
    const ino_t vorher = info(pfad).st_ino;
    if (::geteuid() != 0) {
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        schreiben("Vantiro.ini");
        fs::permissions(dir.path(), fs::perms::owner_all);
    } else {
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        ASSERT_EQ(::chown(pfad.c_str(), kFremd, kFremd), 0);
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            if (::setgid(kFremd) != 0 || ::setuid(kFremd) != 0) {
                ::_exit(3);
            }
            if (::access(pfad.c_str(), W_OK) != 0) {
                ::_exit(4); // the temporary folder's parents keep other users out
            }
            if (::open((pfad + ".probe").c_str(), O_WRONLY | O_CREAT, 0600) >= 0) {
                ::_exit(5); // the folder is writable after all
            }
            try {
                dateiSchreiben(pfad, neu.data(), neu.size());
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) >= 3) {
            GTEST_SKIP() << "cannot run the write as another user here (" << WEXITSTATUS(status)
                         << ")";
        }
        ASSERT_EQ(WEXITSTATUS(status), 0) << "the write failed";
        EXPECT_EQ(info(pfad).st_uid, kFremd);
    }
    EXPECT_EQ(dir.read("Vantiro.ini"), neu);
    EXPECT_EQ(info(pfad).st_ino, vorher);
    EXPECT_EQ(uebrige(dir.path()), "");
}

TEST_F(SchreibTest, WhereThePlainWriteFailsTooTheErrorIsReported) {
    const struct {
        const char* pfad;
        const char* text;
    } cases[] = {
        {"fehlt/Vantiro.ini", "Pfad nicht gefunden"},
        {"ordner", "Dateizugriff verweigert"},
    };
    fs::create_directory(dir.path() / "ordner");
    for (const auto& c : cases) {
        try {
            schreiben(c.pfad);
            ADD_FAILURE() << c.pfad << ": the write must fail";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.text) << c.pfad;
        }
    }
}

// A link another user planted in a folder others may write must not redirect the write: it is
// followed only when it is ours or its folder's owner's, as the kernel rules for sticky folders.
// Links of another user can only be made as root.
TEST(FremdeVerknuepfung, OnlyOursOrTheFolderOwnersIsFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "links of another user need root";
    }
    const struct {
        const char* fall;
        uid_t linkBesitzer;
        uid_t ordnerBesitzer;
        bool gefolgt;
    } cases[] = {
        {"another user's link in our sticky folder", kFremd, 0, false},
        {"the folder owner's own link", kFremd, kFremd, true},
        {"our link in another user's folder", 0, kFremd, true},
    };
    for (const auto& c : cases) {
        testing::TempDir dir;
        fs::create_directory(dir.path() / "offen");
        fs::create_directory(dir.path() / "geschuetzt");
        const std::string offen = dir.file("offen");
        ASSERT_EQ(::chmod(offen.c_str(), 01777), 0);
        ASSERT_EQ(::chown(offen.c_str(), c.ordnerBesitzer, c.ordnerBesitzer), 0);
        const std::string ziel = dir.file("geschuetzt/shadow");
        dir.write("geschuetzt/shadow", "geheim");
        ASSERT_EQ(::chmod(ziel.c_str(), 0600), 0);
        const std::string link = offen + "/Vantiro.ini";
        fs::create_symlink(ziel, link);
        ASSERT_EQ(::lchown(link.c_str(), c.linkBesitzer, c.linkBesitzer), 0);

        const std::string neu = "neue Einstellungen";
        try {
            dateiSchreiben(link, neu.data(), neu.size());
            EXPECT_TRUE(c.gefolgt) << c.fall << ": written through the link";
            EXPECT_EQ(dir.read("geschuetzt/shadow"), neu) << c.fall;
        } catch (const std::runtime_error& e) {
            EXPECT_FALSE(c.gefolgt) << c.fall << ": " << e.what();
            EXPECT_EQ(std::string(e.what()),
                      link + text::cp(": symbolische Verknüpfung gehört nobody, nicht Ihnen und "
                                      "nicht dem Besitzer des Ordners; ihr wird nicht gefolgt, "
                                      "nichts geschrieben"));
            EXPECT_EQ(dir.read("geschuetzt/shadow"), "geheim") << c.fall;
            EXPECT_EQ(info(ziel).st_mode & 07777, 0600U);
            EXPECT_TRUE(S_ISLNK(info(link).st_mode));
            EXPECT_EQ(uebrige(dir.path() / "geschuetzt"), "");
        }
    }
}

// A regular file, a link to it, a folder and a FIFO, named so.
void artenAnlegen(const testing::TempDir& dir) {
    dir.write("datei", "x");
    fs::create_symlink("datei", dir.path() / "link");
    fs::create_directory(dir.path() / "ordner");
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
}

TEST(RegulaereDatei, OnlyRegularFilesOpen) {
    testing::TempDir dir;
    artenAnlegen(dir);
    const struct {
        const char* name;
        bool regulaer;
    } cases[] = {
        {"datei", true}, {"link", true}, {"ordner", false}, {"fifo", false}, {"fehlt", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(regulaereDatei(dir.file(c.name)), c.regulaer) << c.name;
        const int fd = regulaereDateiOeffnen(dir.file(c.name), O_RDONLY);
        EXPECT_EQ(fd >= 0, c.regulaer) << c.name;
        if (fd >= 0) {
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "reads block as usual";
            ::close(fd);
        }
    }
    EXPECT_EQ(regulaereDateiOeffnen("/dev/null", O_RDONLY), -1);
}

// What eigeneDateiOeffnen made of a path: "offen", "errno N" or the refusal's text (UTF-8).
std::string schreibOeffnen(const std::string& pfad) {
    try {
        const int fd = eigeneDateiOeffnen(pfad, O_WRONLY | O_CREAT);
        if (fd >= 0) {
            ::close(fd);
            return "offen";
        }
        return "errno " + std::to_string(errno);
    } catch (const std::runtime_error& e) {
        return text::toUtf8(e.what());
    }
}

// The in-place write's open looks at what it opened: only a regular file of ours goes.
TEST(EigeneDatei, OnlyARegularFileOpensForTheInPlaceWrite) {
    testing::TempDir dir;
    artenAnlegen(dir);
    const struct {
        std::string pfad;
        std::string ergebnis;
    } faelle[] = {
        {dir.file("datei"), "offen"},
        {dir.file("neu"), "offen"},
        {dir.file("link"), dir.file("link") + ": ist eine symbolische Verknüpfung geworden; ihr "
                                              "wird nicht gefolgt, nichts geschrieben"},
        {dir.file("ordner"), "errno " + std::to_string(EISDIR)},
        {dir.file("fifo"), "errno " + std::to_string(ENXIO)}, // nobody reads it
        {"/dev/null", "errno " + std::to_string(EACCES)},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(schreibOeffnen(f.pfad), f.ergebnis) << f.pfad;
    }
    EXPECT_EQ(dir.read("datei"), "x") << "opened, not truncated";

    // A FIFO someone reads opens; what opened is then looked at.
    const int leser = ::open(dir.file("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(leser, 0);
    EXPECT_EQ(schreibOeffnen(dir.file("fifo")), "errno " + std::to_string(EACCES));
    ::close(leser);
}

TEST(EigeneDatei, AFileOfAnotherUserOpensOnlyInThatUsersFolder) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "files of another user need root";
    }
    testing::TempDir dir;
    for (const char* ordner : {"unser", "seiner"}) {
        fs::create_directory(dir.path() / ordner);
        dir.write(std::string(ordner) + "/Vantiro.ini", "alt");
        const int fd = ::open(dir.file(std::string(ordner) + "/Vantiro.ini").c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::fchown(fd, kFremd, kFremd), 0);
        ::close(fd);
    }
    ASSERT_EQ(::chown(dir.file("seiner").c_str(), kFremd, kFremd), 0);
    const std::string fremd = dir.file("unser/Vantiro.ini");
    EXPECT_EQ(schreibOeffnen(fremd), fremd +
                                         ": gehört nobody, nicht Ihnen und nicht dem Besitzer des "
                                         "Ordners; nichts geschrieben");
    EXPECT_EQ(schreibOeffnen(dir.file("seiner/Vantiro.ini")), "offen");
}

} // namespace
} // namespace vantiro
