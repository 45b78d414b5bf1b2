// vantiro-ephem as a user runs it: in a working directory with its own elements and settings
// files. Positions are checked against the library's own computation (the tool must compute
// exactly as the panel does); the library is checked against an independent ephemeris in the
// astronomy tests.

#include "app/Bahnelement.h"
#include "app/IniSatz.h"
#include "app/Objektposition.h"
#include "astro/KometPosition.h"
#include "astro/SUNLIB.h"
#include "astro/TIMLIB.h"
#include "tests/support/Kometen.h"
#include "tests/support/TempDir.h"
#include "tools/ephem/Ausgabe.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace vantiro {
namespace {

namespace fs = std::filesystem;

using testing::ceres;
using testing::encke;

// Differs from Ceres only in name and eccentricity. The record can be written and listed like the
// others but yields no position, which is why runs with --all end with status 1.
BahnelementFelder ohneBahn() {
    BahnelementFelder f = ceres();
    f.Name = "Kaputt \xe4";  // CP1252 a-umlaut: shown as UTF-8
    f.Exzentrizitaet = 1.5L; // mean-anomaly form needs an ellipse
    return f;
}

// What one run of the program left behind. status stays -1 if the command did not exit normally,
// so such a run cannot pass for one of the codes 0, 1 or 2 that the tests expect.
struct Lauf {
    int status = -1;
    std::string aus, fehler;
    std::vector<std::string> zeilen;
};

// Reads in binary so that the UTF-8 texts and line ends are compared byte by byte. A missing file
// gives an empty string, not an error.
std::string lesen(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The value of one field of a JSON line (strings without their quotes).
std::string feld(const std::string& zeile, const std::string& name) {
    // The quotes and the colon belong to the key, so a name occurring inside some other value is
    // not taken for the field. In {"name":"X"} the key starts at 1, a becomes 8, and the value is
    // cut from 9 up to the next quote: X.
    const std::string schluessel = "\"" + name + "\":";
    const std::size_t p = zeile.find(schluessel);
    // An absent field looks like an empty one. zahlFeld turns that into 0, so a test on a number
    // also fails when the field is missing, unless 0 is expected.
    if (p == std::string::npos) {
        return "";
    }
    const std::size_t a = p + schluessel.size();
    if (zeile[a] == '"') {
        return zeile.substr(a + 1, zeile.find('"', a + 1) - a - 1);
    }
    // A number has no quotes and ends at the comma before the next field or at the closing brace.
    return zeile.substr(a, zeile.find_first_of(",}", a) - a);
}

// Reads at full long double precision, since the tests compare the result with the library's value
// by EXPECT_EQ, without a tolerance.
long double zahlFeld(const std::string& zeile, const std::string& name) {
    return std::strtold(feld(zeile, name).c_str(), nullptr);
}

// Each test gets a working directory of its own with an elements file but no settings file, so the
// start-up defaults apply until iniSchreiben writes one. starten runs the program there and
// collects status, output and messages.
class EphemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order of the records fixes the numbers for --comet: 1 is Encke, 2 is Ceres, 3 is the
        // record without a position, and 4 does not exist. The stream closes at the end of SetUp,
        // so the file is complete before a program reads it.
        std::ofstream datei(dir_ / "Bahnelem.dat", std::ios::binary);
        for (const auto& f : {encke(), ceres(), ohneBahn()}) {
            const TBahnelement r = encodeBahnelement(f);
            datei.write(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size());
        }
    }

    // Longitudes count positive to the west here: Cape Town, in the east, is -18.42, and the
    // option 10E corresponds to -10.
    void iniSchreiben(long double laenge, long double breite, long double zone, bool sommer) {
        IniWerte w;
        w.OrtName = "Kapstadt";
        w.Laenge = laenge;
        w.Breite = breite;
        w.Zeitzone = zone;
        w.Sommerzeit = sommer;
        IniSatzBytes satz{};
        encodeIniSatz(w, satz);
        writeIniFile((dir_ / "Vantiro.ini").string(), satz);
    }

