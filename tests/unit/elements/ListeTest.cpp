// The listing of an elements file: every field, the panel's own validity test, and what the
// panel does not read.

#include "tools/elements/Liste.h"
#include "MpcFixtures.h"
#include "app/Objektposition.h"
#include "app/VANTIRODEF.h"
#include "tests/support/Kometen.h"
#include "tests/support/TempDir.h"
#include "tests/unit/app/OhneBlockieren.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vantiro::elements {
namespace {

// Result of one listing run. The status starts at -1, a value no test expects, and zeilen holds
// the text of aus split into lines so that tests can count and index rows.
struct Ausgabe {
    int status = -1;
    std::string aus, meldungen;
    std::vector<std::string> zeilen;
};

// The leading :: is needed because inside vantiro the plain name testing finds the project's own
// namespace before GoogleTest's. GoogleTest builds a new fixture for each test, so no test sees
// another's file.
class ListeTest : public ::testing::Test {
protected:
    void schreiben(const std::vector<TBahnelement>& saetze, const std::string& rest = "") {
        // Opening truncates, so a second call in the same test replaces the file. The stream
        // closes on return, which flushes the data before auflisten reads it.
        std::ofstream d(temp_.file("Bahnelem.dat"), std::ios::binary);
        for (const TBahnelement& s : saetze) {
            // Records lie back to back as raw bytes, with no header or separator; rest can then
            // add a tail that is no full record.
            d.write(reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size());
        }
        d << rest;
    }

    Ausgabe auflisten(bool json) {
        ListeOptionen o;
        o.datei = temp_.file("Bahnelem.dat");
        o.json = json;
        std::ostringstream aus, meldungen;
        Ausgabe a;
        a.status = listeBefehl(o, aus, meldungen);
        a.aus = aus.str();
        a.meldungen = meldungen.str();
        std::istringstream s(a.aus);
        // getline yields no extra empty entry after a final newline, so zeilen.size() is the
        // number of lines printed.
        for (std::string z; std::getline(s, z);) {
            a.zeilen.push_back(z);
        }
        return a;
    }

    static BahnelementFelder ohneBahn() {
        BahnelementFelder f = testing::ceres();
        f.Name = "Kaputt \xe4";  // CP1252 a-umlaut
        f.Exzentrizitaet = 1.5L; // the mean-anomaly form needs an ellipse
        return f;
    }

