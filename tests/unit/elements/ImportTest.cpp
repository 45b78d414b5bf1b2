// The import in process, in a temporary directory: positions of imported bodies against an
// independent ephemeris, the limits, appending, malformed lines and a failure that leaves the
// old file.

#include "tools/elements/Import.h"
#include "MpcFixtures.h"
#include "app/Objektposition.h"
#include "app/Start.h"
#include "app/VANTIRODEF.h"
#include "tests/support/TempDir.h"
#include "tools/elements/ZeilenLeser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace vantiro::elements {
namespace {

using test::ceres;
using test::mpcorbKopf;
using test::ponsBrooks;

ImportOptionen eingaben(std::vector<std::string> dateien) {
    ImportOptionen o;
    o.dateien = std::move(dateien);
    return o;
}

struct Lauf {
    int status = -1;
    std::string aus, meldungen, fehler;
};

class ImportTest : public ::testing::Test {
protected:
    Lauf importieren(ImportOptionen o) {
        for (std::string& d : o.dateien) {
            d = temp_.file(d);
        }
        o.ausgabe = temp_.file(o.ausgabe);
        std::ostringstream aus, meldungen;
        Lauf l;
        try {
            l.status = importBefehl(o, aus, meldungen, false);
        } catch (const std::runtime_error& e) {
            l.status = 2;
            l.fehler = e.what();
        }
        l.aus = aus.str();
        l.meldungen = meldungen.str();
        return l;
    }

    std::vector<BahnelementFelder> saetze(const std::string& name = "Bahnelem.dat") {
        std::vector<BahnelementFelder> f;
        for (const TBahnelement& s : readBahnelementFile(temp_.file(name))) {
            f.push_back(decodeBahnelement(s));
        }
        return f;
    }

    // n comet lines with distinct names.
    static std::string kometen(int n, int ab = 1) {
        std::string s;
        for (int k = ab; k < ab + n; ++k) {
            s += ponsBrooks("C/2099 K" + std::to_string(k)) + "\n";
        }
        return s;
    }