    // `vorher` runs the program (taskset ...); `ausgabe` takes its standard output.
    Lauf starten(const std::string& args, const std::string& vorher = "",
                 const std::string& ausgabe = "aus.txt") {
        // A run that hangs ends after a minute with status 124.
        const std::string befehl = "cd '" + dir_.string() + "' && timeout 60 " + vorher +
                                   " '" VANTIRO_EPHEM_PROGRAMM "' " + args + " > " + ausgabe +
                                   " 2> fehler.txt";
        // The shell splits args into words, so they must not hold unquoted special characters. As
        // cd comes first, relative paths in args and in the redirections lie in the test's
        // directory.
        const int r = std::system(befehl.c_str());
        Lauf l;
        // system returns a wait status, not the exit code. If it fails with -1, WIFEXITED is false
        // and the status stays -1.
        l.status = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
        // Read even when the output went elsewhere. aus is then empty, provided no earlier run in
        // the same test left an aus.txt.
        l.aus = lesen(dir_ / "aus.txt");
        l.fehler = lesen(dir_ / "fehler.txt");
        std::istringstream s(l.aus);
        // getline drops the line ends, and a final newline adds no empty entry, so zeilen.size()
        // is the number of lines printed.
        for (std::string z; std::getline(s, z);) {
            l.zeilen.push_back(z);
        }
        return l;
    }

    // dir_ is initialised from temp_, and members are initialised in the order of their
    // declaration, so temp_ must stay first.
    testing::TempDir temp_;
    const fs::path& dir_ = temp_.path();
};

TEST_F(EphemTest, TextzeilenFuerAlleSaetze) {
    const Lauf l = starten("--date 01.09.2023 --time 04:00:00 --all");
    EXPECT_EQ(l.status, 1) << "one record has no position";
    ASSERT_EQ(l.zeilen.size(), 3u) << l.aus << l.fehler;
    // Encke (PyEphem reference 6.2138884 h, +34.117552 degrees), names padded to one width.
    EXPECT_EQ(l.zeilen[0].rfind("01.09.2023 04:00:00  2P/Encke   06:12:50.0  +34°07'", 0), 0u)
        << l.zeilen[0];
    // Column 21 is where names begin: 10 characters of date, a space, 8 of time and two spaces.
    EXPECT_EQ(l.zeilen[1].find("(1) Ceres"), 21u);
    // The search from column 30 skips the colons of the time. With names padded to the 9
    // characters of "(1) Ceres", the right ascension starts at 32 and its first colon stands at 34
    // in both lines.
    EXPECT_EQ(l.zeilen[1].find(':', 30), l.zeilen[0].find(':', 30)) << "aligned columns";
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(l.zeilen[i].substr(l.zeilen[i].size() - 4), " mag") << l.zeilen[i];
    }
    // The padding counts characters, not bytes: "Kaputt ä" has 8 characters but 9 bytes in UTF-8,
    // and three spaces follow it, one to fill the width of 9 and two as the gap.
    EXPECT_EQ(l.zeilen[2], "01.09.2023 04:00:00  Kaputt ä   keine gültige Position");
}

TEST_F(EphemTest, JsonMitVollerGenauigkeitWieDieBibliothek) {
    const Lauf l = starten("--date 01.07.2020 --time 23:30:00 --comet 2 --json");
    EXPECT_EQ(l.status, 0) << l.fehler;
    ASSERT_EQ(l.zeilen.size(), 1u) << l.aus;
    const std::string& z = l.zeilen[0];
    EXPECT_EQ(feld(z, "name"), "(1) Ceres");
    EXPECT_EQ(feld(z, "date"), "01.07.2020");
    EXPECT_EQ(feld(z, "time"), "23:30:00");
    // Start-up defaults without a settings file: Hamburg, zone 1, daylight saving in July.
    const auto ort = astro::KometPosition(kometElemente(ceres()),
                                          {2020, 7, 1, 23.5L, 1.0L, true, -10.0L, 53.6L});
    // The result is optional. The assertion must come before the dereferences below.
    ASSERT_TRUE(ort);
    // Exact equality is intended: a tolerance would hide a difference between the tool's
    // computation and the library's, or digits lost in printing.
    EXPECT_EQ(zahlFeld(z, "ra_hours"), ort->Rekt) << z;
    EXPECT_EQ(zahlFeld(z, "dec_deg"), ort->Dekl) << z;
    EXPECT_EQ(zahlFeld(z, "mag"), ort->Helligkeit) << z;
    // 19 characters are 18 digits and the decimal point.
    EXPECT_GE(feld(z, "ra_hours").size(), 19u) << "at least 18 significant digits";
}

