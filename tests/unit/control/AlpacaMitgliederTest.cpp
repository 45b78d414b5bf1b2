// Every member of the Telescope device, by method: what it answers with the panel not connected
// and connected (and the client connected), against the simulator.
#include "tests/unit/control/AlpacaFixture.h"

#include "control/AlpacaMitglieder.h"

#include <set>

namespace vantiro {
namespace {

// Sends the rows of one table to the simulated device twice, first without the panel's link and
// then with panel and client connected, and compares error number, value and message. The table is
// first checked against the device's own member map, so the two have to change together. Row order
// matters in the second pass, because a PUT leaves state that later rows read. A second test
// follows two client ids through connect, disconnect and the loss of the panel's link.
constexpr int N = 0x400, NV = 0x407, NG = 0x402, A = 0x40C, W = 0x401, OK = 0;

// One request with its expected answers. The key is path plus method, so a path that can be both
// read and written has two rows. Rows with 0x400 or 0x40C carry that number in both columns: such
// a refusal does not depend on the connection.
struct Fall {
    const char* pfad;
    // Compared as text against "PUT"; a row with other text here goes out through get().
    const char* methode;
    // Form-encoded already, so reserved characters must be escaped by hand: ":GR%23" stands for
    // ":GR#".
    const char* parameter;
    int ohne;         // the panel not connected
    int mit;          // the panel and the client connected (the rows before it done)
    // Held as raw JSON text, which is why a string value carries its own quotes, as in "\"[]\""
    // against plain "[]" for a list. It is compared in the connected pass only.
    const char* wert; // the Value when connected, or nullptr for "not checked"
};

// clang-format off
const Fall kFaelle[] = {
    {"action", "PUT", "Action=x&Parameters=", A, A, nullptr},
    {"commandblind", "PUT", "Command=:GR%23&Raw=true", N, N, nullptr},
    {"commandbool", "PUT", "Command=:GR%23&Raw=true", N, N, nullptr},
    {"commandstring", "PUT", "Command=:GR%23&Raw=true", N, N, nullptr},
    {"connected", "GET", "", OK, OK, "true"},
    {"connected", "PUT", "Connected=true", NV, OK, nullptr},
    {"connect", "PUT", "", NV, OK, nullptr},
    {"disconnect", "PUT", "", OK, OK, nullptr},
    {"connecting", "GET", "", OK, OK, "false"},
    {"description", "GET", "", OK, OK, nullptr},
    {"driverinfo", "GET", "", OK, OK, nullptr},
    {"driverversion", "GET", "", OK, OK, nullptr},
    {"name", "GET", "", OK, OK, "\"Vantiro LX200\""},
    {"interfaceversion", "GET", "", OK, OK, "4"},
    {"supportedactions", "GET", "", OK, OK, "[]"},
    {"devicestate", "GET", "", NV, OK, nullptr},
    {"alignmentmode", "GET", "", NV, OK, "1"},
    {"altitude", "GET", "", NV, OK, nullptr},
    {"azimuth", "GET", "", NV, OK, nullptr},
    {"declination", "GET", "", NV, OK, nullptr},
    {"rightascension", "GET", "", NV, OK, nullptr},
    {"siderealtime", "GET", "", NV, OK, nullptr},
    {"sitelatitude", "GET", "", NV, OK, nullptr},
    {"sitelatitude", "PUT", "SiteLatitude=53.55", NV, OK, nullptr},
    {"sitelongitude", "GET", "", NV, OK, nullptr},
    {"sitelongitude", "PUT", "SiteLongitude=10", NV, OK, nullptr},
    {"utcdate", "GET", "", NV, OK, "\"2001-06-21T12:05:09.0000000Z\""},
    {"utcdate", "PUT", "UTCDate=2001-06-21T12:05:09.5Z", NV, OK, nullptr},
    {"slewing", "GET", "", NV, OK, "false"},
    {"tracking", "GET", "", NV, OK, "true"},
    {"tracking", "PUT", "Tracking=true", N, N, nullptr},
    {"equatorialsystem", "GET", "", OK, OK, "1"},
    {"athome", "GET", "", NV, OK, "false"},
    {"atpark", "GET", "", NV, OK, "false"},
    {"declinationrate", "GET", "", NV, OK, "0"},
    {"declinationrate", "PUT", "DeclinationRate=0", N, N, nullptr},
    {"rightascensionrate", "GET", "", NV, OK, "0"},
    {"rightascensionrate", "PUT", "RightAscensionRate=0", N, N, nullptr},
    {"trackingrate", "GET", "", NV, OK, "0"},
    {"trackingrate", "PUT", "TrackingRate=0", N, N, nullptr},
    {"trackingrates", "GET", "", OK, OK, "[0]"},
    {"targetrightascension", "GET", "", NV, NG, nullptr},
    {"targetrightascension", "PUT", "TargetRightAscension=5.5", NV, OK, nullptr},
    {"targetdeclination", "GET", "", NV, NG, nullptr},
    {"targetdeclination", "PUT", "TargetDeclination=20", NV, OK, nullptr},
    {"canfindhome", "GET", "", OK, OK, "false"},
    {"canpark", "GET", "", OK, OK, "false"},
    {"canpulseguide", "GET", "", OK, OK, "false"},
    {"cansetdeclinationrate", "GET", "", OK, OK, "false"},
    {"cansetguiderates", "GET", "", OK, OK, "false"},
    {"cansetpark", "GET", "", OK, OK, "false"},
    {"cansetpierside", "GET", "", OK, OK, "false"},
    {"cansetrightascensionrate", "GET", "", OK, OK, "false"},
    {"cansettracking", "GET", "", OK, OK, "false"},
    {"canslew", "GET", "", OK, OK, "false"},
    {"canslewaltaz", "GET", "", OK, OK, "false"},
    {"canslewaltazasync", "GET", "", OK, OK, "false"},
    {"canslewasync", "GET", "", OK, OK, "true"},
    {"cansync", "GET", "", OK, OK, "true"},
    {"cansyncaltaz", "GET", "", OK, OK, "false"},
    {"canunpark", "GET", "", OK, OK, "false"},
    {"canmoveaxis", "GET", "Axis=1", OK, OK, "true"},
    {"axisrates", "GET", "Axis=0", OK, OK, nullptr},
    {"aperturearea", "GET", "", N, N, nullptr},
    {"aperturediameter", "GET", "", N, N, nullptr},
    {"focallength", "GET", "", N, N, nullptr},
    {"doesrefraction", "GET", "", N, N, nullptr},
    {"doesrefraction", "PUT", "DoesRefraction=true", N, N, nullptr},
    {"guideratedeclination", "GET", "", N, N, nullptr},
    {"guideratedeclination", "PUT", "GuideRateDeclination=0.004", N, N, nullptr},
    {"guideraterightascension", "GET", "", N, N, nullptr},
    {"guideraterightascension", "PUT", "GuideRateRightAscension=0.004", N, N, nullptr},
    {"ispulseguiding", "GET", "", N, N, nullptr},
    {"sideofpier", "GET", "", N, N, nullptr},
    {"sideofpier", "PUT", "SideOfPier=0", N, N, nullptr},
    {"siteelevation", "GET", "", N, N, nullptr},
    {"siteelevation", "PUT", "SiteElevation=20", N, N, nullptr},
    {"slewsettletime", "GET", "", N, N, nullptr},
    {"slewsettletime", "PUT", "SlewSettleTime=0", N, N, nullptr},
    {"destinationsideofpier", "GET", "RightAscension=1&Declination=2", N, N, nullptr},
    {"findhome", "PUT", "", N, N, nullptr},
    {"park", "PUT", "", N, N, nullptr},
    {"unpark", "PUT", "", N, N, nullptr},
    {"setpark", "PUT", "", N, N, nullptr},
    {"pulseguide", "PUT", "Direction=0&Duration=100", N, N, nullptr},
    {"slewtoaltaz", "PUT", "Azimuth=10&Altitude=40", N, N, nullptr},
    {"slewtoaltazasync", "PUT", "Azimuth=10&Altitude=40", N, N, nullptr},
    {"synctoaltaz", "PUT", "Azimuth=10&Altitude=40", N, N, nullptr},
    {"slewtocoordinates", "PUT", "RightAscension=1&Declination=89", N, N, nullptr},
    {"slewtotarget", "PUT", "", N, N, nullptr},
    {"abortslew", "PUT", "", NV, OK, nullptr},
    {"moveaxis", "PUT", "Axis=0&Rate=0", NV, OK, nullptr},
    {"slewtocoordinatesasync", "PUT", "RightAscension=1&Declination=89", NV, OK, nullptr},
    {"slewtotargetasync", "PUT", "", NV, OK, nullptr},
    {"synctocoordinates", "PUT", "RightAscension=1&Declination=89", NV, OK, nullptr},
    {"synctotarget", "PUT", "", NV, OK, nullptr},
};
// clang-format on

TEST_F(AlpacaTest, EveryMemberNotConnectedAndConnected) {
    // The table holds every row of the map, and only those.
    std::set<std::pair<std::string, bool>> zeilen;
    // A set drops repeats, so a row entered twice in the table goes unnoticed here.
    for (const Fall& f : kFaelle) {
        zeilen.insert({f.pfad, std::string(f.methode) == "PUT"});
    }
    // erase returns how many keys it removed. A map entry without a table row gives 0 and fails,
    // and so does a second map entry with the same path and method, since the first one already
    // took the key.
    for (const alpaca::Mitglied& m : alpaca::alleMitglieder()) {
        EXPECT_TRUE(zeilen.erase({std::string(m.pfad), m.put})) << m.pfad;
    }
    // What is left over is a table row that the map does not have.
    EXPECT_TRUE(zeilen.empty());

    // This pass has to run before verbinden(), as the column "ohne" expects the panel without its
    // link. It also sends the PUT rows: TargetRightAscension=5.5 is refused with 0x407 here, and
    // the later pass still expects 0x402 on reading the target, so a refused PUT must not leave a
    // value behind.
    for (const Fall& f : kFaelle) {
        const AlpacaAntwort a =
            f.methode == std::string("PUT") ? put(f.pfad, f.parameter) : get(f.pfad, f.parameter);
        // A refused member still answers with HTTP status 200; the failure is told by the error
        // number in the body.
        EXPECT_EQ(a.status, 200) << f.pfad;
        EXPECT_EQ(fehler(a), f.ohne) << f.methode << " " << f.pfad << ": " << a.body;
    }
    verbinden();
    // Keep the order of the rows. The reads of targetrightascension and targetdeclination expect
    // 0x402 because their PUT rows come after them, and slewtotargetasync and synctotarget near
    // the end expect 0 with both targets set by then. The utcdate read likewise stands before the
    // row that sets the clock.
    for (const Fall& f : kFaelle) {
        anmelden(); // "disconnect" and Connected=false end it
        const AlpacaAntwort a =
            f.methode == std::string("PUT") ? put(f.pfad, f.parameter) : get(f.pfad, f.parameter);
        EXPECT_EQ(fehler(a), f.mit) << f.methode << " " << f.pfad << ": " << a.body;
        // A row that expects an error has no value to compare, so "wert" counts only together with
        // an expected 0.
        if (f.wert != nullptr && f.mit == OK) {
            EXPECT_EQ(feld(a, "Value"), f.wert) << f.pfad;
        }
        // An error reply needs a message that is not the empty JSON string, and must leave the
        // Value field out altogether; feld() reports a field that is not there as "<keins>".
        if (fehler(a) != OK) {
            EXPECT_NE(feld(a, "ErrorMessage"), "\"\"") << f.pfad;
            EXPECT_EQ(feld(a, "Value"), "<keins>") << f.pfad;
        }
        // Lets the work a row has started run on before the next row is sent: one run, one second
        // on the test clock, then further runs until ausfuehren() returns false. Without this, a
        // slew or a queued command could reach into the result of the following row.
        kreuz.ausfuehren();
        uhr->advance(std::chrono::seconds(1));
        while (kreuz.ausfuehren()) {
        }
    }
}

// A client that did not connect is not connected, whatever the panel is; the panel's link
// decides for those that did.
TEST_F(AlpacaTest, ConnectedIsEachClientsOwn) {
    // The panel's link alone does not connect client 1: its state reads false, and a position read
    // gives 0x407.
    verbinden();
    EXPECT_EQ(feld(rufen("GET", "connected", "ClientID=1"), "Value"), "false");
    EXPECT_EQ(fehler(rufen("GET", "rightascension", "ClientID=1")), 0x407);
    // The two spellings "True" and "true" are both taken. These are ASSERTs because the checks
    // below mean nothing unless both clients are in.
    ASSERT_EQ(fehler(rufen("PUT", "connected", "ClientID=1&Connected=True")), 0);
    ASSERT_EQ(fehler(rufen("PUT", "connected", "ClientID=2&Connected=true")), 0);
    EXPECT_EQ(kreuz.kunden().size(), 2u);
    EXPECT_EQ(fehler(rufen("GET", "rightascension", "ClientID=1")), 0);
    // Client 1 leaving must not touch client 2, so the list shrinks from two to one and client 2
    // still reads true.
    ASSERT_EQ(fehler(rufen("PUT", "connected", "ClientID=1&Connected=false")), 0);
    EXPECT_EQ(feld(rufen("GET", "connected", "ClientID=1"), "Value"), "false");
    EXPECT_EQ(feld(rufen("GET", "connected", "ClientID=2"), "Value"), "true");
    EXPECT_EQ(kreuz.kunden().size(), 1u);
    // Cuts the link from the panel's side. Client 2 never sent Connected=false, yet it has to read
    // false from here on.
    p->trennen1.click();
    EXPECT_EQ(feld(rufen("GET", "connected", "ClientID=2"), "Value"), "false");
    const AlpacaAntwort ra = rufen("GET", "rightascension", "ClientID=2");
    EXPECT_EQ(fehler(ra), 0x407);
    // The number 0x407 is the same one client 1 got at the start, so the text is what tells the
    // user that the panel is the cause.
    EXPECT_NE(ra.body.find("Bedienfeld ist nicht mit dem Teleskop verbunden"), std::string::npos);
}

} // namespace
} // namespace vantiro
