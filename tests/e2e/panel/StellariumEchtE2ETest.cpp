// Debian's own Stellarium against the panel's Stellarium door: under Xvfb with Mesa's software
// rendering, a fresh configuration in the test's folder with one telescope of connection
// "remote" (J2000) at the door's port, and a start-up script that selects Vega and slews the
// telescope to it. The simulator ends on Vega's place of date, and Stellarium's telescope marker
// reports that place. Skipped where Stellarium or Xvfb is not installed.

#include "FaultWatch.h"
#include "ShareSupport.h"

#include "astro/MATLIB.h"
#include "astro/PNULIB.h"
#include "astro/TIMLIB.h"
#include "control/Antworttexte.h"
#include "control/Drehkreuz.h"

#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace vantiro::e2e {
namespace {

// Vega, mean place of J2000 (Hipparcos).
constexpr long double kVegaRekt = 18 + 36 / 60.0L + 56.336L / 3600;
constexpr long double kVegaDekl = 38 + 47 / 60.0L + 1.28L / 3600;

long double bogenminuten(const astro::RektDekl& a, const astro::RektDekl& b) {
    const astro::Vektor3 u = astro::POLTOCAR(1, a.Dekl, a.Rekt * 15);
    const astro::Vektor3 v = astro::POLTOCAR(1, b.Dekl, b.Rekt * 15);
    const long double d = std::sqrt((u.x - v.x) * (u.x - v.x) + (u.y - v.y) * (u.y - v.y) +
                                    (u.z - v.z) * (u.z - v.z));
    return 2 * std::asin(d / 2) / astro::kGradZuRad * 60;
}

astro::RektDekl vegaDesDatums() {
    using namespace std::chrono;
    const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return astro::J2000ZUDATUM({kVegaRekt, kVegaDekl}, astro::JahrhunderteAusUnixMikrosekunden(us));
}

void schreiben(const std::filesystem::path& datei, const std::string& text) {
    std::filesystem::create_directories(datei.parent_path());
    std::ofstream(datei) << text;
}

// A configuration of its own: the telescope plugin at start-up, a small window, English, no
// catalogue updates, Hamburg; the one telescope at the door.
void stellariumOrdner(const std::filesystem::path& u, const std::string& version, quint16 port) {
    // Without the program's own version the file counts as too old and is replaced.
    schreiben(u / "config.ini", "[main]\n"
                                "version = " +
                                    version +
                                    "\n"
                                    "check_requirements = false\n"
                                    "[plugins_load_at_startup]\n"
                                    "TelescopeControl = true\n"
                                    "Satellites = false\n"
                                    "[video]\n"
                                    "fullscreen = false\n"
                                    "screen_w = 640\n"
                                    "screen_h = 480\n"
                                    "[localization]\n"
                                    "app_locale = en\n"
                                    "sky_locale = en\n"
                                    "[init_location]\n"
                                    "landscape_name = zero\n"
                                    "[catalog_updater]\n"
                                    "enabled = false\n"
                                    "[navigation]\n"
                                    "startup_time_mode = actual\n");
    // Without its "version" 0.22.2 takes the file as obsolete and blanks it.
    schreiben(u / "modules/TelescopeControl/telescopes.json", "{\n"
                                                              "  \"1\": {\n"
                                                              "    \"name\": \"Vantiro\",\n"
                                                              "    \"connection\": \"remote\",\n"
                                                              "    \"connect_at_startup\": true,\n"
                                                              "    \"host_name\": \"127.0.0.1\",\n"
                                                              "    \"tcp_port\": " +
                                                                  std::to_string(port) +
                                                                  ",\n"
                                                                  "    \"equinox\": \"J2000\",\n"
                                                                  "    \"delay\": 500000\n"
                                                                  "  },\n"
                                                                  "  \"version\": \"0.4.1\"\n"
                                                                  "}\n");
    // The telescope object is read only once it is connected and has moved: read at the script's
    // start it crashed 0.22.2. Its "ra"/"dec" are of date, in degrees.
    schreiben(u / "scripts/vega.ssc",
              "core.wait(3);\n"
              "core.selectObjectByName(\"Vega\", true);\n"
              "TelescopeControl.slewTelescopeToSelectedObject(1);\n"
              "core.wait(6);\n"
              "var i = core.getObjectInfo(\"Vantiro\");\n"
              "core.output(\"TELESKOP \" + i[\"ra\"] + \" \" + i[\"dec\"]);\n"
              "core.quitStellarium();\n");
}

TEST(StellariumEchtE2E, StellariumsGotoOfVegaReachesTheTelescopeAndItsMarkerShowsIt) {
    const QString stellarium = QStandardPaths::findExecutable("stellarium");
    const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
    if (stellarium.isEmpty() || xvfb.isEmpty()) {
        GTEST_SKIP() << "stellarium or xvfb-run not installed (scripts/install-deps.sh test)";
    }
    Shared run({"--slew-rate", "60", "--settle", "200"}, 300ms, true);
    run.ready();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(run.session.dir().path().string()));
    // "Stellarium 0.22.2", without a screen.
    QProcess frage;
    QProcessEnvironment ohneSchirm = env;
    ohneSchirm.insert("QT_QPA_PLATFORM", "offscreen");
    frage.setProcessEnvironment(ohneSchirm);
    frage.start(stellarium, {"--version"});
    frage.waitForFinished(10000);
    const std::string antwort = frage.readAllStandardOutput().toStdString();
    const auto wo = antwort.find("Stellarium ");
    if (wo == std::string::npos) {
        GTEST_SKIP() << "stellarium --version says no version: " << antwort;
    }
    std::istringstream v(antwort.substr(wo + 11));
    std::string version;
    v >> version;
    const std::filesystem::path u = run.session.dir().path() / "stellarium";
    stellariumOrdner(u, version, run.stellariumPort);