    vantiro::testing::TempDir temp_;
};

// Reference places: PyEphem 4.1.4 (Debian python3-ephem), run once by hand on the same digits
// as the fixture lines (elements in TT, as ephem takes them; the observer's clock in UT). Its
// geocentric astrometric J2000 place (two-body orbit, VSOP87 Earth, light time) was made
// topocentric by taking off the observer's WGS84 position at ephem's sidereal time, for 53.6 N,
// 10 E at sea level. `delta` and `r` are ephem's distances from the observer and the Sun (AU).
// The panel feeds universal time to its Sun series, which puts the Earth about 3" / delta off;
// the rest agrees to about an arcsecond.
TEST_F(ImportTest, ImportierteBahnenWieEineUnabhaengigeEphemeride) {
    temp_.write("CometEls.txt", ponsBrooks() + "\n");
    temp_.write("MPCORB.DAT", mpcorbKopf() + ceres() + "\n");
    const Lauf l = importieren(eingaben({"CometEls.txt", "MPCORB.DAT"}));
    ASSERT_EQ(l.status, 0) << l.fehler << l.meldungen;
    EXPECT_EQ(l.meldungen, "");

    // The panel's own road: start-up loads the file, ObjektpositionBerechnen computes a record.
    VantiroDef& v = V();
    v = VantiroDef{};
    programmVerzeichnisSetzen(v, temp_.path().string());
    bahnelementeLesen(v);
    ASSERT_EQ(v.BahnelementAnzahl, 2);
    const struct {
        int index;
        int jahr, monat, tag;
        long double stundenUT;
        long double rekt, dekl, delta, r; // PyEphem
    } faelle[] = {
        {1, 2024, 3, 15, 19.0L, 0.8895003L, 31.144667L, 1.632791L, 1.030150L},
        {1, 2024, 6, 1, 3.0L, 5.7972620L, -18.750358L, 1.546307L, 1.084766L},
        {2, 2020, 7, 1, 21.5L, 15.2860810L, -14.663944L, 1.993167L, 2.763822L},
        {2, 2021, 1, 10, 3.0L, 19.2329141L, -25.785905L, 3.879903L, 2.900776L},
    };
    const long double steigung[] = {0, 4.0L, 2.0L}; // G of the comet; 2 for the asteroid
    const long double H[] = {0, 5.0L, 3.53L};
    for (const auto& f : faelle) {
        v.KometIndex = static_cast<std::int16_t>(f.index);
        v.SystemJahr = f.jahr;
        v.SystemMonat = f.monat;
        v.SystemTag = f.tag;
        v.SystemStunden = f.stundenUT;
        v.Zeitzone = 0;
        v.Sommerzeit = false;
        v.Laenge = -10.0L; // 10 E: the panel counts westward
        v.Breite = 53.6L;
        ASSERT_TRUE(ObjektpositionBerechnen()) << f.index;
        const long double cosDekl = std::cos(f.dekl * 0.017453292519943296L);
        long double dRekt = (v.KometRekt - f.rekt) * 15.0L;
        dRekt -= 360.0L * std::round(dRekt / 360.0L);
        const long double bogensekunden = 3600.0L;
        EXPECT_LT(std::fabs(dRekt * cosDekl) * bogensekunden, 10.0L)
            << f.index << " " << f.jahr << ": ra " << static_cast<double>(v.KometRekt);
        EXPECT_LT(std::fabs(v.KometDekl - f.dekl) * bogensekunden, 10.0L)
            << f.index << " " << f.jahr << ": dec " << static_cast<double>(v.KometDekl);
        const long double mag =
            H[f.index] + 5 * std::log10(f.delta) + 2.5L * steigung[f.index] * std::log10(f.r);
        EXPECT_NEAR(static_cast<double>(v.KometHelligkeit), static_cast<double>(mag), 0.01);
    }
    v = VantiroDef{};
}

TEST_F(ImportTest, MittlereAnomalieNullGibtDieselbeBahn) {
    // M = 0 is written in the perihelion-time form; a hair's breadth of M keeps the mean-anomaly
    // form. Both must put the body at the same place.
    temp_.write("MPCORB.DAT",
                ceres("Null", "  0.00000") + "\n" + ceres("Fast", "  0.00001") + "\n");
    ASSERT_EQ(importieren(eingaben({"MPCORB.DAT"})).status, 0);
    const auto s = saetze();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].MittlereAnomalie, 0);
    EXPECT_EQ(s[0].PerihelDistanz, 2.7691652L * (1 - 0.0760091L));
    EXPECT_EQ(s[1].MittlereAnomalie, 0.00001L);
    for (const astro::Beobachtung& b :
         {astro::Beobachtung{2020, 7, 1, 21.5L, 0, false, -10, 53.6L},
          astro::Beobachtung{2023, 2, 1, 3.0L, 1, false, -10, 53.6L}}) {
        const auto p0 = astro::KometPosition(kometElemente(s[0]), b);
        const auto p1 = astro::KometPosition(kometElemente(s[1]), b);
        ASSERT_TRUE(p0 && p1);
        EXPECT_NEAR(static_cast<double>(p0->Rekt), static_cast<double>(p1->Rekt), 1e-5 / 15);
        EXPECT_NEAR(static_cast<double>(p0->Dekl), static_cast<double>(p1->Dekl), 1e-5);
    }
}

