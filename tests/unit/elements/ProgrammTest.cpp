// vantiro-elements as a user runs it, in a temporary working directory: exit status, messages,
// standard input, a write that fails, and vantiro-ephem on the file it wrote.

#include "MpcFixtures.h"
#include "app/Bahnelement.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace vantiro::elements {
namespace {

using test::ceres;
using test::mpcorbKopf;
using test::ponsBrooks;

// Runs the built programs through the shell and checks what a user would see. A test puts its
// input files into a temporary directory and passes a command line to starten, which runs it there
// and returns exit status and both output streams as a Lauf. Files stay between the calls of one
// test, so an import can be followed by list or by the ephemeris program reading what was written.
// The exit status is 0 for success, 1 when lines were skipped and 2 for an error.
struct Lauf {
    // Stays -1 when the shell did not end normally; a real exit status lies between 0 and 255.
    int status = -1;
    std::string aus, fehler;
    // Standard output split at the newlines; a final newline adds no empty entry.
    std::vector<std::string> zeilen;
};

// GoogleTest builds a new fixture object for each test, so every test starts with its own
// temporary directory.
class ProgrammTest : public ::testing::Test {
protected:
    // Runs `befehl` (a shell command line) in the temporary directory; ELEMENTS and EPHEM name
    // the programs.
    Lauf starten(const std::string& befehl) {
        // The parentheses make a subshell, so the redirection covers all commands in befehl, and
        // limits or traps set there end with it. A redirection inside befehl still wins for its
        // own command. Both macros must expand to string literals, since they are joined with
        // their neighbours at compile time.
        const std::string zeile = "cd '" + temp_.path().string() +
                                  "' && ELEMENTS='" VANTIRO_ELEMENTS_PROGRAMM
                                  "' && EPHEM='" VANTIRO_EPHEM_PROGRAMM "' && (" +
                                  befehl + ") > aus.txt 2> fehler.txt";
        // Returns only after the command has ended, so both output files are complete when they
        // are read.
        const int r = std::system(zeile.c_str());
        Lauf l;
        // A program killed by a signal normally shows up as 128 plus the signal number, since it
        // is the shell that exits: 153 is 128 + 25, SIGXFSZ on Linux.
        l.status = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
        // The next call overwrites aus.txt and fehler.txt, so their contents are copied into the
        // Lauf, and earlier results stay usable.
        l.aus = temp_.read("aus.txt");
        l.fehler = temp_.read("fehler.txt");
        std::istringstream s(l.aus);
        for (std::string z; std::getline(s, z);) {
            l.zeilen.push_back(z);
        }
        return l;
    }

