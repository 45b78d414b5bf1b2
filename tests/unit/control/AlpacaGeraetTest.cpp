// The Alpaca device's request rules and its telescope deeds against the simulator: HTTP status
// and ASCOM errors by parameter, transaction ids, management, reads without an exchange, slews,
// syncs, aborts, motions and settings through the hub, and the setup page.
#include "tests/unit/control/AlpacaFixture.h"

#include "cli/Version.h"
#include "control/AlpacaJson.h"
#include "control/AlpacaUmrechnung.h"

namespace vantiro {
namespace {

using namespace std::chrono_literals;

// Sends requests to the Alpaca device and checks both sides of it: the reply the client gets and
// the LX200 commands that reach the simulated telescope. The fixture's rufen, get and put serve
// the hub until the reply is there, and neueBefehle hands over the commands sent since it was last
// called, so tests call it once beforehand to drop earlier traffic. Tests that move the telescope
// first connect the panel (verbinden) and then ClientID 7 (anmelden). Time is virtual and moves
// only when advanced, which lets slews and timeouts run at once.
TEST_F(AlpacaTest, ParameterRules) {
    verbinden();
    anmelden();
    // Two layers of refusal: a request that cannot be read gets an HTTP error, one that is
    // readable but unacceptable gets 200 with an ASCOM number. So "asduio6fghZZ" as right
    // ascension gives 400, while 24 is a number just past the range and gives 0x401. Parameter
    // names must match in case for a PUT but not for a GET.
    const struct {
        const char* methode;
        const char* pfad;
        const char* parameter;
        int status;
        int fehler; // for HTTP 200
    } faelle[] = {
        {"PUT", "targetrightascension", "ClientID=7&TargetRightAscension=5", 200, 0},
        {"PUT", "targetrightascension", "ClientID=7&targetrightascension=5", 400, 0},
        {"PUT", "targetrightascension", "ClientID=7", 400, 0},
        {"PUT", "targetrightascension", "ClientID=7&TargetRightAscension=asduio6fghZZ", 400, 0},
        {"PUT", "targetrightascension", "ClientID=7&TargetRightAscension=24", 200, 0x401},
        {"PUT", "targetrightascension", "ClientID=7&TargetRightAscension=-0.1", 200, 0x401},
        {"PUT", "targetdeclination", "ClientID=7&TargetDeclination=90.5", 200, 0x401},
        {"PUT", "targetdeclination", "ClientID=7&TargetDeclination=-90", 200, 0},
        {"PUT", "sitelatitude", "ClientID=7&SiteLatitude=91", 200, 0x401},
        {"PUT", "sitelongitude", "ClientID=7&SiteLongitude=-180.5", 200, 0x401},
        {"PUT", "utcdate", "ClientID=7&UTCDate=gestern", 400, 0},
        {"PUT", "connected", "ClientID=7&Connected=", 400, 0},
        {"PUT", "connected", "ClientID=7&Connected=1", 400, 0},
        {"PUT", "moveaxis", "ClientID=7&Axis=0&rate=0", 400, 0},
        {"PUT", "moveaxis", "ClientID=7&Axis=0&Rate=1", 200, 0x401},
        {"PUT", "moveaxis", "ClientID=7&Axis=3&Rate=0", 200, 0x401},
        {"PUT", "moveaxis", "ClientID=7&Axis=2&Rate=0", 200, 0x400},
        {"PUT", "pulseguide", "ClientID=7&direction=0&Duration=0", 400,
         0}, // before "not implemented"
        {"PUT", "slewtoaltaz", "ClientID=7&Azimuth=x&Altitude=1", 400, 0},
        {"GET", "axisrates", "clientid=7&axis=1", 200, 0},
        {"GET", "axisrates", "ClientID=7&Axis=x", 400, 0},
        {"GET", "axisrates", "ClientID=7", 400, 0},
        {"GET", "axisrates", "ClientID=7&Axis=5", 200, 0x401},
        {"GET", "canmoveaxis", "ClientID=7&AXIS=2", 200, 0},
        {"PUT", "name", "ClientID=7", 405, 0},
        {"GET", "abortslew", "ClientID=7", 405, 0},
        {"POST", "connected", "ClientID=7", 405, 0},
        {"GET", "Name", "", 404, 0},
        {"GET", "descrip", "", 404, 0},
        {"GET", "/api/v1/telescope/1/name", "", 404, 0},
        {"GET", "/api/v1/telescope/-1/name", "", 404, 0},
        {"GET", "/api/v1/telescope/A/name", "", 404, 0},
        {"GET", "/api/v1/TELESCOPE/0/name", "", 404, 0},
        {"GET", "/api/v1/camera/0/name", "", 404, 0},
        {"GET", "/api/V1/telescope/0/name", "", 404, 0},
        {"GET", "/management/v2/description", "", 404, 0},
    };
    for (const auto& f : faelle) {
        const AlpacaAntwort a = rufen(f.methode, f.pfad, f.parameter);
        EXPECT_EQ(a.status, f.status) << f.methode << " " << f.pfad << " " << f.parameter;
        // Only a 200 reply is JSON with an ErrorNumber; the others are plain text, so the fehler
        // column is not looked at for them.
        if (a.status == 200) {
            EXPECT_EQ(fehler(a), f.fehler) << f.pfad << " " << f.parameter << ": " << a.body;
        } else {
            EXPECT_EQ(a.contentType, "text/plain; charset=utf-8");
            EXPECT_FALSE(a.body.empty());
        }
    }
    // Every request with an error is in the log.
    EXPECT_GE(meldungen.size(), std::size(faelle) - 5);
}

TEST_F(AlpacaTest, TransactionIds) {
    // An id that is not an unsigned number is echoed as 0 and the request still succeeds.
    // 4294967295 is the largest 32-bit value and must come back whole, which a signed type would
    // not manage.
    const struct {
        const char* methode;
        const char* parameter;
        const char* echo;
    } faelle[] = {
        {"GET", "ClientID=1&ClientTransactionID=67890", "67890"},
        {"GET", "clientid=1&clienttransactionid=67890", "67890"},
        {"PUT", "ClientID=1&clienttransactionid=67890&Connected=false", "0"}, // ignored in a PUT
        {"PUT", "ClientID=1&ClientTransactionID=67890&Connected=false", "67890"},
        {"GET", "ClientTransactionID=-67890", "0"},
        {"GET", "ClientTransactionID=qweqwe", "0"},
        {"GET", "ClientTransactionID=", "0"},
        {"GET", "ClientID=NASDAQ&ClientTransactionID=4294967295", "4294967295"},
        {"GET", "", "0"},
    };
    // The device is new for each test, so its own count starts at 1 and rises by one per reply,
    // whatever the ClientID: the nine rows take 1 to 9 and the management request after them 10.
    int server = 0;
    for (const auto& f : faelle) {
        const AlpacaAntwort a = rufen(f.methode, "connected", f.parameter);
        EXPECT_EQ(a.status, 200) << f.parameter;
        EXPECT_EQ(feld(a, "ClientTransactionID"), f.echo) << f.parameter;
        EXPECT_EQ(feld(a, "ServerTransactionID"), std::to_string(++server)) << f.parameter;
    }
    // Management replies count too.
    EXPECT_EQ(feld(get("/management/apiversions"), "ServerTransactionID"),
              std::to_string(++server));
}

TEST_F(AlpacaTest, Management) {
    EXPECT_EQ(feld(get("/management/apiversions"), "Value"), "[1]");
    const AlpacaAntwort d = get("/management/v1/description");
    EXPECT_NE(d.body.find("\"ServerName\":\"Vantiro\""), std::string::npos) << d.body;
    EXPECT_NE(d.body.find("\"ManufacturerVersion\":\"" + std::string(cli::version()) + "\""),
              std::string::npos)
        << d.body;
    // The angle brackets stay as they are, since JSON needs no escape for them.
    EXPECT_NE(d.body.find("\"Location\":\"Sternwarte <Nord>\""), std::string::npos) << d.body;
    const AlpacaAntwort c = get("/management/v1/configureddevices");
    EXPECT_NE(c.body.find("\"Value\":[{\"DeviceName\":\"Vantiro LX200\",\"DeviceType\":"
                          "\"Telescope\",\"DeviceNumber\":0,\"UniqueID\":\"a1b2-uid\"}]"),
              std::string::npos)
        << c.body;
}

// Reads come from the panel's last tick and cost the telescope nothing; they match what the
// simulator says within its precision.
TEST_F(AlpacaTest, ReadsFromTheLastTickWithoutAnExchange) {
    verbinden();
    anmelden();
    // Drops what connecting sent, so that the empty list after the loop speaks for the reads
    // alone.
    neueBefehle();
    // The replies are compared with the hub's stored state, not with the sky, which is why a
    // tolerance of 1e-12 is possible.
    const Lage& l = kreuz.lage();
    for (int i = 0; i < 20; ++i) {
        EXPECT_NEAR(zahl(get("rightascension")), *alpaca::stundenAus(l.rekt), 1e-12);
        EXPECT_NEAR(zahl(get("declination")), *alpaca::gradAus(l.dekl), 1e-12);
        get("altitude");
        get("azimuth");
        get("siderealtime");
        get("utcdate");
        get("devicestate");
    }
    EXPECT_TRUE(neueBefehle().empty());
    // Asks the simulator's engine directly, past the serial protocol. The tolerance is one unit of
    // the last place the telescope reports: a second of time in right ascension, an arcsecond in
    // declination.
    const auto wahr = port.session().engine().position(uhr->now());
    EXPECT_NEAR(zahl(get("rightascension")), wahr.raHours, 1.0 / 3600 + 1e-6);
    EXPECT_NEAR(zahl(get("declination")), wahr.decDeg, 1.0 / 3600 + 1e-6);
    // The site as the connect read it: Hamburg, 350° west is 10° east.
    EXPECT_NEAR(zahl(get("sitelatitude")), 53.55, 1.0 / 60);
    EXPECT_NEAR(zahl(get("sitelongitude")), 10.0, 1.0 / 60);
    const AlpacaAntwort z = get("devicestate");
    // Only the presence of each name with a value is checked here, not the value.
    for (const char* name :
         {"Altitude", "AtHome", "AtPark", "Azimuth", "Declination", "RightAscension",
          "SiderealTime", "Slewing", "Tracking", "UTCDate", "TimeStamp"}) {
        EXPECT_NE(z.body.find("{\"Name\":\"" + std::string(name) + "\",\"Value\":"),
                  std::string::npos)
            << name << ": " << z.body;
    }
}

TEST_F(AlpacaTest, AxisRatesAndDirections) {
    verbinden();
    anmelden();
    const std::string raten = feld(get("axisrates", "Axis=0"), "Value");
    EXPECT_EQ(raten, feld(get("axisrates", "Axis=1"), "Value"));
    // Axis 2 is a valid axis without rates, so it gives an empty list and no error.
    EXPECT_EQ(feld(get("axisrates", "Axis=2"), "Value"), "[]");
    // Degrees per second. The first two are 2 and 32 times the sidereal rate of 360 degrees in
    // 86164.0905 s, about 0.0083561 and 0.1336984; the moves below send these rounded figures and
    // must still be matched to the right speed.
    double erwartet[] = {2 * 360 / 86164.0905, 32 * 360 / 86164.0905, 2.0, 8.0};
    for (double r : erwartet) {
        // jsonZahl gives the text to look for, and equal maximum and minimum mean a single fixed
        // speed, not a range.
        const std::string z = alpaca::jsonZahl(r);
        EXPECT_NE(raten.find("{\"Maximum\":" + z + ",\"Minimum\":" + z + "}"), std::string::npos)
            << raten;
    }
    // The rows build on each other and must keep their order. Row 1 starts east; row 2 turns west,
    // so it first halts east, then sets the speed, then starts; row 3 halts west, and row 4 finds
    // nothing left to halt.
    const struct {
        const char* parameter;
        std::vector<std::string> befehle;
    } faelle[] = {
        {"Axis=0&Rate=8", {":RS#", ":Me#"}},
        {"Axis=0&Rate=-0.0083561", {":Qe#", ":RG#", ":Mw#"}}, // a new direction: the old halted
        {"Axis=0&Rate=0", {":Qw#"}},
        {"Axis=0&Rate=0", {}}, // nothing running: nothing to halt
        {"Axis=1&Rate=2", {":RM#", ":Mn#"}},
        {"Axis=1&Rate=-0.13369838", {":Qn#", ":RC#", ":Ms#"}},
        {"Axis=1&Rate=0", {":Qs#"}},
    };
    neueBefehle();
    for (const auto& f : faelle) {
        EXPECT_EQ(fehler(put("moveaxis", f.parameter)), 0) << f.parameter;
        EXPECT_EQ(neueBefehle(), f.befehle) << f.parameter;
    }
    EXPECT_EQ(feld(get("slewing"), "Value"), "false");
    put("moveaxis", "Axis=0&Rate=2");
    EXPECT_EQ(feld(get("slewing"), "Value"), "true"); // a motion is a slew to ASCOM
    put("abortslew");
    EXPECT_EQ(feld(get("slewing"), "Value"), "false");
    neueBefehle();
    // A client that falls silent with a motion running is halted by the hub.
    put("moveaxis", "Axis=1&Rate=8");
    neueBefehle();
    // The client says nothing for 5.1 s of virtual time; pruefen is then the call in which the hub
    // notices and halts the motion.
    uhr->advance(5100ms);
    kreuz.pruefen();
    EXPECT_EQ(neueBefehle(), std::vector<std::string>{":Qn#"});
    // Connected=false ends only its own use, and halts what it set going.
    put("moveaxis", "Axis=1&Rate=8");
    neueBefehle();
    put("connected", "Connected=false");
    EXPECT_EQ(neueBefehle(), std::vector<std::string>{":Qn#"});
}

TEST_F(AlpacaTest, SlewAsyncFollowsTheBarAndAbortAndSync) {
    verbinden();
    anmelden();
    const AlpacaAntwort a = put("slewtocoordinatesasync", "RightAscension=3.5&Declination=80");
    EXPECT_EQ(fehler(a), 0) << a.body;
    const std::vector<std::string> befehle = neueBefehle();
    // Both target coordinates have to be with the telescope before the start command, so the order
    // matters as much as the count.
    ASSERT_EQ(befehle.size(), 3u);
    EXPECT_TRUE(befehle[0].starts_with(":Sr"));
    EXPECT_TRUE(befehle[1].starts_with(":Sd"));
    EXPECT_EQ(befehle[2], ":MS#");
    EXPECT_EQ(feld(get("slewing"), "Value"), "true"); // at once
    // A slew by coordinates also stores them as the client's target, which the later
    // slewtotargetasync relies on.
    EXPECT_EQ(zahl(get("targetrightascension")), 3.5);
    EXPECT_EQ(zahl(get("targetdeclination")), 80);
    int ticks = 0;
    // Each pass is one second and one panel tick. The limit of 60 ends the loop if the slew never
    // finishes, and needing more than one tick shows that the state follows the telescope's
    // motion.
    while (feld(get("slewing"), "Value") == "true" && ticks < 60) {
        uhr->advance(1s);
        takt();
        ++ticks;
    }
    EXPECT_LT(ticks, 60);
    EXPECT_GT(ticks, 1);
    EXPECT_NEAR(zahl(get("declination")), 80, 1.0 / 60);
    // Reads of the bar only while the goto ran.
    neueBefehle();
    // One tick after the slew has ended must no longer ask for the distance bar.
    takt();
    const std::vector<std::string> danach = neueBefehle();
    EXPECT_EQ(std::count(danach.begin(), danach.end(), ":D#"), 0);

    EXPECT_EQ(fehler(put("slewtotargetasync")), 0);
    neueBefehle();
    EXPECT_EQ(fehler(put("abortslew")), 0);
    // Aborting a goto stops everything with one command, unlike the halts of a single direction
    // after moveaxis.
    EXPECT_EQ(neueBefehle(), std::vector<std::string>{":Q#"});

    EXPECT_EQ(fehler(put("synctocoordinates", "RightAscension=3.6&Declination=80.1")), 0);
    const std::vector<std::string> sync = neueBefehle();
    ASSERT_EQ(sync.size(), 3u);
    EXPECT_EQ(sync[2], ":CM#");
    // Four deeds should have left a line each: two gotos, one abort and one sync.
    EXPECT_GE(std::count_if(meldungen.begin(), meldungen.end(),
                            [](const std::string& m) {
                                return m.find("Goto") != std::string::npos ||
                                       m.find("Sync") != std::string::npos ||
                                       m.find("Abbruch") != std::string::npos;
                            }),
              4);
}

TEST_F(AlpacaTest, TargetsBelongToEachClientAndMustBeSet) {
    verbinden();
    anmelden();
    EXPECT_EQ(fehler(put("slewtotargetasync")), 0x402);
    EXPECT_EQ(fehler(put("synctotarget")), 0x402);
    put("targetrightascension", "TargetRightAscension=1");
    EXPECT_EQ(fehler(put("slewtotargetasync")), 0x402); // the declination is still missing
    // Uses rufen because put always speaks as ClientID 7. Client 8 must not see the right
    // ascension that 7 has just set.
    ASSERT_EQ(fehler(rufen("PUT", "connected", "ClientID=8&Connected=true")), 0);
    EXPECT_EQ(fehler(rufen("GET", "targetrightascension", "ClientID=8")), 0x402);
}

// A stream of new ClientIDs is held to a bound: the one silent longest is forgotten (and its
// use of the telescope ended), the others stay.
TEST_F(AlpacaTest, NewClientIdsBeyondTheBoundForgetTheLongestSilent) {
    verbinden();
    anmelden(); // ClientID 7, the first and so the longest silent
    // Together with ClientID 7 these fill the bound exactly, so nobody is forgotten yet. The
    // millisecond between them gives each client its own last-heard time and makes clear who has
    // been silent longest.
    for (std::size_t i = 0; i < AlpacaGeraet::kHoechstKunden - 1; ++i) {
        uhr->advance(1ms);
        ASSERT_EQ(fehler(rufen("PUT", "connected",
                               "ClientID=" + std::to_string(100 + i) + "&Connected=true")),
                  0);
    }
    const auto vergessen = [&](const std::string& wer) {
        return std::count_if(meldungen.begin(), meldungen.end(), [&](const std::string& m) {
            return m.find(wer) != std::string::npos && m.find("vergessen") != std::string::npos;
        });
    };
    EXPECT_EQ(vergessen("Alpaca-Programm"), 0);
    uhr->advance(1ms);
    ASSERT_EQ(fehler(rufen("PUT", "connected", "ClientID=5000&Connected=true")), 0);
    // The space after the 7 keeps longer numbers that begin with 7 from being counted.
    EXPECT_EQ(vergessen("Alpaca-Programm 7 "), 1);
    EXPECT_EQ(feld(rufen("GET", "connected", "ClientID=100"), "Value"), "true");
    EXPECT_EQ(feld(rufen("GET", "connected", "ClientID=7"), "Value"), "false");
}

TEST_F(AlpacaTest, ARefusedGotoIsAnInvalidOperationWithThePanelsText) {
    verbinden();
    anmelden();
    // From latitude 53.55 north, declination -89 never rises above 90 - 142.55 = -52.55 degrees,
    // so the refusal does not depend on the time or the right ascension.
    const AlpacaAntwort unten = put("slewtocoordinatesasync", "RightAscension=1&Declination=-89");
    EXPECT_EQ(fehler(unten), 0x40B);
    // feld returns the raw JSON text, so the quotes belong to the wanted string.
    EXPECT_EQ(feld(unten, "ErrorMessage"), "\"Objekt steht unter dem Horizont\"");
    EXPECT_EQ(feld(get("slewing"), "Value"), "false");
}

// Settings go as the panel's menus send them; the panel reads them again after.
TEST_F(AlpacaTest, SiteAndDateGoAsThePanelSendsThem) {
    verbinden();
    anmelden();
    EXPECT_EQ(fehler(put("sitelatitude", "SiteLatitude=-33.93")), 0);
    // 33.93 degrees is 33 degrees 55.8 minutes, rounded to 56. The literal is split because a hex
    // escape takes every hex digit that follows, and "56" would be read as part of it.
    EXPECT_EQ(neueBefehle(), std::vector<std::string>{":St-33\xDF"
                                                      "56#"});
    EXPECT_EQ(fehler(put("sitelongitude", "SiteLongitude=18.42")), 0);
    // The telescope counts longitude westward from 0 to 360: 18.42 east is 341.58 west, or 341
    // degrees 35 minutes after rounding.
    EXPECT_EQ(neueBefehle(), std::vector<std::string>{":Sg341\xDF"
                                                      "35#"});
    takt(); // reads the site again
    // What comes back is the rounded value that was sent, not the one the client gave, hence whole
    // minutes in both wanted figures.
    EXPECT_NEAR(zahl(get("sitelatitude")), -(33 + 56 / 60.0), 1e-9);
    EXPECT_NEAR(zahl(get("sitelongitude")), 18 + 25 / 60.0, 1e-9);
    neueBefehle();
    EXPECT_EQ(fehler(put("utcdate", "UTCDate=2001-06-21T23:30:00Z")), 0);
    // The local clock is one hour ahead, so 23:30 UTC on 21 June becomes 00:30 on the 22nd and the
    // date must move along. The offset is sent as the hours to add to local time to get UTC,
    // therefore -01.
    EXPECT_EQ(neueBefehle(),
              (std::vector<std::string>{":SL 00:30:00#", ":SG -01#", ":SC 06/22/01#"}));
}

TEST_F(AlpacaTest, TheSetupPageShowsAndEscapes) {
    std::string seite = alpacaSetupSeite(kreuz, {"u", "o", 11111, false});
    EXPECT_NE(seite.find("nicht verbunden"), std::string::npos);
    EXPECT_NE(seite.find("11111"), std::string::npos);
    verbinden();
    rufen("PUT", "connected", "ClientID=9&Connected=true");
    // Built by hand because rufen fixes the peer address, and this case needs markup in it.
    AlpacaAnfrage a;
    a.methode = "PUT";
    a.pfad = "/api/v1/telescope/0/connected";
    a.body = "ClientID=10&Connected=true";
    a.peer = "<script>alert('x')</script>&";
    geraet.bearbeiten(a, [](AlpacaAntwort) {});
    const AlpacaAntwort html = get("/setup");
    EXPECT_EQ(html.contentType, "text/html; charset=utf-8");
    seite = html.body;
    EXPECT_EQ(seite.find("<script>"), std::string::npos);
    // Finding the escaped form proves the peer is listed at all; without it, the check for a
    // missing tag would pass on an empty page too.
    EXPECT_NE(seite.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;"),
              std::string::npos);
    EXPECT_NE(seite.find("Alpaca-Programm 9"), std::string::npos);
    EXPECT_NE(seite.find(">verbunden<"), std::string::npos);
    EXPECT_NE(seite.find("Polar"), std::string::npos);
    EXPECT_EQ(get("/setup/v1/telescope/0/setup").body, seite);
    // The last setting switches to the black night page; the page before was made with it off and
    // must not have that background.
    const std::string nacht = alpacaSetupSeite(kreuz, {"u", "o", 11111, true});
    EXPECT_NE(nacht.find("background:#000"), std::string::npos);
    EXPECT_EQ(seite.find("background:#000"), std::string::npos);
}

} // namespace
} // namespace vantiro