TEST_F(ImportTest, HoechstensTausendDatensaetze) {
    temp_.write("Bahnelem.dat", "alt");
    temp_.write("viele.txt", kometen(1001));
    const Lauf zuViele = importieren(eingaben({"viele.txt"}));
    EXPECT_EQ(zuViele.status, 2);
    EXPECT_EQ(zuViele.fehler, "1001 Datensätze, das Programm liest höchstens 1000; nichts "
                              "geschrieben (mit --match oder --limit auswählen)");
    EXPECT_EQ(temp_.read("Bahnelem.dat"), "alt");

    temp_.write("tausend.txt", kometen(1000));
    const Lauf tausend = importieren(eingaben({"tausend.txt"}));
    EXPECT_EQ(tausend.status, 0) << tausend.fehler;
    EXPECT_EQ(temp_.read("Bahnelem.dat").size(), 1000 * kBahnelementBytes);

    // With the records already there.
    temp_.write("einer.txt", kometen(1, 2000));
    ImportOptionen anhaengen = eingaben({"einer.txt"});
    anhaengen.anhaengen = true;
    const std::string vorher = temp_.read("Bahnelem.dat");
    const Lauf mehr = importieren(anhaengen);
    EXPECT_EQ(mehr.status, 2);
    EXPECT_EQ(mehr.fehler.rfind("1001 Datensätze (1000 vorhandene, 1 neue), das Programm liest "
                                "höchstens 1000; nichts geschrieben",
                                0),
              0u)
        << mehr.fehler;
    EXPECT_EQ(temp_.read("Bahnelem.dat"), vorher);

    // --limit picks the first ones and stops reading.
    ImportOptionen grenze = eingaben({"viele.txt"});
    grenze.grenze = 10;
    const Lauf zehn = importieren(grenze);
    EXPECT_EQ(zehn.status, 0) << zehn.fehler;
    EXPECT_EQ(saetze().size(), 10u);
    EXPECT_EQ(saetze().back().Name, "C/2099 K10");
    EXPECT_NE(zehn.aus.find("--limit erreicht"), std::string::npos) << zehn.aus;
}

TEST_F(ImportTest, AnhaengenBehaeltDieVorhandenenSatzeUnveraendert) {
    temp_.write("CometEls.txt", ponsBrooks() + "\n");
    temp_.write("MPCORB.DAT", ceres() + "\n");
    ImportOptionen o = eingaben({"MPCORB.DAT"});
    o.anhaengen = true;
    o.ausgabe = "neu.dat";
    const Lauf ersterLauf = importieren(o); // no file yet: a new one
    EXPECT_EQ(ersterLauf.status, 0) << ersterLauf.fehler;
    const std::string zuerst = temp_.read("neu.dat");
    ASSERT_EQ(zuerst.size(), kBahnelementBytes);

    o.dateien = {"CometEls.txt"};
    const Lauf zweiter = importieren(o);
    EXPECT_EQ(zweiter.status, 0) << zweiter.fehler;
    EXPECT_NE(zweiter.aus.find("2 Datensätze in "), std::string::npos) << zweiter.aus;
    EXPECT_NE(zweiter.aus.find("neu.dat geschrieben (1 vorhandene, 1 neue), 0 Zeilen übersprungen"),
              std::string::npos)
        << zweiter.aus;
    const std::string danach = temp_.read("neu.dat");
    ASSERT_EQ(danach.size(), 2 * kBahnelementBytes);
    EXPECT_EQ(danach.substr(0, kBahnelementBytes), zuerst);
    const auto s = saetze("neu.dat");
    EXPECT_EQ(s[0].Name, "(1) Ceres");
    EXPECT_EQ(s[1].Name, "12P/Pons-Brooks");

    // Without --append the file is replaced.
    o.anhaengen = false;
    ASSERT_EQ(importieren(o).status, 0);
    EXPECT_EQ(saetze("neu.dat").size(), 1u);

    // A damaged file is not appended to.
    temp_.write("neu.dat", zuerst + "x");
    o.anhaengen = true;
    const Lauf kaputt = importieren(o);
    EXPECT_EQ(kaputt.status, 2);
    EXPECT_NE(kaputt.fehler.find("neu.dat: beschädigt (305 Bytes"), std::string::npos)
        << kaputt.fehler;
    EXPECT_EQ(temp_.read("neu.dat"), zuerst + "x");
}