    vantiro::testing::TempDir temp_;
};

TEST_F(ProgrammTest, HilfeZuJedemBefehl) {
    // The shell expands $ELEMENTS; the inner quotes keep a path with blanks in one piece.
    const Lauf allgemein = starten("\"$ELEMENTS\" --help");
    EXPECT_EQ(allgemein.status, 0);
    EXPECT_NE(allgemein.aus.find("vantiro-elements import DATEI..."), std::string::npos);
    const Lauf import = starten("\"$ELEMENTS\" import --help");
    EXPECT_EQ(import.status, 0);
    EXPECT_NE(import.aus.find("[--format comets|mpcorb|auto]"), std::string::npos);
    EXPECT_NE(import.aus.find("Kleinplaneten bekommen n = 2"), std::string::npos);
    const Lauf liste = starten("\"$ELEMENTS\" list --help");
    EXPECT_EQ(liste.status, 0);
    EXPECT_NE(liste.aus.find("vantiro-elements list [DATEI | --dir DIR | --user-dir] [--json]"),
              std::string::npos);
    const Lauf version = starten("\"$ELEMENTS\" --version");
    EXPECT_EQ(version.status, 0);
    // Only the program name and major version are fixed, so a new minor version does not break the
    // test.
    EXPECT_EQ(version.aus.rfind("vantiro-elements 1.", 0), 0u) << version.aus;
}

TEST_F(ProgrammTest, AufruffehlerMitStatus2) {
    // A mistake in the call is followed by the hint to the help; a file error is one line.
    const struct {
        // Inserted into the shell line as it stands, so the shell splits it at blanks and turns ''
        // into an empty argument.
        const char* args;
        const char* meldung;
        // Once the command is known, the hint names that command's help. An unknown command or an
        // option in its place leads to the general help.
        const char* hilfe; // the command the hint names; nullptr: a file error, no hint
    } faelle[] = {
        {"", "Befehl fehlt: import oder list", "vantiro-elements"},
        {"export x", "unbekannter Befehl: export", "vantiro-elements"},
        {"--bogus", "unbekannte Option: --bogus", "vantiro-elements"},
        {"import", "import braucht mindestens eine Eingabedatei", "vantiro-elements import"},
        {"import a.txt --bogus", "unbekannte Option: --bogus", "vantiro-elements import"},
        {"import a.txt --limit 0", "ungültiger Wert für --limit: „0“", "vantiro-elements import"},
        {"import a.txt --limit=x", "ungültiger Wert für --limit: „x“", "vantiro-elements import"},
        {"import a.txt --format xephem", "ungültiger Wert für --format: „xephem“",
         "vantiro-elements import"},
        {"import a.txt --match ''", "ungültiger Wert für --match: „“", "vantiro-elements import"},
        {"import a.txt --out", "Option --out braucht einen Wert", "vantiro-elements import"},
        {"import a.txt --out a --out=b", "Option --out doppelt angegeben",
         "vantiro-elements import"},
        {"import a.txt --append=ja", "Option --append nimmt keinen Wert",
         "vantiro-elements import"},
        {"import a.txt --dir fehlt", "ungültiger Wert für --dir: „fehlt“ (kein vorhandener Ordner)",
         "vantiro-elements import"},
        {"import a.txt --out b --dir .", "--out und --dir oder --user-dir schließen sich aus",
         "vantiro-elements import"},
        {"import fehlt.txt", "fehlt.txt: nicht lesbar (Pfad nicht gefunden)", nullptr},
        {"list --csv", "unbekannte Option: --csv", "vantiro-elements list"},
        {"list a b", "list liest eine Datei, nicht mehrere: b", "vantiro-elements list"},
        {"list a --user-dir", "eine DATEI und --dir oder --user-dir schließen sich aus",
         "vantiro-elements list"},
        {"list fehlt.dat", "Bahnelementdatei nicht lesbar: fehlt.dat (Pfad nicht gefunden)",
         nullptr},
    };
    for (const auto& f : faelle) {
        const Lauf l = starten(std::string("\"$ELEMENTS\" ") + f.args);
        EXPECT_EQ(l.status, 2) << f.args;
        // Errors go to standard error only, so a script reading standard output never takes a
        // message for data.
        EXPECT_TRUE(l.aus.empty()) << f.args << ": " << l.aus;
        EXPECT_EQ(l.fehler.rfind("vantiro-elements: ", 0), 0u) << f.args << ": " << l.fehler;
        const std::string erste = l.fehler.substr(0, l.fehler.find('\n'));
        EXPECT_NE(erste.find(f.meldung), std::string::npos) << f.args << ": " << l.fehler;
        const std::string hinweis =
            f.hilfe ? std::string("„") + f.hilfe + " --help“ zeigt die Optionen.\n" : "";
        // Compares all that follows the first line, not just a part: the hint must be the only
        // further text, and after a file error nothing may follow. The + 1 steps over the newline;
        // without one, substr would throw and the test would fail.
        EXPECT_EQ(l.fehler.substr(erste.size() + 1), hinweis) << f.args;
    }
}

TEST_F(ProgrammTest, KometenInDenOrdnerDesMenuePanels) {
    // The menu starts "vantiro --user-dir": its folder is where the import must go.
    temp_.write("CometEls.txt", ponsBrooks() + "\n");
    // Exported because the programs themselves must see it, while ELEMENTS is needed only by the
    // shell. Every call of starten has a new shell, so the prefix is repeated each time.
    const std::string xdg = "export XDG_DATA_HOME='" + temp_.path().string() + "/daten' && ";
    const Lauf import = starten(xdg + "\"$ELEMENTS\" import CometEls.txt --user-dir");
    EXPECT_EQ(import.status, 0) << import.fehler;
    // Neither daten nor vantiro exists yet; the import has to create both.
    const std::filesystem::path ordner = temp_.path() / "daten" / "vantiro";
    EXPECT_EQ(import.aus, "1 Datensatz in " + (ordner / "Bahnelem.dat").string() +
                              " geschrieben, 0 Zeilen übersprungen\n");
    EXPECT_FALSE(temp_.exists("Bahnelem.dat"));
    // Both new levels must have mode 0700, the parent too, not just the last folder.
    for (const auto& neu : {ordner, ordner.parent_path()}) {
        EXPECT_EQ(std::filesystem::status(neu).permissions(), std::filesystem::perms::owner_all)
            << neu;
    }
    const Lauf liste = starten(xdg + "\"$ELEMENTS\" list --user-dir");
    EXPECT_EQ(liste.status, 0) << liste.fehler;
    // One heading line and one record.
    EXPECT_EQ(liste.zeilen.size(), 2u) << liste.aus;
    // 20:00 in zone 1 without daylight saving time is 19:00 UT. Finding the comet by number proves
    // that both programs agree on the folder and the file format.
    const Lauf ephem = starten(xdg + "\"$EPHEM\" --user-dir --comet=1 --date=15.03.2024 "
                                     "--time=20:00:00 --zone=1 --no-dst --lat=53.6N --lon=10E");
    EXPECT_EQ(ephem.status, 0) << ephem.fehler;
    EXPECT_NE(ephem.aus.find("12P/Pons-Brooks"), std::string::npos) << ephem.aus;
    // The same folder, now named directly and relative to the working directory, without
    // XDG_DATA_HOME.
    const Lauf dir = starten("\"$ELEMENTS\" list --dir=daten/vantiro --json");
    EXPECT_EQ(dir.status, 0) << dir.fehler;
    EXPECT_EQ(dir.zeilen.size(), 1u) << dir.aus;
}

TEST_F(ProgrammTest, ImportAusDerStandardeingabeUndStatus1) {
    // The second line is no orbit in either layout; the first must be imported all the same.
    temp_.write("CometEls.txt", ponsBrooks() + "\nkaputt\n");
    const Lauf l = starten("\"$ELEMENTS\" import - < CometEls.txt");
    // Status 1 tells a partial import from a full one (0) and from a failure (2).
    EXPECT_EQ(l.status, 1);
    EXPECT_EQ(l.aus, "1 Datensatz in Bahnelem.dat geschrieben, 1 Zeile übersprungen\n");
    // Input lines are counted from 1, and standard input is named in place of a file.
    EXPECT_EQ(l.fehler.rfind("vantiro-elements: Standardeingabe:2: Zeile übersprungen: ", 0), 0u)
        << l.fehler;
    // One record and nothing else: the file has no header, so its size is a multiple of
    // kBahnelementBytes.
    EXPECT_EQ(temp_.read("Bahnelem.dat").size(), kBahnelementBytes);
    const Lauf liste = starten("\"$ELEMENTS\" list");
    EXPECT_EQ(liste.status, 0) << liste.fehler;
    ASSERT_EQ(liste.zeilen.size(), 2u);
    EXPECT_EQ(liste.zeilen[1].rfind("   1  12P/Pons-Brooks  Perihelzeit", 0), 0u)
        << liste.zeilen[1];
}

TEST_F(ProgrammTest, SchreibfehlerLaesstDieAlteDateiStehen) {
    // The file size limit makes the write itself fail (EFBIG once SIGXFSZ is ignored), also for
    // a superuser; the old file is smaller than the limit and is not written at all.
    std::string viele;
    // The records together must be larger than the limit, or the write would succeed. ulimit -f 4
    // counts blocks of 512 or 1024 bytes, depending on the shell, so it allows 2048 or 4096 bytes.
    // The input file is not affected, as the test process writes it outside that shell.
    for (int k = 0; k < 20; ++k) {
        viele += ponsBrooks("C/2099 K" + std::to_string(k)) + "\n";
    }
    temp_.write("CometEls.txt", viele);
    // The program ignores SIGXFSZ itself: with the signal's default action inherited it does not
    // die halfway (exit status 153) and leave its new file behind.
    for (const char* signal : {"trap '' XFSZ; ", ""}) {
        // Written anew in each round, so the second does not depend on what the first left behind.
        temp_.write("Bahnelem.dat", "alt");
        const Lauf l =
            starten(std::string(signal) + "ulimit -f 4; \"$ELEMENTS\" import CometEls.txt");
        EXPECT_EQ(l.status, 2) << signal << l.aus << l.fehler;
        EXPECT_NE(l.fehler.find("Bahnelem.dat: Schreiben fehlgeschlagen"), std::string::npos)
            << l.fehler;
        EXPECT_NE(l.fehler.find("die bisherige Datei bleibt unverändert"), std::string::npos);
        EXPECT_EQ(temp_.read("Bahnelem.dat"), "alt");
        // The new data first goes to a file with .neu- in its name; after the failure this file
        // must be gone as well.
        for (const auto& e : std::filesystem::directory_iterator(temp_.path())) {
            EXPECT_EQ(e.path().filename().string().find(".neu-"), std::string::npos) << e.path();
        }
    }
}

// In a folder others may write, a Bahnelem.dat link of another user redirects nothing, and a
// folder everyone may write without the sticky bit is not used at all (links of another user
// can only be made as root).
TEST_F(ProgrammTest, FremdeVerknuepfungUndOffenerOrdnerWerdenAbgelehnt) {
    namespace fs = std::filesystem;
    temp_.write("CometEls.txt", ponsBrooks() + "\n");
    fs::create_directory(temp_.path() / "offen");
    // Set by chmod because the umask would take write permission away from a newly created folder.
    ASSERT_EQ(::chmod(temp_.file("offen").c_str(), 0777), 0);
    const Lauf offen = starten("\"$ELEMENTS\" import CometEls.txt --dir offen");
    EXPECT_EQ(offen.status, 2) << offen.aus;
    EXPECT_NE(offen.fehler.find("Datenordner offen: jeder darf dort schreiben und das Sticky-Bit "
                                "fehlt"),
              std::string::npos)
        << offen.fehler;
    // The refusal must come before anything is written into the folder.
    EXPECT_FALSE(temp_.exists("offen/Bahnelem.dat"));

    // Giving a link to another user needs root. The checks above have already run and count even
    // when the rest is skipped.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "links of another user need root";
    }
    // With the sticky bit the folder itself is accepted, so the next run gets as far as the check
    // of the link.
    ASSERT_EQ(::chmod(temp_.file("offen").c_str(), 01777), 0);
    temp_.write("geheim", "nur root");
    ASSERT_EQ(::chmod(temp_.file("geheim").c_str(), 0600), 0);
    const std::string link = temp_.file("offen/Bahnelem.dat");
    fs::create_symlink(temp_.file("geheim"), link);
    // lchown changes the link and not its target. 65534 is the user nobody on common Linux
    // systems, the name the message must show; the user and the folder's owner are both root here,
    // so the link belongs to neither.
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
    const Lauf l = starten("\"$ELEMENTS\" import CometEls.txt --dir offen");
    EXPECT_EQ(l.status, 2) << l.aus;
    EXPECT_NE(l.fehler.find("offen/Bahnelem.dat: symbolische Verknüpfung gehört nobody, nicht "
                            "Ihnen und nicht dem Besitzer des Ordners; ihr wird nicht gefolgt"),
              std::string::npos)
        << l.fehler;
    // Root could have written through the link, so the unchanged content shows that it was not
    // followed. The link must still be there too, neither replaced nor removed.
    EXPECT_EQ(temp_.read("geheim"), "nur root");
    EXPECT_TRUE(fs::is_symlink(link));
}

