// Where the real panel program keeps its files: the working directory, --dir DIR, or the user's
// data directory for a start from the menu (--user-dir); and the answers it gives without a
// display.

#include "PanelSupport.h"

#include "apps/panel/PanelApp.h"
#include "panel/MainUnit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantiro::e2e {
namespace {

// Sets an environment variable for the programs this test starts, and puts the old value back.
class Umgebung {
public:
    Umgebung(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~Umgebung() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PanelFolder, TheSettingsGoWhereTheOptionsSay) {
    namespace fs = std::filesystem;
    struct Case {
        std::vector<std::string> args; // after the port
        std::string folder;            // relative to the session's folder
    };
    const Case cases[] = {
        {{}, "."},
        {{"--dir", "sub"}, "sub"},
        {{"--dir=sub"}, "sub"},
        {{"--user-dir"}, "xdg/vantiro"},
    };
    for (const Case& c : cases) {
        PanelSession session;
        const fs::path dir = session.dir().path();
        fs::create_directory(dir / "sub");
        const Umgebung xdg("XDG_DATA_HOME", (dir / "xdg").string());
        std::vector<std::string> args = {"--port", session.simPath(), "--connect"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        PanelProcess panel(session, args);
        ASSERT_TRUE(waitForPolls(session, 1)) << shown(session.simLog()) << "\n" << panel.output();
        EXPECT_EQ(panel.terminate(), 0) << panel.output();
        for (const char* folder : {".", "sub", "xdg/vantiro"}) {
            EXPECT_EQ(fs::exists(dir / folder / "Vantiro.ini"), folder == c.folder)
                << folder << " for " << c.folder;
        }
    }
}

TEST(PanelFolder, AMissingFolderIsRefusedBeforeTheWindowOpens) {
    PanelSession session;
    session.dir().write("datei", "");
    for (const char* dir : {"fehlt", "datei"}) {
        PanelProcess panel(session, {"--dir", dir});
        EXPECT_TRUE(runEventsUntil([&] { return !panel.running(); }, 10s)) << dir;
        EXPECT_EQ(panel.terminate(), 2) << dir;
        const std::string wanted = std::string("vantiro: ungültiger Wert für --dir: „") + dir +
                                   "“ (kein vorhandener Ordner)\n„vantiro --help“ zeigt die "
                                   "Optionen.\n";
        EXPECT_NE(panel.output().find(wanted), std::string::npos)
            << panel.output(); // Qt's notes before
    }
}

// A folder everyone may write without the sticky bit is refused before the window opens.
TEST(PanelFolder, AFolderEveryoneMayWriteWithoutTheStickyBitIsRefused) {
    PanelSession session;
    const std::string offen = session.dir().file("offen");
    std::filesystem::create_directory(offen);
    ASSERT_EQ(::chmod(offen.c_str(), 0777), 0);
    PanelProcess panel(session, {"--dir", offen});
    const std::string wanted =
        "vantiro: Datenordner " + offen + ": jeder darf dort schreiben und das Sticky-Bit fehlt";
    EXPECT_TRUE(
        runEventsUntil([&] { return panel.output().find(wanted) != std::string::npos; }, 10s))
        << panel.output();
    panel.terminate();
    EXPECT_FALSE(std::filesystem::exists(offen + "/Vantiro.ini"));
}

// In a sticky folder others may write, a Vantiro.ini link of another user must not make the
// panel's close write the file it points at: the close box says why, the target stays.
TEST(PanelFolder, AnotherUsersLinkInTheFolderRedirectsNoWrite) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "links of another user need root";
    }
    PanelSession session;
    const std::string offen = session.dir().file("offen");
    std::filesystem::create_directory(offen);
    ASSERT_EQ(::chmod(offen.c_str(), 01777), 0);
    session.dir().write("geheim", "nur root");
    ASSERT_EQ(::chmod(session.dir().file("geheim").c_str(), 0600), 0);
    const std::string link = offen + "/Vantiro.ini";
    std::filesystem::create_symlink(session.dir().file("geheim"), link);
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
    {
        qt::ProgramOptions options;
        qt::PanelApp app(options, offen);
        std::vector<qt::QtPlatform::Box> boxes;
        app.platform().boxPresenter = [&](const qt::QtPlatform::Box& b) { boxes.push_back(b); };
        app.programm().panel().close();
        const std::vector<QString> fehler = errorTexts(boxes);
        ASSERT_EQ(fehler.size(), 1U);
        EXPECT_EQ(fehler[0].toStdString(),
                  link + ": symbolische Verknüpfung gehört nobody, nicht Ihnen und nicht dem "
                         "Besitzer des Ordners; ihr wird nicht gefolgt, nichts geschrieben");
    }
    EXPECT_EQ(session.dir().read("geheim"), "nur root");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

TEST(PanelFolder, HelpAndVersionNeedNoDisplay) {
    for (const char* option : {"--help", "--version", "-h"}) {
        const std::string command =
            std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '") +
            VANTIRO_PANEL_EXE + "' --port x " + option + " > /dev/null 2>&1";
        const int rc = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << option;
    }
}

} // namespace
} // namespace vantiro::e2e