TEST_F(ImportTest, FehlerhafteZeilenMitNummerUebersprungen) {
    temp_.write("CometEls.txt", ponsBrooks() + "\n" + ponsBrooks("C/X", "  0.78x26") + "\n\n" +
                                    ponsBrooks("C/2099 Z1") + "\r\nkaputt\n" +
                                    ponsBrooks("C/2099 Z2", " 0.780826", "-0.95471"));
    const Lauf l = importieren(eingaben({"CometEls.txt"}));
    EXPECT_EQ(l.status, 1);
    const std::string datei = temp_.file("CometEls.txt");
    EXPECT_EQ(l.meldungen,
              "vantiro-elements: " + datei +
                  ":2: Zeile übersprungen: q (Spalten 31-39) ist keine Zahl: \"  0.78x26\"\n"
                  "vantiro-elements: " +
                  datei +
                  ":5: Zeile übersprungen: weder eine Kometenzeile (Periheldatum in Spalten "
                  "15-29) noch eine MPCORB-Zeile (Epoche in Spalten 21-25)\n"
                  "vantiro-elements: " +
                  datei + ":6: Zeile übersprungen: e (Spalten 42-49) ist negativ: -0.95471\n");
    EXPECT_NE(l.aus.find("2 Datensätze in "), std::string::npos) << l.aus;
    EXPECT_NE(l.aus.find(" geschrieben, 3 Zeilen übersprungen"), std::string::npos) << l.aus;
    const auto s = saetze();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].Name, "C/2099 Z1") << "a CRLF line end is no part of the line";
}

TEST_F(ImportTest, KopfVonMpcorbStillUebersprungen) {
    temp_.write("MPCORB.DAT",
                "\xEF\xBB\xBF" + mpcorbKopf() + ceres() + "\n\n" + ceres("(4) Vesta") + "\n");
    const Lauf mitKopf = importieren(eingaben({"MPCORB.DAT"}));
    EXPECT_EQ(mitKopf.status, 0);
    EXPECT_EQ(mitKopf.meldungen, "");
    EXPECT_EQ(saetze().size(), 2u);

    // Without its line of dashes the text before the data is no header: each line is reported.
    temp_.write("ohne.txt", "Des'n     H     G   Epoch\nkein Kopf\n" + ceres() + "\n");
    const Lauf ohne = importieren(eingaben({"ohne.txt"}));
    EXPECT_EQ(ohne.status, 1);
    EXPECT_NE(ohne.meldungen.find("ohne.txt:1: Zeile übersprungen"), std::string::npos);
    EXPECT_NE(ohne.meldungen.find("ohne.txt:2: Zeile übersprungen"), std::string::npos);

    // A line of dashes after the data is no header either.
    temp_.write("spaet.txt", ceres() + "\n" + std::string(40, '-') + "\n");
    EXPECT_NE(
        importieren(eingaben({"spaet.txt"})).meldungen.find("spaet.txt:2: Zeile übersprungen"),
        std::string::npos);

    // A comet list has no header: --format comets reports a line of dashes.
    temp_.write("kometen.txt", std::string(40, '-') + "\n" + ponsBrooks() + "\n");
    ImportOptionen k = eingaben({"kometen.txt"});
    k.format = Format::Kometen;
    EXPECT_NE(importieren(k).meldungen.find("kometen.txt:1: Zeile übersprungen: Zeile zu kurz"),
              std::string::npos);
}