TEST_F(EphemTest, SonneUndMondOhneHelligkeit) {
    // 13:00 in zone 1 without daylight saving is 12:00 UT on 1 January 2000, the epoch J2000.0,
    // hence T = 0. The expected 18:45:10.8 is 18.753 h: 0.753 h are 45.18 minutes, and 0.18
    // minutes are 10.8 seconds.
    const Lauf s = starten("--date 01.01.2000 --time 13:00:00 --no-dst --lon 0E --sun");
    EXPECT_EQ(s.status, 0);
    ASSERT_EQ(s.zeilen.size(), 1u);
    // T = 0 exactly: 18.753 h, -23.033 degrees.
    EXPECT_EQ(s.zeilen[0], "01.01.2000 13:00:00  Sonne  18:45:10.8  -23°02'00\"");
    const Lauf m = starten("--date 01.01.2000 --time 13:00:00 --no-dst --moon --json");
    ASSERT_EQ(m.zeilen.size(), 1u);
    EXPECT_EQ(feld(m.zeilen[0], "name"), "Mond");
    EXPECT_NEAR(static_cast<double>(zahlFeld(m.zeilen[0], "ra_hours")), 14.8300, 0.00005);
    // The key itself must be absent, not merely hold an empty or zero value.
    EXPECT_EQ(m.zeilen[0].find("mag"), std::string::npos);
}