    vantiro::testing::TempDir temp_;
};

TEST_F(ListeTest, TextzeilenMitAllenFeldern) {
    schreiben({encodeBahnelement(testing::encke()), encodeBahnelement(testing::ceres()),
               encodeBahnelement(ohneBahn())});
    const Ausgabe a = auflisten(false);
    // A record without an orbit sets the status but adds no message; only its row shows it.
    EXPECT_EQ(a.status, 1) << "one record describes no orbit";
    EXPECT_EQ(a.meldungen, "");
    // One heading plus three records. The assertion is fatal because the checks below index into
    // zeilen.
    ASSERT_EQ(a.zeilen.size(), 4u) << a.aus;
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(a.zeilen[0].rfind("  Nr  Name       Form          Epoche (UT)", 0), 0u)
        << a.zeilen[0];
    // The two full rows cover both forms: a perihelion time goes with q, a mean anomaly M with a.
    // The angles follow as inclination, node, argument of perihelion.
    EXPECT_EQ(a.zeilen[1], "   1  2P/Encke   Perihelzeit   2023-10-22.630000  q   0.3394200   "
                           "0.8471100   11.35000  334.18000  187.00000  2000.0   14.00   2.50  ja");
    EXPECT_EQ(a.zeilen[2], "   2  (1) Ceres  M  77.372090  2020-05-31.000000  a   2.7691652   "
                           "0.0760091   10.59407   80.30553   73.59764  2000.0    3.53   2.00  ja");
    // The record holds the umlaut as the single byte E4, while the listing must print it as UTF-8.
    EXPECT_EQ(a.zeilen[3].rfind("   3  Kaputt ä   M  77.372090", 0), 0u) << a.zeilen[3];
    EXPECT_EQ(a.zeilen[3].substr(a.zeilen[3].size() - 6), "  nein");
}

// The value of one field of a JSON line (strings without their quotes).
std::string feld(const std::string& zeile, const std::string& name) {
    // Both quotes and the colon belong to the key: without the opening quote i_deg would match
    // inside peri_deg, and without the closing one e would match epoch_year.
    const std::string schluessel = "\"" + name + "\":";
    const std::size_t p = zeile.find(schluessel);
    if (p == std::string::npos) {
        return "<fehlt>";
    }
    const std::size_t a = p + schluessel.size();
    if (zeile[a] == '"') {
        // The value ends at the next quote, so this works only for strings without escaped quotes.
        return zeile.substr(a + 1, zeile.find('"', a + 1) - a - 1);
    }
    return zeile.substr(a, zeile.find_first_of(",}", a) - a);
}

long double zahl(const std::string& zeile, const std::string& name) {
    // strtold keeps the full long double precision that the exact comparisons need. A missing
    // field gives 0, because "<fehlt>" holds no number.
    return std::strtold(feld(zeile, name).c_str(), nullptr);
}

TEST_F(ListeTest, JsonMitVollerGenauigkeit) {
    schreiben({encodeBahnelement(testing::encke()), encodeBahnelement(testing::ceres())});
    const Ausgabe a = auflisten(true);
    EXPECT_EQ(a.status, 0);
    ASSERT_EQ(a.zeilen.size(), 2u);
    const std::string& e = a.zeilen[0];
    EXPECT_EQ(e.rfind("{\"index\":1,\"name\":\"2P/Encke\",\"form\":\"perihelion_time\",", 0), 0u)
        << e;
    EXPECT_EQ(e.substr(e.size() - 19), ",\"computable\":true}");
    // Every number reads back as the very value of the record.
    const BahnelementFelder f = testing::encke();
    const std::pair<const char*, long double> felder[] = {{"epoch_year", f.EpocheJahr},
                                                          {"epoch_month", f.EpocheMonat},
                                                          {"epoch_day", f.EpocheTag},
                                                          {"q_au", f.PerihelDistanz},
                                                          {"e", f.Exzentrizitaet},
                                                          {"i_deg", f.Inklination},
                                                          {"node_deg", f.Knoten},
                                                          {"peri_deg", f.Perihelargument},
                                                          {"equinox", f.Aequinoktium},
                                                          {"H", f.AbsHelligkeit},
                                                          {"n", f.Steigung}};
    for (const auto& [name, wert] : felder) {
        // Compared without tolerance: the printed digits must be enough to restore the same long
        // double.
        EXPECT_EQ(zahl(e, name), wert) << name << " in " << e;
    }
    EXPECT_EQ(feld(e, "a_au"), "<fehlt>");
    const std::string& c = a.zeilen[1];
    EXPECT_EQ(feld(c, "form"), "mean_anomaly");
    EXPECT_EQ(zahl(c, "a_au"), testing::ceres().HalbeAchse);
    EXPECT_EQ(zahl(c, "mean_anomaly_deg"), testing::ceres().MittlereAnomalie);
    EXPECT_EQ(feld(c, "q_au"), "<fehlt>");
    // 18 digits and the decimal point make 19 characters.
    EXPECT_GE(feld(c, "a_au").size(), 19u) << "at least 18 significant digits";
}

TEST_F(ListeTest, DerselbeTestWieObjektpositionBerechnen) {
    BahnelementFelder negativ = testing::encke();
    negativ.PerihelDistanz = -1;
    // Two usable records, then an ellipse form with e = 1.5, a negative q and an empty record.
    const std::vector<TBahnelement> saetze = {
        encodeBahnelement(testing::encke()), encodeBahnelement(testing::ceres()),
        encodeBahnelement(ohneBahn()), encodeBahnelement(negativ), TBahnelement{}};
    VantiroDef& v = V();
    // V() hands out shared state, so it is reset here and again after the loop to keep other tests
    // unaffected.
    v = VantiroDef{};
    v.Bahnelemente = saetze;
    v.BahnelementAnzahl = static_cast<std::int16_t>(saetze.size());
    v.SystemJahr = 2023;
    v.SystemMonat = 9;
    v.SystemTag = 1;
    v.SystemStunden = 4.0L;
    for (std::size_t k = 0; k < saetze.size(); ++k) {
        // KometIndex counts from 1, so index 1 selects saetze[0].
        v.KometIndex = static_cast<std::int16_t>(k + 1);
        // This proves only that both functions agree; the list erwartet below pins down the
        // answers themselves.
        EXPECT_EQ(berechenbar(saetze[k]), ObjektpositionBerechnen()) << k + 1;
    }
    v = VantiroDef{};
    schreiben(saetze);
    const Ausgabe a = auflisten(true);
    EXPECT_EQ(a.status, 1);
    ASSERT_EQ(a.zeilen.size(), 5u);
    const bool erwartet[] = {true, true, false, false, false};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_NE(a.zeilen[k].find(erwartet[k] ? "\"computable\":true" : "\"computable\":false"),
                  std::string::npos)
            << a.zeilen[k];
    }
}