TEST_F(ImportTest, AuswahlUndFormat) {
    temp_.write("CometEls.txt", ponsBrooks() + "\n" + ponsBrooks("C/2099 Z1 (Čapek-Müller)") +
                                    "\n" + ponsBrooks("C/2099 Z2 (Other)") + "\n");
    temp_.write("MPCORB.DAT", mpcorbKopf() + ceres() + "\n" + ceres("(4) Vesta") + "\n");
    const struct {
        std::vector<std::string> muster;
        std::vector<std::string> namen;
    } faelle[] = {
        {{"PONS"}, {"12P/Pons-Brooks"}},
        {{"müller"}, {"C/2099 Z1 (?apek-M\xFCller)"}},
        {{"MÜLLER", "vesta"}, {"C/2099 Z1 (?apek-M\xFCller)", "(4) Vesta"}},
        {{"00001"}, {"(1) Ceres", "(4) Vesta"}}, // the packed designation counts too
        {{"0012P"}, {"12P/Pons-Brooks", "C/2099 Z1 (?apek-M\xFCller)", "C/2099 Z2 (Other)"}},
    };
    for (const auto& f : faelle) {
        ImportOptionen o = eingaben({"CometEls.txt", "MPCORB.DAT"});
        o.muster = f.muster;
        const Lauf l = importieren(o);
        EXPECT_EQ(l.status, 0) << f.muster[0] << l.fehler;
        std::vector<std::string> namen;
        for (const auto& s : saetze()) {
            namen.push_back(s.Name);
        }
        EXPECT_EQ(namen, f.namen) << f.muster[0];
    }

    ImportOptionen keiner = eingaben({"CometEls.txt"});
    keiner.muster = {"Halley"};
    const Lauf nichts = importieren(keiner);
    EXPECT_EQ(nichts.status, 2);
    EXPECT_EQ(nichts.fehler.rfind("keine Zeile passt zu --match; ", 0), 0u) << nichts.fehler;

    // A fixed format reports the other layout's lines.
    ImportOptionen nurKometen = eingaben({"MPCORB.DAT", "CometEls.txt"});
    nurKometen.format = Format::Kometen;
    const Lauf k = importieren(nurKometen);
    EXPECT_EQ(k.status, 1);
    EXPECT_EQ(saetze().size(), 3u);
    EXPECT_NE(k.meldungen.find("MPCORB.DAT:10: Zeile übersprungen: Datum des Periheldurchgangs"),
              std::string::npos)
        << k.meldungen;
}

TEST_F(ImportTest, EinFehlerLaesstDieAlteDateiStehen) {
    temp_.write("Bahnelem.dat", "alt");
    temp_.write("CometEls.txt", ponsBrooks() + "\n");
    const Lauf fehlt = importieren(eingaben({"CometEls.txt", "fehlt.txt"}));
    EXPECT_EQ(fehlt.status, 2);
    EXPECT_EQ(fehlt.fehler, temp_.file("fehlt.txt") + ": nicht lesbar (Pfad nicht gefunden)");
    EXPECT_EQ(temp_.read("Bahnelem.dat"), "alt");

    ImportOptionen o = eingaben({"CometEls.txt"});
    o.ausgabe = "kein/Verzeichnis/Bahnelem.dat";
    const Lauf ohneVerzeichnis = importieren(o);
    EXPECT_EQ(ohneVerzeichnis.status, 2);
    EXPECT_NE(ohneVerzeichnis.fehler.find("nicht gefunden"), std::string::npos);

    // A directory is refused before anything is written, and no new file is left beside it.
    std::filesystem::create_directory(temp_.path() / "ordner.dat");
    temp_.write("ordner.dat/drin", "x");
    o.ausgabe = "ordner.dat";
    const Lauf umbenennen = importieren(o);
    EXPECT_EQ(umbenennen.status, 2);
    EXPECT_NE(umbenennen.fehler.find("ordner.dat: ist ein Verzeichnis und wird nicht ersetzt"),
              std::string::npos)
        << umbenennen.fehler;
    int eintraege = 0;
    for (const auto& e : std::filesystem::directory_iterator(temp_.path())) {
        EXPECT_EQ(e.path().filename().string().find(".neu-"), std::string::npos) << e.path();
        ++eintraege;
    }
    EXPECT_EQ(eintraege, 3); // Bahnelem.dat, CometEls.txt, ordner.dat
    EXPECT_EQ(temp_.read("ordner.dat/drin"), "x");

    // A directory as input opens but cannot be read.
    const Lauf lesen = importieren(eingaben({"ordner.dat"}));
    EXPECT_EQ(lesen.status, 2);
    EXPECT_EQ(lesen.fehler, temp_.file("ordner.dat") + ":1: Lesefehler (Dateizugriff verweigert)");

    temp_.write("leer.txt", "\n\n");
    const Lauf leer = importieren(eingaben({"leer.txt"}));
    EXPECT_EQ(leer.status, 2);
    EXPECT_EQ(leer.fehler.rfind("keine Bahnelemente in den Eingaben; ", 0), 0u) << leer.fehler;
    EXPECT_EQ(temp_.read("Bahnelem.dat"), "alt");
}