TEST_F(EphemTest, EveryUeberMitternacht) {
    // 23:30 plus 45 minutes is 00:15 of the next day, which here changes day, month and year at
    // once; the third line follows at 01:00.
    const Lauf l = starten("--date 31.12.2023 --time 23:30:00 --every 45 --count 3 --sun --json");
    EXPECT_EQ(l.status, 0);
    ASSERT_EQ(l.zeilen.size(), 3u);
    const char* erwartet[][2] = {
        {"31.12.2023", "23:30:00"}, {"01.01.2024", "00:15:00"}, {"01.01.2024", "01:00:00"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(feld(l.zeilen[i], "date"), erwartet[i][0]);
        EXPECT_EQ(feld(l.zeilen[i], "time"), erwartet[i][1]);
    }
    // Winter: zone 1, no daylight saving. 01.01.2024 00:15 local is 23:15 UT of the day before.
    const long double T = astro::JahrhunderteUT(1, 1, 2024, 0.25L, 1.0L);
    // SUNRADEC takes nothing but T, so this comparison tests the step of date and time across
    // midnight, independent of the place.
    EXPECT_EQ(zahlFeld(l.zeilen[1], "ra_hours"), astro::SUNRADEC(T).Rekt);
}

TEST_F(EphemTest, StandardwerteAusDerEinstellungsdatei) {
    // Zone, place and daylight saving all differ from the start-up defaults, and the call below
    // gives none of them as an option, so the expected position can only come from the file.
    iniSchreiben(-18.42L, -33.92L, 2.0L, false); // Cape Town, no daylight saving
    const Lauf l = starten("--date 01.09.2023 --time 04:00:00 --comet 1 --json");
    ASSERT_EQ(l.zeilen.size(), 1u) << l.fehler;
    const auto ort = astro::KometPosition(kometElemente(encke()),
                                          {2023, 9, 1, 4.0L, 2.0L, false, -18.42L, -33.92L});
    ASSERT_TRUE(ort);
    EXPECT_EQ(zahlFeld(l.zeilen[0], "ra_hours"), ort->Rekt);
    EXPECT_EQ(zahlFeld(l.zeilen[0], "dec_deg"), ort->Dekl);

    // Options win over the file; a comma is a decimal separator too.
    const Lauf o = starten(
        "--date 01.09.2023 --time 04:00:00 --comet 1 --json --lat 53,6N --lon 10E --zone 1 --dst");
    ASSERT_EQ(o.zeilen.size(), 1u) << o.fehler;
    // Both runs are at 02:00 UT: 4 - 2 with the file's zone, 4 - 1 - 1 with the options. The two
    // expected positions therefore differ through the place alone, while taking only one of --zone
    // and --dst from the call would shift the time by an hour.
    const auto hh =
        astro::KometPosition(kometElemente(encke()), {2023, 9, 1, 4.0L, 1.0L, true, -10.0L, 53.6L});
    ASSERT_TRUE(hh);
    EXPECT_EQ(zahlFeld(o.zeilen[0], "ra_hours"), hh->Rekt);
    EXPECT_EQ(zahlFeld(o.zeilen[0], "dec_deg"), hh->Dekl);
}

// Each case must end with status 2, nothing on standard output and one message. meldung need only
// occur in its first line, so the cases quote just the part that tells them apart. Both ways of
// giving a value, "--opt value" and "--opt=value", occur among them.
TEST_F(EphemTest, FehlerMeldungenUndStatus2) {
    struct Fall {
        const char* args;
        const char* meldung;
        bool hinweis; // a mistake in the call: the hint to --help follows
    } const faelle[] = {
        {"--date 01.09.2023 --time 04:00:00 --sun --bogus", "unbekannte Option: --bogus", true},
        {"--time 04:00:00 --sun", "--date und --time sind nötig", true},
        {"--date 29.02.2023 --time 04:00:00 --sun", "ungültiger Wert für --date: „29.02.2023“",
         true},
        {"--date=1.9.2023 --time 04:00:00 --sun", "ungültiger Wert für --date: „1.9.2023“", true},
        {"--date 01.09.2023 --time=24:00:00 --sun", "ungültiger Wert für --time: „24:00:00“", true},
        {"--date 01.09.2023 --time 04:00:00 --sun --lat 91N", "ungültiger Wert für --lat: „91N“",
         true},
        {"--date 01.09.2023 --time 04:00:00 --sun --lat 53.6", "ungültiger Wert für --lat: „53.6“",
         true},
        {"--date 01.09.2023 --time 04:00:00 --sun --lon=10X", "ungültiger Wert für --lon: „10X“",
         true},
        {"--date 01.09.2023 --time 04:00:00 --sun --zone abc", "ungültiger Wert für --zone: „abc“",
         true},
        {"--date 01.09.2023 --time 04:00:00 --sun --moon", "genau eine von", true},
        {"--date 01.09.2023 --time 04:00:00", "genau eine von", true},
        {"--date 01.09.2023 --time 04:00:00 --sun --every 10", "--every und --count", true},
        {"--date 01.09.2023 --time 04:00:00 --sun --every 0 --count 2",
         "ungültiger Wert für --every: „0“", true},
        {"--date 01.09.2023 --time 04:00:00 --comet 0", "ungültiger Wert für --comet: „0“", true},
        {"--date 01.09.2023 --time 04:00:00 --sun --dst --no-dst", "schließen sich aus", true},
        {"--date 01.09.2023 --time", "Option --time braucht einen Wert", true},
        {"--date 01.09.2023 --time 04:00:00 --sun --json=1", "Option --json nimmt keinen Wert",
         true},
        {"--date 01.09.2023 --time 04:00:00 --sun 12", "unerwartetes Argument: 12", true},
        {"--date 01.09.2023 --time 04:00:00 --sun --dir fehlt",
         "ungültiger Wert für --dir: „fehlt“ (kein vorhandener Ordner)", true},
        {"--date 01.09.2023 --time 04:00:00 --comet 4", "Bahnelement 4 nicht vorhanden", false},
        {"--date 01.09.2023 --time 04:00:00 --all --elements fehlt.dat",
         "Bahnelementdatei nicht lesbar: fehlt.dat", false},
    };
    for (const auto& f : faelle) {
        const Lauf l = starten(f.args);
        EXPECT_EQ(l.status, 2) << f.args;
        EXPECT_TRUE(l.aus.empty()) << f.args << ": " << l.aus;
        EXPECT_EQ(l.fehler.rfind("vantiro-ephem: ", 0), 0u) << f.args << ": " << l.fehler;
        const std::string erste = l.fehler.substr(0, l.fehler.find('\n'));
        EXPECT_NE(erste.find(f.meldung), std::string::npos) << f.args << ": " << l.fehler;
        // Everything after the first line must be exactly the hint or nothing, so a second message
        // fails the test. substr throws if the message lacks its line end, since the start then
        // lies beyond the text.
        EXPECT_EQ(l.fehler.substr(erste.size() + 1),
                  f.hinweis ? "„vantiro-ephem --help“ zeigt die Optionen.\n" : "")
            << f.args;
    }
}

TEST_F(EphemTest, LeereDateiUndHilfe) {
    // An existing file of zero bytes can be read but holds no record, a different case from the
    // unreadable file in the test above and with a message of its own.
    std::ofstream(dir_ / "leer.dat", std::ios::binary | std::ios::trunc).close();
    const Lauf l = starten("--date 01.09.2023 --time 04:00:00 --all --elements leer.dat");
    EXPECT_EQ(l.status, 2);
    EXPECT_NE(l.fehler.find("keine Bahnelemente"), std::string::npos) << l.fehler;
    const Lauf h = starten("--help");
    EXPECT_EQ(h.status, 0);
    EXPECT_NE(h.aus.find("--every MINUTEN --count K"), std::string::npos);
    const Lauf v = starten("--version");
    EXPECT_EQ(v.status, 0);
    // Only the major version is fixed, so a new minor version does not break the test.
    EXPECT_EQ(v.aus.rfind("vantiro-ephem 1.", 0), 0u) << v.aus;
}

TEST_F(EphemTest, ZahlenDerEinstellungsdateiHabenDieGrenzenDerOptionen) {
    constexpr long double nan = std::numeric_limits<long double>::quiet_NaN();
    constexpr long double inf = std::numeric_limits<long double>::infinity();
    const struct {
        long double laenge, breite, zone;
        const char* meldung;
    } faelle[] = {
        {-18.42L, -33.92L, -inf, "ungültige Zeitzone in Vantiro.ini: -inf (--zone setzt sie)"},
        {-18.42L, -33.92L, 20, "ungültige Zeitzone in Vantiro.ini: 20 "},
        {nan, -33.92L, 2, "ungültige Länge in Vantiro.ini: nan (--lon setzt sie)"},
        {200, -33.92L, 2, "ungültige Länge in Vantiro.ini: 200 "},
        {-18.42L, 1e300L, 2, "ungültige Breite in Vantiro.ini: 1e+300 "},
        {-18.42L, 95, 2, "ungültige Breite in Vantiro.ini: 95 (--lat setzt sie)"},
    };
    // Each case spoils one of the three numbers and leaves the other two valid, so the message
    // must name the right one. The file is rewritten before each run.
    for (const auto& f : faelle) {
        iniSchreiben(f.laenge, f.breite, f.zone, false);
        // The values are rejected before any line is printed, even for the Sun.
        const Lauf l = starten("--date 01.09.2023 --time 04:00:00 --sun --json");
        EXPECT_EQ(l.status, 2) << f.meldung;
        EXPECT_TRUE(l.aus.empty()) << l.aus;
        EXPECT_NE(l.fehler.find(f.meldung), std::string::npos) << l.fehler;
    }
    // The option in place of the unusable value gives a position again.
    iniSchreiben(-18.42L, -33.92L, -inf, false);
    // Only the zone is replaced. Longitude and latitude still come from the file, as the expected
    // position below shows.
    const Lauf l = starten("--date 01.09.2023 --time 04:00:00 --comet 1 --json --zone 2");
    EXPECT_EQ(l.status, 0) << l.fehler;
    ASSERT_EQ(l.zeilen.size(), 1u);
    const auto ort = astro::KometPosition(kometElemente(encke()),
                                          {2023, 9, 1, 4.0L, 2.0L, false, -18.42L, -33.92L});
    ASSERT_TRUE(ort);
    EXPECT_EQ(zahlFeld(l.zeilen[0], "ra_hours"), ort->Rekt);
}

TEST_F(EphemTest, EinFifoIstKeineDatei) {
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here. A program that simply opened it would hang until the timeout and give status 124
    // instead of the expected one.
    ASSERT_EQ(::mkfifo((dir_ / "Vantiro.ini").c_str(), 0644), 0);
    const Lauf s = starten("--date 01.07.2020 --time 23:30:00 --sun");
    EXPECT_EQ(s.status, 0) << "the start-up defaults apply: " << s.fehler;
    EXPECT_EQ(s.zeilen.size(), 1u);

    // mkfifo fails if the name exists, so the regular file has to go first. Vantiro.ini remains a
    // FIFO in the second run; this time the status is 2, because elements, unlike settings, have
    // no defaults to fall back on.
    fs::remove(dir_ / "Bahnelem.dat");
    ASSERT_EQ(::mkfifo((dir_ / "Bahnelem.dat").c_str(), 0644), 0);
    const Lauf k = starten("--date 01.07.2020 --time 23:30:00 --all");
    EXPECT_EQ(k.status, 2);
    EXPECT_NE(k.fehler.find("Bahnelementdatei nicht lesbar: ./Bahnelem.dat"), std::string::npos)
        << k.fehler;
}

// One processor this process may run on, for taskset.
std::string einProzessor() {
    // Processor 0 may be barred to this process, for instance in a container, and taskset would
    // then fail. So the first one in the process's own affinity mask is taken.
    cpu_set_t menge;
    CPU_ZERO(&menge);
    if (::sched_getaffinity(0, sizeof menge, &menge) == 0) {
        for (int c = 0; c < CPU_SETSIZE; ++c) {
            if (CPU_ISSET(c, &menge)) {
                return std::to_string(c);
            }
        }
    }
    // Reached only if the mask cannot be read or is empty; processor 0 is then the best guess.
    return "0";
}

// Mean-anomaly form at its epoch with e next to 1: the Kepler iteration from pi does not
// converge in its 15 steps at any of these instants, so every line brings a library message.
BahnelementFelder zaeh() {
    // The epoch is put on the day the run in the next test starts, so the mean anomaly there is
    // still close to its tiny starting value.
    BahnelementFelder f = ceres();
    f.Name = "Zäh";
    f.EpocheJahr = 2023;
    f.EpocheMonat = 12;
    f.EpocheTag = 31.0L;
    f.Exzentrizitaet = 0.999999999L;
    f.HalbeAchse = 1e6L; // a mean motion of 1e-9 degrees a day: M stays at M0
    f.MittlereAnomalie = 1e-10L;
    return f;
}

TEST_F(EphemTest, AufVielenKernenDieselbenZeilenWieAufEinem) {
    {
        // The inner block closes the stream, and so writes out its buffer, before the first
        // program run reads the file.
        std::ofstream datei(dir_ / "Vier.dat", std::ios::binary);
        for (const auto& f : {encke(), ceres(), ohneBahn(), zaeh()}) {
            const TBahnelement r = encodeBahnelement(f);
            datei.write(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size());
        }
    }
    // 4 bodies at 1500 instants: several blocks of lines on as many threads as there are
    // processors, across midnight and the year's end.
    const std::string args =
        "--date 31.12.2023 --time 22:00:00 --all --elements Vier.dat --every 1 --count 1500";
    for (const std::string form : {"", " --json"}) {
        const Lauf viele = starten(args + form);
        // taskset confines the whole run to one processor; apart from that the call is the same,
        // so any difference must come from sharing the work among threads.
        const Lauf einer = starten(args + form, "taskset -c " + einProzessor());
        EXPECT_EQ(viele.status, 1) << "one record has no position: " << viele.fehler;
        EXPECT_EQ(einer.status, viele.status);
        ASSERT_EQ(viele.zeilen.size(), 6000u);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both outputs, thousands of
        // lines each, on a failure.
        EXPECT_TRUE(viele.aus == einer.aus) << "the lines differ" << form;
        EXPECT_TRUE(viele.fehler == einer.fehler) << "the messages differ" << form;
        // One message for each of the slow body's lines, none lost or doubled.
        std::size_t meldungen = 0;
        // The step ++p moves past the start of the last match; without it the same message would
        // be found forever.
        for (std::size_t p = 0;
             (p = viele.fehler.find("Konvergenzprobleme", p)) != std::string::npos; ++p) {
            ++meldungen;
        }
        EXPECT_EQ(meldungen, 1500u) << viele.fehler.substr(0, 200);
    }
    // The lines in order, instant by instant: Ceres at the last one, as the library computes it.
    const Lauf l = starten(args + " --json");
    // Four lines belong to each instant, in file order, so the last instant begins at 4 * 1499 =
    // 5996 and Ceres, the second record, is 5997. 1499 minutes are 24 h 59 min, which leads from
    // 22:00 on 31 December to 22:59 on 1 January.
    const std::string& z = l.zeilen[4 * 1499 + 1];
    EXPECT_EQ(feld(z, "name"), "(1) Ceres");
    EXPECT_EQ(feld(z, "date"), "01.01.2024");
    EXPECT_EQ(feld(z, "time"), "22:59:00");
    const auto ort = astro::KometPosition(
        kometElemente(ceres()), {2024, 1, 1, 22.0L + 59.0L / 60.0L, 1.0L, false, -10.0L, 53.6L});
    ASSERT_TRUE(ort);
    EXPECT_EQ(zahlFeld(z, "ra_hours"), ort->Rekt) << z;
    EXPECT_EQ(zahlFeld(z, "dec_deg"), ort->Dekl) << z;
}

TEST_F(EphemTest, EinFehlerBeimSchreibenGibtStatus2) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    // Every write to /dev/full fails for lack of space. With 3 records at 2000 instants there are
    // 6000 lines to write, so the failure meets a run with much work still to do.
    const Lauf l =
        starten("--date 01.09.2023 --time 04:00:00 --all --every 1 --count 2000", "", "/dev/full");
    EXPECT_EQ(l.status, 2);
    // The text in the brackets is left open, as the system's wording of the reason is not the
    // tool's own.
    EXPECT_EQ(l.fehler.rfind("vantiro-ephem: Standardausgabe: Schreiben fehlgeschlagen (", 0), 0u)
        << l.fehler;
}

