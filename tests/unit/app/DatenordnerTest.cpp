// The folder for Vantiro.ini and Bahnelem.dat: the user's data directory by the XDG rules, made
// private where it is new, and the working directory or --dir otherwise.

#include "app/Datenordner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>

namespace vantiro {
namespace {

namespace fs = std::filesystem;

// Each test gets its own empty home folder and an unset XDG_DATA_HOME, so the real user's data
// folder is neither read nor changed.
class DatenordnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
            const char* v = std::getenv(name);
            // The value is copied, since a later setenv may invalidate getenv's pointer. An unset
            // variable is kept as nullopt, apart from a set but empty one, so that TearDown can
            // unset it again.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        ::setenv("HOME", temp_.path().c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
    }
    void TearDown() override {
        for (const auto& [name, v] : saved_) {
            v ? ::setenv(name, v->c_str(), 1) : ::unsetenv(name);
        }
    }
    std::string home() const { return temp_.path().string(); }

    testing::TempDir temp_;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(DatenordnerTest, NameByTheXdgRules) {
    struct Case {
        std::optional<std::string> xdg;
        // The temporary folder's path is known only at run time, so a leading HOME in xdg stands
        // for it and is replaced in the loop: "HOME/daten//" becomes the home path plus
        // "/daten//", and the trailing slashes must not show in the result.
        std::string wanted; // after the home folder
    };
    const Case cases[] = {
        {std::nullopt, "/.local/share/vantiro"},    {"", "/.local/share/vantiro"},
        {"relativ/daten", "/.local/share/vantiro"}, // only an absolute path counts
        {"HOME/daten", "/daten/vantiro"},           {"HOME/daten//", "/daten/vantiro"},
    };
    for (const Case& c : cases) {
        if (c.xdg) {
            std::string v = *c.xdg;
            if (v.rfind("HOME", 0) == 0) {
                v = home() + v.substr(4);
            }
            ::setenv("XDG_DATA_HOME", v.c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        EXPECT_EQ(benutzerDatenordner(), home() + c.wanted) << c.xdg.value_or("(unset)");
    }
}

TEST_F(DatenordnerTest, TheFolderOfEachChoice) {
    EXPECT_EQ(dateienOrdner("", false), ".");
    EXPECT_EQ(dateienOrdner("sub/dir", false), "sub/dir");
    EXPECT_EQ(dateienOrdner("sub/dir", true), "sub/dir"); // the options never give both
    // Without the user's folder being chosen nothing is made, not even the first level below the
    // home folder.
    EXPECT_FALSE(fs::exists(home() + "/.local"));
}

TEST_F(DatenordnerTest, MadeOnFirstUsePrivateWhereNewKeptWhereThere) {
    // One level is there beforehand with a mode other than 0700, so the test can tell folders that
    // were made from one that was found. The chmod sets the mode exactly, whatever the umask took
    // from it.
    fs::create_directory(home() + "/.local");
    ::chmod((home() + "/.local").c_str(), 0755);
    EXPECT_EQ(dateienOrdner("", true), home() + "/.local/share/vantiro");
    const auto mode = [](const std::string& p) { return fs::status(p).permissions(); };
    EXPECT_EQ(mode(home() + "/.local"), fs::perms(0755)); // there before: untouched
    EXPECT_EQ(mode(home() + "/.local/share"), fs::perms::owner_all);
    EXPECT_EQ(mode(home() + "/.local/share/vantiro"), fs::perms::owner_all);
    // The second call meets an existing folder with a file in it and must return the same path
    // without emptying it.
    temp_.write(".local/share/vantiro/Vantiro.ini", "x");
    EXPECT_EQ(dateienOrdner("", true), home() + "/.local/share/vantiro"); // again: as it is
    EXPECT_EQ(temp_.read(".local/share/vantiro/Vantiro.ini"), "x");
}

// Others may write the folder: only with the sticky bit can none of them replace our files.
TEST_F(DatenordnerTest, AFolderEveryoneMayWriteNeedsTheStickyBit) {
    // Write permission for others (the last octal digit) decides: 0775 is writable for the group
    // only and is taken without the sticky bit.
    const struct {
        mode_t modus;
        bool genommen;
    } cases[] = {{0777, false}, {01777, true}, {0775, true}, {0700, true}};
    for (const auto& c : cases) {
        // The same mode is given to two folders: ordner goes in as the explicit choice,
        // home()/vantiro is what the XDG rule yields once XDG_DATA_HOME is the home folder.
        const std::string ordner = home() + "/daten";
        fs::create_directory(ordner);
        ASSERT_EQ(::chmod(ordner.c_str(), c.modus), 0);
        ::setenv("XDG_DATA_HOME", home().c_str(), 1);
        fs::create_directory(home() + "/vantiro");
        ASSERT_EQ(::chmod((home() + "/vantiro").c_str(), c.modus), 0);
        for (const bool benutzer : {false, true}) {
            try {
                const std::string r = dateienOrdner(benutzer ? "" : ordner, benutzer);
                // Reached only when nothing was thrown, so a refused mode that is accepted fails
                // here and an accepted mode that is refused fails in the handler.
                EXPECT_TRUE(c.genommen) << std::oct << c.modus << " taken: " << r;
            } catch (const std::runtime_error& e) {
                EXPECT_FALSE(c.genommen) << std::oct << c.modus << ": " << e.what();
                const std::string wo = benutzer ? home() + "/vantiro" : ordner;
                EXPECT_EQ(std::string(e.what()),
                          "Datenordner " + wo +
                              ": jeder darf dort schreiben und das Sticky-Bit fehlt, andere "
                              "Benutzer könnten die Dateien ersetzen; nicht verwendet");
            }
        }
        // Both folders go after each mode, so the next case makes them afresh. fs::remove takes a
        // folder only while it is empty.
        fs::remove(ordner);
        fs::remove(home() + "/vantiro");
    }
}

TEST_F(DatenordnerTest, AFileInTheWayIsAGermanError) {
    ::setenv("XDG_DATA_HOME", (home() + "/daten").c_str(), 1);
    // A plain file stands where the parent folder is needed, so daten/vantiro cannot be made below
    // it.
    temp_.write("daten", "");
    try {
        dateienOrdner("", true);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // Only the start of the message is compared, up to the opening bracket, as the reason
        // behind it is left open.
        EXPECT_EQ(std::string(e.what()).rfind(
                      "Datenordner nicht anlegbar: " + home() + "/daten/vantiro (", 0),
                  0u)
            << e.what();
    }
}

} // namespace
} // namespace vantiro