    QProcess st;
    env.remove("QT_QPA_PLATFORM"); // the tests' offscreen is not for it: Xvfb is its screen
    env.insert("LIBGL_ALWAYS_SOFTWARE", "1");
    st.setProcessEnvironment(env);
    st.setProcessChannelMode(QProcess::MergedChannels);
    st.setStandardOutputFile(QString::fromStdString((u / "lauf.txt").string()));
    st.start(xvfb, {"-a", "-s", "-screen 0 800x600x24", stellarium, "--user-dir",
                    QString::fromStdString(u.string()), "--startup-script", "vega.ssc",
                    "--latitude", "+53d33'00\"", "--longitude", "+10d00'00\"", "--altitude", "10"});
    ASSERT_TRUE(st.waitForStarted(5000));
    const bool fertig = runEventsUntil([&] { return st.state() == QProcess::NotRunning; }, 50s);
    if (!fertig) {
        st.kill();
        st.waitForFinished(5000);
    }
    std::ifstream lauf(u / "lauf.txt");
    const std::string ausgabe((std::istreambuf_iterator<char>(lauf)), {});
    if (ausgabe.find("Could not load the Qt platform plugin") != std::string::npos ||
        ausgabe.find("xvfb-run: error") != std::string::npos) {
        GTEST_SKIP() << "Stellarium cannot start here: " << ausgabe.substr(0, 400);
    }
    ASSERT_TRUE(fertig) << "Stellarium did not end within 50 s: "
                        << ausgabe.substr(ausgabe.size() > 3000 ? ausgabe.size() - 3000 : 0);

    // The simulator received the goto and ends on Vega's place of date.
    ASSERT_TRUE(logged(run.session, ":MS#", 1s)) << shown(run.session.simLog());
    const astro::RektDekl vega = vegaDesDatums();
    ASSERT_TRUE(runEventsUntil(
        [&] {
            const Lage& l = run.app.programm().kreuz().lage();
            const auto r = rektStundenAusAntwort(l.rekt);
            const auto d = deklGradAusAntwort(l.dekl);
            return r && d && bogenminuten({r->wert, d->wert}, vega) < 2;
        },
        10s))
        << run.app.programm().kreuz().lage().rekt << " " << run.app.programm().kreuz().lage().dekl;

    // Stellarium's marker reports that place.
    std::ifstream out(u / "output.txt");
    std::string zeile, wort;
    long double raGrad = 0, decGrad = 0;
    bool gelesen = false;
    while (std::getline(out, zeile)) {
        std::istringstream w(zeile);
        if (w >> wort && wort == "TELESKOP" && w >> raGrad >> decGrad) {
            gelesen = true;
        }
    }
    ASSERT_TRUE(gelesen) << ausgabe.substr(ausgabe.size() > 2000 ? ausgabe.size() - 2000 : 0);
    const astro::RektDekl marker = {std::fmod(raGrad + 360, 360.0L) / 15, decGrad};
    EXPECT_LT(bogenminuten(marker, vega), 2)
        << double(marker.Rekt) << " h " << double(marker.Dekl) << " deg";
}

} // namespace
} // namespace vantiro::e2e