// Calls the output functions directly, without running the program, because such values can be set
// in a Zeile by hand.
TEST(EphemAusgabe, ZahlenDieNichtEndlichSindWerdenNieGedruckt) {
    constexpr long double nan = std::numeric_limits<long double>::quiet_NaN();
    constexpr long double inf = std::numeric_limits<long double>::infinity();
    const struct {
        long double rekt, dekl;
        std::optional<long double> helligkeit;
    } faelle[] = {{nan, 10, std::nullopt}, {5, -inf, std::nullopt}, {5, 10, inf}};
    // One value is not finite in each case. The third has a usable place and only an infinite
    // magnitude, yet the whole line counts as having no position; a magnitude that is merely
    // absent does not have this effect, as the lines for Sun and Moon show.
    for (const auto& f : faelle) {
        ephem::Zeile z;
        z.name = "X";
        z.datum = "01.09.2023";
        z.zeit = "04:00:00";
        z.rekt = f.rekt;
        z.dekl = f.dekl;
        z.helligkeit = f.helligkeit;
        EXPECT_FALSE(ephem::hatPosition(z));
        EXPECT_EQ(ephem::textZeile(z, 1), "01.09.2023 04:00:00  X  keine gültige Position");
        // JSON has no notation for nan or inf, so an error field takes the place of the numbers
        // and the line stays parseable.
        EXPECT_EQ(ephem::jsonZeile(z), "{\"name\":\"X\",\"date\":\"01.09.2023\",\"time\":"
                                       "\"04:00:00\",\"error\":\"keine gültige Position\"}");
    }
}

} // namespace
} // namespace vantiro