// "--out -" writes the records to standard output and the report to standard error; a device
// or a FIFO named as the output is refused and stays (the FIFO has no reader: nothing waits).
TEST_F(ProgrammTest, AusgabeAufDieStandardausgabeUndKeinGeraetErsetzt) {
    temp_.write("CometEls.txt", ponsBrooks() + "\n" + ponsBrooks("C/2099 K1") + "\n");
    const Lauf l = starten("\"$ELEMENTS\" import CometEls.txt --out -");
    EXPECT_EQ(l.status, 0) << l.fehler;
    // An exact size also shows that no text of the report has slipped in among the records.
    ASSERT_EQ(l.aus.size(), 2 * kBahnelementBytes);
    EXPECT_EQ(l.fehler,
              "2 Datensätze auf die Standardausgabe geschrieben, 0 Zeilen übersprungen\n");
    EXPECT_FALSE(temp_.exists("Bahnelem.dat"));
    // The captured bytes, saved as a file, must be readable by list: the stream has the same
    // format as the file.
    temp_.write("kopie.dat", l.aus);
    const Lauf liste = starten("\"$ELEMENTS\" list kopie.dat");
    EXPECT_EQ(liste.status, 0) << liste.fehler;
    ASSERT_EQ(liste.zeilen.size(), 3u);
    EXPECT_EQ(liste.zeilen[1].rfind("   1  12P/Pons-Brooks  Perihelzeit", 0), 0u)
        << liste.zeilen[1];

    ASSERT_EQ(::mkfifo(temp_.file("fifo").c_str(), 0644), 0);
    // On Linux every write to /dev/full fails for lack of space. The link tests that the target's
    // type is checked, and that the message names both the link and its target.
    std::filesystem::create_symlink("/dev/full", temp_.path() / "voll");
    const struct {
        const char* befehl;
        const char* meldung;
    } faelle[] = {
        {"import CometEls.txt --out - > /dev/full", "Standardausgabe: Schreiben fehlgeschlagen"},
        {"import CometEls.txt --out - --append", "--append braucht eine Ausgabedatei"},
        {"import CometEls.txt --out fifo", "fifo: ist eine benannte Pipe (FIFO) und wird nicht"},
        {"import CometEls.txt --out voll", "voll (verweist auf /dev/full): ist ein Gerät"},
        {"import CometEls.txt --out .", ".: ist ein Verzeichnis und wird nicht ersetzt"},
    };
    for (const auto& f : faelle) {
        const Lauf r = starten(std::string("\"$ELEMENTS\" ") + f.befehl);
        EXPECT_EQ(r.status, 2) << f.befehl;
        EXPECT_EQ(r.fehler.rfind("vantiro-elements: ", 0), 0u) << f.befehl << ": " << r.fehler;
        EXPECT_NE(r.fehler.find(f.meldung), std::string::npos) << f.befehl << ": " << r.fehler;
    }
    // symlink_status looks at the entry itself; the FIFO must not have been replaced by a regular
    // file.
    EXPECT_EQ(std::filesystem::symlink_status(temp_.file("fifo")).type(),
              std::filesystem::file_type::fifo);
    // The link must still point to the device, so it was neither replaced by a file nor removed.
    EXPECT_EQ(std::filesystem::read_symlink(temp_.path() / "voll"), "/dev/full");
}

