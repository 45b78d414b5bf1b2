// Where the real panel program keeps its files: the working directory, --dir DIR, or the user's
// data directory for a start from the menu (--user-dir); and the answers it gives without a
// display.

#include "PanelSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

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