TEST_F(ListeTest, WasDasProgrammNichtLiest) {
    TBahnelement langerName = encodeBahnelement(testing::encke());
    // The first byte of a record is the length of its name.
    langerName.bytes[0] = 200;
    schreiben({encodeBahnelement(testing::encke()), langerName}, "halb");
    const Ausgabe a = auflisten(false);
    EXPECT_EQ(a.status, 1);
    EXPECT_NE(a.meldungen.find("Bahnelem.dat: endet mit einem unvollständigen Datensatz (4 Bytes)"),
              std::string::npos)
        << a.meldungen;
    EXPECT_NE(a.meldungen.find("Datensatz 2: Namenslänge 200 ungültig"), std::string::npos)
        << a.meldungen;
    // Heading and two rows: the record with the bad name length is still listed, the four trailing
    // bytes are not.
    EXPECT_EQ(a.zeilen.size(), 3u);

    // One record above the limit. Each is computable, so the status of 1 comes from the excess
    // alone. JSON has no heading, hence exactly 1000 lines.
    schreiben(std::vector<TBahnelement>(1001, encodeBahnelement(testing::encke())));
    const Ausgabe viele = auflisten(true);
    EXPECT_EQ(viele.status, 1);
    EXPECT_EQ(viele.zeilen.size(), 1000u);
    EXPECT_NE(
        viele.meldungen.find("enthält 1001 Datensätze, das Programm liest nur die ersten 1000"),
        std::string::npos)
        << viele.meldungen;

    // An empty file counts as success: not even the heading is printed, only a message.
    schreiben({});
    const Ausgabe leer = auflisten(false);
    EXPECT_EQ(leer.status, 0);
    EXPECT_EQ(leer.aus, "");
    EXPECT_NE(leer.meldungen.find("keine Datensätze"), std::string::npos);

    ListeOptionen fehlt;
    fehlt.datei = temp_.file("fehlt.dat");
    std::ostringstream aus, meldungen;
    // An unreadable file is reported by exception, not through the status.
    EXPECT_THROW(listeBefehl(fehlt, aus, meldungen), std::runtime_error);
}

// A FIFO of the file's name is refused at once, as the panel refuses it, whether someone writes
// to it or not.
TEST_F(ListeTest, EineFifoWirdSofortAbgelehnt) {
    ListeOptionen o;
    o.datei = temp_.file("fifo.dat");
    ASSERT_EQ(::mkfifo(o.datei->c_str(), 0644), 0);
    std::ostringstream aus, meldungen;
    // Opening a FIFO for reading normally waits for a writer, so listeBefehl has to notice the
    // file type without such an open.
    EXPECT_FALSE(vantiro::testing::blockiertAn(*o.datei, [&] {
        try {
            listeBefehl(o, aus, meldungen);
            ADD_FAILURE() << "listed a FIFO";
        } catch (const std::runtime_error& e) {
            // The whole text is compared, so the reason in brackets must be the file type and not
            // some other read error.
            EXPECT_EQ(std::string(e.what()),
                      "Bahnelementdatei nicht lesbar: " + *o.datei + " (keine Datei)");
        }
    }));
}

} // namespace
} // namespace vantiro::elements