TEST_F(ProgrammTest, VantiroEphemRechnetMitDerImportiertenDatei) {
    temp_.write("CometEls.txt",
                ponsBrooks() + "\n" + ponsBrooks("C/2099 Z1 (Čapek-Müller)") + "\n");
    // The header lines hold no orbits, yet the status below must be 0: they do not count as
    // skipped lines.
    temp_.write("MPCORB.DAT", mpcorbKopf() + ceres() + "\n");
    // Two layouts in one call; the records follow the order of the files and lines, which the
    // indexes below rely on.
    const Lauf import = starten("\"$ELEMENTS\" import CometEls.txt MPCORB.DAT");
    ASSERT_EQ(import.status, 0) << import.fehler;
    const Lauf l = starten("\"$EPHEM\" --elements Bahnelem.dat --all --date 15.03.2024 "
                           "--time 20:00:00 --zone 1 --no-dst --lat 53.6N --lon 10E");
    EXPECT_EQ(l.status, 0) << l.fehler;
    // One line per record. ASSERT stops the test here, since the checks below index into the
    // lines.
    ASSERT_EQ(l.zeilen.size(), 3u) << l.aus << l.fehler;
    // 12P at 19:00 UT: 00h 53m 22s, +31 08' 41" (see the import tests for the reference).
    EXPECT_EQ(l.zeilen[0].rfind("15.03.2024 20:00:00  12P/Pons-Brooks  ", 0), 0u) << l.zeilen[0];
    // The last digit of the seconds is left open, here and in the declination, so a small change
    // in the calculation does not fail the test: 00:53:2 covers 20 to 29 s, and +31°08'4 covers 40
    // to 49 seconds of arc.
    EXPECT_NE(l.zeilen[0].find("  00:53:2"), std::string::npos) << l.zeilen[0];
    EXPECT_NE(l.zeilen[0].find("+31°08'4"), std::string::npos) << l.zeilen[0];
    // The ü has gone from UTF-8 to CP1252 in the record and back to UTF-8 in the output; the Č was
    // lost at the import and stays a question mark.
    EXPECT_NE(l.zeilen[1].find("C/2099 Z1 (?apek-Müller)"), std::string::npos) << l.zeilen[1];
    EXPECT_NE(l.zeilen[2].find("(1) Ceres"), std::string::npos);
    // The line must end in a magnitude, so the brightness taken from the asteroid's record was
    // used too.
    EXPECT_EQ(l.zeilen[2].substr(l.zeilen[2].size() - 4), " mag");
}

} // namespace
} // namespace vantiro::elements