// What the output path names: a file is replaced, a symbolic link is followed (it stays, its
// target gets the records, also a target that does not exist yet), anything else is refused and
// left as it is. A FIFO is never opened, so nothing waits for a reader.
TEST_F(ImportTest, DieAusgabeFolgtVerknuepfungenUndErsetztNurDateien) {
    namespace fs = std::filesystem;
    temp_.write("CometEls.txt", ponsBrooks() + "\n");
    fs::create_directory(temp_.path() / "ziele");
    temp_.write("ziele/echt.dat", "alt");
    fs::create_symlink("ziele/echt.dat", temp_.path() / "link.dat");
    fs::create_symlink(temp_.file("ziele/neu.dat"), temp_.path() / "haengend.dat");
    fs::create_symlink("/dev/full", temp_.path() / "geraet-link.dat");
    ASSERT_EQ(::mkfifo(temp_.file("fifo.dat").c_str(), 0644), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const std::string sockPfad = temp_.file("sock.dat");
    ASSERT_LT(sockPfad.size(), sizeof adresse.sun_path);
    std::copy(sockPfad.begin(), sockPfad.end(), adresse.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    fs::create_directory(temp_.path() / "ordner.dat");
    // A device node of its own where the test may make one (as root): /dev/full's numbers.
    const bool geraet =
        ::mknod(temp_.file("geraet.dat").c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0;

    const struct {
        const char* ausgabe;
        const char* meldung; // nullptr: written
        fs::file_type art;   // of the path afterwards (the link itself for a link)
        const char* ziel;    // where the records are, for a written one
    } faelle[] = {
        {"Bahnelem.dat", nullptr, fs::file_type::regular, "Bahnelem.dat"},
        {"link.dat", nullptr, fs::file_type::symlink, "ziele/echt.dat"},
        {"haengend.dat", nullptr, fs::file_type::symlink, "ziele/neu.dat"},
        {"geraet-link.dat", "(verweist auf /dev/full): ist ein Gerät und wird nicht ersetzt",
         fs::file_type::symlink, nullptr},
        {"fifo.dat", "fifo.dat: ist eine benannte Pipe (FIFO) und wird nicht ersetzt",
         fs::file_type::fifo, nullptr},
        {"sock.dat", "sock.dat: ist ein Socket und wird nicht ersetzt", fs::file_type::socket,
         nullptr},
        {"ordner.dat", "ordner.dat: ist ein Verzeichnis und wird nicht ersetzt",
         fs::file_type::directory, nullptr},
        {"geraet.dat", "geraet.dat: ist ein Gerät und wird nicht ersetzt", fs::file_type::character,
         nullptr},
    };
    for (const auto& f : faelle) {
        if (std::string(f.ausgabe) == "geraet.dat" && !geraet) {
            continue;
        }
        ImportOptionen o = eingaben({"CometEls.txt"});
        o.ausgabe = f.ausgabe;
        const Lauf l = importieren(o);
        if (f.meldung == nullptr) {
            EXPECT_EQ(l.status, 0) << f.ausgabe << ": " << l.fehler;
            EXPECT_EQ(temp_.read(f.ziel).size(), kBahnelementBytes) << f.ausgabe;
        } else {
            EXPECT_EQ(l.status, 2) << f.ausgabe;
            EXPECT_NE(l.fehler.find(f.meldung), std::string::npos) << f.ausgabe << ": " << l.fehler;
            EXPECT_NE(l.fehler.find(f.ausgabe), std::string::npos) << l.fehler;
        }
        EXPECT_EQ(fs::symlink_status(temp_.path() / f.ausgabe).type(), f.art) << f.ausgabe;
    }
    EXPECT_EQ(fs::read_symlink(temp_.path() / "link.dat"), "ziele/echt.dat");
    EXPECT_EQ(fs::read_symlink(temp_.path() / "geraet-link.dat"), "/dev/full");
    EXPECT_EQ(fs::status("/dev/full").type(), fs::file_type::character);
    EXPECT_TRUE(fs::is_empty(temp_.path() / "ordner.dat"));
    for (const fs::path& dir : {temp_.path(), temp_.path() / "ziele"}) {
        for (const auto& e : fs::directory_iterator(dir)) {
            EXPECT_EQ(e.path().filename().string().find(".neu-"), std::string::npos) << e.path();
        }
    }
    ::close(sock);
}

TEST_F(ImportTest, NeueDateiMitDenUeblichenRechten) {
    temp_.write("CometEls.txt", ponsBrooks() + "\n");
    const mode_t maske = ::umask(022);
    ASSERT_EQ(importieren(eingaben({"CometEls.txt"})).status, 0);
    ::umask(maske);
    EXPECT_EQ(std::filesystem::status(temp_.file("Bahnelem.dat")).permissions(),
              std::filesystem::perms(0644));
    std::filesystem::permissions(temp_.file("Bahnelem.dat"), std::filesystem::perms(0600));
    ASSERT_EQ(importieren(eingaben({"CometEls.txt"})).status, 0);
    EXPECT_EQ(std::filesystem::status(temp_.file("Bahnelem.dat")).permissions(),
              std::filesystem::perms(0600))
        << "a replaced file keeps its permissions";
}

// A killed run leaves its temporary file; the next run removes it, but nothing else: not a file
// of another naming, not one written since this run began, not one a run still writes (locked).
TEST_F(ImportTest, ResteFruehererLaeufeWerdenEntfernt) {
    namespace fs = std::filesystem;
    temp_.write("CometEls.txt", ponsBrooks() + "\n");
    const struct {
        const char* name;
        int alterSekunden; // negative: written after this run began
        bool bleibt;
    } faelle[] = {
        {"Bahnelem.dat.neu-a1B2c3", 3600, false}, {"Bahnelem.dat.neu-Zz9yY8", 60, false},
        {"Bahnelem.dat.neu-jung00", -3600, true}, {"Bahnelem.dat.neu-zulang1", 3600, true},
        {"Bahnelem.dat.neu-kurz", 3600, true},    {"Anderes.dat.neu-a1B2c3", 3600, true},
        {"Bahnelem.dat.neu-gespe1", 3600, true}, // locked below
    };
    for (const auto& f : faelle) {
        temp_.write(f.name, "Rest");
        const auto zeit = fs::file_time_type::clock::now() - std::chrono::seconds(f.alterSekunden);
        fs::last_write_time(temp_.file(f.name), zeit);
    }
    fs::create_symlink("CometEls.txt", temp_.path() / "Bahnelem.dat.neu-link01");
    const int gesperrt = ::open(temp_.file("Bahnelem.dat.neu-gespe1").c_str(), O_RDONLY);
    ASSERT_GE(gesperrt, 0);
    ASSERT_EQ(::flock(gesperrt, LOCK_EX), 0);

    ASSERT_EQ(importieren(eingaben({"CometEls.txt"})).status, 0);
    ::close(gesperrt);
    for (const auto& f : faelle) {
        EXPECT_EQ(temp_.exists(f.name), f.bleibt) << f.name;
    }
    EXPECT_TRUE(fs::is_symlink(temp_.path() / "Bahnelem.dat.neu-link01"));
    EXPECT_EQ(saetze().size(), 1U);
}

TEST(ZeilenLeser, ZeilenendenUndZuLangeZeilen) {
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    const std::string text = "abc\r\n" + std::string(40, 'x') + "\n\nxyz";
    ASSERT_EQ(::write(p[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(p[1]);
    ZeilenLeser leser(p[0], 16);
    std::vector<std::pair<std::string, bool>> zeilen;
    std::string_view z;
    bool zuLang = false;
    while (leser.naechste(z, zuLang)) {
        zeilen.emplace_back(std::string(z), zuLang);
    }
    ::close(p[0]);
    const std::vector<std::pair<std::string, bool>> erwartet = {
        {"abc", false}, {std::string(16, 'x'), true}, {"", false}, {"xyz", false}};
    EXPECT_EQ(zeilen, erwartet);
    EXPECT_EQ(leser.gelesen(), text.size());
}

} // namespace
} // namespace vantiro::elements
