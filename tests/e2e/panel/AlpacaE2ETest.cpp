// The ASCOM Alpaca door end to end: the real panel inside this process, connected to vantiro-sim
// on a pseudo-terminal and serving --alpaca on a loopback port, with a client of the test's own
// over HTTP and a discovery datagram.

#include "FaultWatch.h"
#include "ShareSupport.h"

#include "app/AlpacaKennung.h"
#include "control/Drehkreuz.h"
#include "qt/AlpacaTuer.h"
#include "tests/support/HttpKunde.h"
#include "text/Cp1252.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace vantiro::e2e {
namespace {

using testing::HttpKunde;

// Asks the panel's HTTP server for readings and motions and compares its answers with the commands
// the simulator logged. An Alpaca object holds one whole run: the simulator session, a free
// loopback port, the panel started on both, and a client whose get() and put() return the parsed
// JSON. The panel lives in the test's own process, so waits go through runEventsUntil or
// runEventsFor, which keep its events running. A test that moves the telescope first calls ready()
// and puts "connected"; where it counts commands, it notes the size of the log beforehand and
// counts from there.
constexpr int kNotImplemented = 0x400, kNotConnected = 0x407, kInvalidOperation = 0x40B;

// One complete run, built at the start of a test and torn down at its end. Members go in reverse
// order, so the client is closed first and the panel is gone before the session it uses.
struct Alpaca {
    Alpaca()
        : session(), port(freeLoopbackPort()), app(options(), session.dir().path().string()),
          boxes(app, 300ms), client(port) {}

    // Called from the constructor's initialiser list while the object is half built, so it may
    // read only session and port, which are ready by then.
    qt::ProgramOptions options() const {
        qt::ProgramOptions o;
        o.ports = {session.simPath()};
        o.connect = true;
        o.alpaca = "127.0.0.1:" + std::to_string(port);
        return o;
    }
    // Coordinates come from the panel's last tick, so a test waits here until the simulator has
    // seen polls. A failed ASSERT leaves only this function, not the test that called it.
    void ready() { ASSERT_TRUE(waitForPolls(session, 2)) << shown(session.simLog()); }

    // An Alpaca error also comes with status 200 and is told by ErrorNumber in the body. A missing
    // reply gives an empty object, in which ErrorNumber reads as 0 and a Value as false; the
    // EXPECT makes sure this cannot pass for a success.
    QJsonObject json(const std::optional<testing::HttpReply>& r) {
        EXPECT_TRUE(r);
        if (!r) {
            return {};
        }
        EXPECT_EQ(r->status, 200) << r->body;
        return QJsonDocument::fromJson(QByteArray::fromStdString(r->body)).object();
    }
    // The query is appended to two fixed parameters, so it must begin with "&". As second request
    // of a run, get("axisrates", "&Axis=0") asks for
    // axisrates?ClientID=7&ClientTransactionID=2&Axis=0.
    QJsonObject get(const std::string& member, const std::string& query = "") {
        client.get("/api/v1/telescope/0/" + member +
                   "?ClientID=7&ClientTransactionID=" + std::to_string(++transaction) + query);
        return json(client.reply());
    }
    // The parameters travel in the body here, again with a leading "&" in form. The transaction
    // number is shared with get(), so it rises by one with each request of either kind.
    QJsonObject put(const std::string& member, const std::string& form = "") {
        client.put("/api/v1/telescope/0/" + member,
                   "ClientID=7&ClientTransactionID=" + std::to_string(++transaction) + form);
        return json(client.reply(20s)); // it waits for the telescope's reply
    }
    bool slewing() { return get("slewing")["Value"].toBool(); }

    // C++ initialises members in this order, whatever the constructor's list says: session and
    // port must stand before app, whose options need them, and boxes after app.
    PanelSession session;
    quint16 port;
    qt::PanelApp app;
    BoxWatch boxes;
    HttpKunde client;
    int transaction = 0;
};

std::string number(double v) {
    // Seventeen significant digits restore any double. The longest such text, with sign and
    // exponent, has 24 characters and fits with its terminating zero.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v); // a listed rate back exactly as it came
    return text;
}

// The tick's replies as numbers: "HH:MM:SS#" or "HH:MM.T#"; "sDD\xdfMM:SS#" or "sDD\xdfMM#".
double hoursOf(const std::string& reply) {
    int h = 0, m = 0, s = 0, tenth = 0;
    // The count of numbers read tells the two forms apart. "05:30:15#" gives 3 and 5.50417 hours;
    // "05:30.5#" stops at the point with 2 and is read again below.
    if (std::sscanf(reply.c_str(), "%d:%d:%d#", &h, &m, &s) == 3) {
        return h + m / 60.0 + s / 3600.0;
    }
    std::sscanf(reply.c_str(), "%d:%d.%d#", &h, &m, &tenth);
    // The tenth belongs to the minutes: "05:30.5#" is 5 + 30.5 / 60 = 5.50833 hours.
    return h + (m + tenth / 10.0) / 60.0;
}
// The sign is taken from the first character and the numbers are read after it, because the
// integer 0 of "-00\xdf30#" could not carry a minus: d = 0 and m = 30 give 0.5, returned as -0.5.
// The reply must therefore begin with a sign.
double degreesOf(const std::string& reply) {
    int d = 0, m = 0, s = 0;
    const int n = std::sscanf(reply.c_str() + 1, "%d\xdf%d:%d#", &d, &m, &s);
    const double v = d + m / 60.0 + (n == 3 ? s / 3600.0 : 0);
    return reply[0] == '-' ? -v : v;
}

// Counts exact matches from index `from` on; a start at or beyond the end of the log gives 0.
std::size_t countOf(const std::vector<SimCommand>& log, const std::string& command,
                    std::size_t from = 0) {
    std::size_t n = 0;
    for (std::size_t i = from; i < log.size(); ++i) {
        n += log[i].command == command;
    }
    return n;
}

TEST(AlpacaE2E, DiscoveryFindsThePortAndManagementAnswers) {
    Alpaca run;
    const std::string wanted = "{\"AlpacaPort\":" + std::to_string(run.port) + "}";
    // Other Alpaca servers on this machine (a neighbouring test too) may answer as well.
    const auto answers = testing::alpacaSuchen(QHostAddress("127.255.255.255"), 32227, 5s, wanted);
    EXPECT_NE(std::find(answers.begin(), answers.end(), wanted), answers.end());

    // The management pages need neither a connected client nor a polled telescope, so this test
    // does without ready(). The client's transaction number, 5, must come back in the reply.
    run.client.get("/management/apiversions?ClientTransactionID=5");
    QJsonObject versions = run.json(run.client.reply());
    EXPECT_EQ(versions["Value"].toArray(), QJsonArray{1});
    EXPECT_EQ(versions["ClientTransactionID"].toInt(), 5);
    run.client.get("/management/v1/description");
    EXPECT_FALSE(
        run.json(run.client.reply())["Value"].toObject()["ServerName"].toString().isEmpty());
    run.client.get("/management/v1/configureddevices");
    const QJsonArray devices = run.json(run.client.reply())["Value"].toArray();
    // Ends the test on a wrong count, since devices[0] is read below.
    ASSERT_EQ(devices.size(), 1);
    std::string kept = run.session.dir().read(kAlpacaKennungDatei);
    kept.pop_back(); // its line end
    EXPECT_EQ(devices[0].toObject()["UniqueID"].toString().toStdString(), kept);
    EXPECT_EQ(devices[0].toObject()["DeviceType"].toString(), "Telescope");
    run.client.get("/setup");
    auto page = run.client.reply();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->headers["content-type"], "text/html; charset=utf-8");
    EXPECT_NE(page->body.find(std::to_string(run.port)), std::string::npos);
}

TEST(AlpacaE2E, AClientReadsSlewsAbortsAndSyncs) {
    Alpaca run;
    run.ready();
    // The panel's own serial link is up by now, but a client has a connected state of its own:
    // until it puts Connected=true, its reads are refused.
    EXPECT_EQ(run.get("rightascension")["ErrorNumber"].toInt(), kNotConnected);
    EXPECT_EQ(run.put("connected", "&Connected=true")["ErrorNumber"].toInt(), 0);
    EXPECT_TRUE(run.get("connected")["Value"].toBool());

    // The reads are the simulator's replies of the panel's last tick, within their precision.
    const Lage& lage = run.app.programm().kreuz().lage();
    const double ra = run.get("rightascension")["Value"].toDouble();
    const double dec = run.get("declination")["Value"].toDouble();
    // The same tolerance is 1.5 seconds of time for the hours and 1.5 arc seconds for the degrees,
    // which leaves room for one step in the last digit of a reply with seconds.
    EXPECT_NEAR(ra, hoursOf(lage.rekt), 1.5 / 3600) << lage.rekt;
    EXPECT_NEAR(dec, degreesOf(lage.dekl), 1.5 / 3600) << lage.dekl;

    // A goto to a target above the horizon at any hour (circumpolar from 36.5° on at the site's
    // 53.5° N).
    std::size_t from = run.session.simLog().size();
    QJsonObject slew =
        run.put("slewtocoordinatesasync", "&RightAscension=" + number(ra) + "&Declination=40");
    EXPECT_EQ(slew["ErrorNumber"].toInt(), 0) << slew["ErrorMessage"].toString().toStdString();
    // The put returns when the goto has been accepted, not when the telescope has arrived, so the
    // slew must still show as running.
    EXPECT_TRUE(run.slewing());
    ASSERT_TRUE(logged(run.session, ":MS#"));
    ASSERT_TRUE(runEventsUntil([&] { return !run.slewing(); }, 60s));
    // The declination is known only from the panel's ticks and may lag behind the end of the slew,
    // hence a further wait until it is within one arc minute of 40°.
    EXPECT_TRUE(runEventsUntil(
        [&] { return std::abs(run.get("declination")["Value"].toDouble() - 40) < 1.0 / 60; }, 5s))
        << run.get("declination")["Value"].toDouble();
    EXPECT_EQ(countOf(run.session.simLog(), ":MS#", from), 1u);

    // Another, ended at once.
    from = run.session.simLog().size();
    slew = run.put("slewtocoordinatesasync", "&RightAscension=" + number(ra) + "&Declination=60");
    EXPECT_EQ(slew["ErrorNumber"].toInt(), 0);
    EXPECT_EQ(run.put("abortslew")["ErrorNumber"].toInt(), 0);
    // Exactly one stop, counted from before the second goto.
    EXPECT_EQ(countOf(run.session.simLog(), ":Q#", from), 1u) << shown(run.session.simLog());
    EXPECT_TRUE(runEventsUntil([&] { return !run.slewing(); }, 5s));
    // Read only after slewing has turned false. The way leads from about 40° to 60°, so a value
    // below 59.5 shows that the target was not reached.
    const double stopped = run.get("declination")["Value"].toDouble();
    EXPECT_LT(stopped, 59.5); // stopped on its way

    // A sync takes the coordinates as where the telescope points.
    from = run.session.simLog().size();
    const QJsonObject sync =
        run.put("synctocoordinates", "&RightAscension=" + number(ra) + "&Declination=45");
    EXPECT_EQ(sync["ErrorNumber"].toInt(), 0) << sync["ErrorMessage"].toString().toStdString();
    EXPECT_EQ(countOf(run.session.simLog(), ":CM#", from), 1u);
    // The new position shows with a later tick, so it is waited for and not read once.
    EXPECT_TRUE(runEventsUntil(
        [&] { return std::abs(run.get("declination")["Value"].toDouble() - 45) < 1.0 / 60; }, 5s));
    EXPECT_EQ(run.boxes.errors(), 0) << run.boxes.list();
}

TEST(AlpacaE2E, AnAxisMovesAndStopsAndASilentClientIsHalted) {
    Alpaca run;
    run.ready();
    ASSERT_EQ(run.put("connected", "&Connected=true")["ErrorNumber"].toInt(), 0);
    const QJsonArray rates = run.get("axisrates", "&Axis=0")["Value"].toArray();
    ASSERT_EQ(rates.size(), 4);
    // Taken from the panel's own list, because a rate that is not listed is refused, as 0.123 is
    // below.
    const double rate = rates[1].toObject()["Maximum"].toDouble();

    std::size_t from = run.session.simLog().size();
    EXPECT_EQ(run.put("moveaxis", "&Axis=0&Rate=" + number(rate))["ErrorNumber"].toInt(), 0);
    const auto log = run.session.simLog();
    // The sum of both directions must be one, so the test does not lay down whether a positive
    // rate means east or west.
    EXPECT_EQ(countOf(log, ":Me#", from) + countOf(log, ":Mw#", from), 1u) << shown(log);
    EXPECT_EQ(run.put("moveaxis", "&Axis=0&Rate=0")["ErrorNumber"].toInt(), 0);
    const auto halted = run.session.simLog();
    // Rate 0 is the stop. The count starts at the same `from` as the move, so a stop sent twice,
    // or one to each side, would fail.
    EXPECT_EQ(countOf(halted, ":Qe#", from) + countOf(halted, ":Qw#", from), 1u) << shown(halted);
    EXPECT_EQ(run.put("moveaxis", "&Axis=0&Rate=0.123")["ErrorNumber"].toInt(), 0x401);

    // Axis 1 set going, then not a word: the hub's rule for silent clients halts it.
    from = run.session.simLog().size();
    // Taken before the put, so the time measured includes the request itself. It must be the
    // system clock, since it is subtracted from the log's times. No get or put may follow before
    // the halt, or the client would no longer be silent.
    const auto sent = std::chrono::system_clock::now();
    EXPECT_EQ(run.put("moveaxis", "&Axis=1&Rate=" + number(-rate))["ErrorNumber"].toInt(), 0);
    std::optional<milliseconds> after;
    // The result of the wait is not needed: on a time-out `after` stays empty, and the ASSERT
    // below reports that with the log.
    run.session.waitForLog(
        [&](const std::vector<SimCommand>& l) {
            for (std::size_t i = from; i < l.size(); ++i) {
                if (l[i].command == ":Qn#" || l[i].command == ":Qs#") {
                    after = std::chrono::duration_cast<milliseconds>(l[i].time - sent);
                }
            }
            return after.has_value();
        },
        10s);
    ASSERT_TRUE(after) << shown(run.session.simLog());
    // The halt has to fall between 4.9 and 6 seconds after `sent`, so one that comes too early
    // fails as well as one that is late.
    EXPECT_GE(after->count(), 4900);
    EXPECT_LE(after->count(), 6000);
}

TEST(AlpacaE2E, RefusalsComeBackAsAlpacaErrors) {
    Alpaca run;
    run.ready();
    ASSERT_EQ(run.put("connected", "&Connected=true")["ErrorNumber"].toInt(), 0);
    // Never above the horizon at 53.5° N: the telescope refuses the goto.
    const QJsonObject refused =
        run.put("slewtocoordinatesasync", "&RightAscension=3&Declination=-80");
    // At 53.5° N a declination of -80° climbs to 90 - 53.5 - 80 = -43.5° at best, so the refusal
    // does not depend on the hour of the run.
    EXPECT_EQ(refused["ErrorNumber"].toInt(), kInvalidOperation);
    EXPECT_NE(refused["ErrorMessage"].toString().indexOf("Horizont"), -1)
        << refused["ErrorMessage"].toString().toStdString();
    EXPECT_FALSE(run.slewing());
    // The refusal of park and the answer of canpark have to agree.
    EXPECT_EQ(run.put("park")["ErrorNumber"].toInt(), kNotImplemented);
    EXPECT_FALSE(run.get("canpark")["Value"].toBool());
}

// The panel's own polling, the same with and without a client that reads 20 times a second.
TEST(AlpacaE2E, ReadsCostTheTelescopeNothing) {
    Alpaca run;
    run.ready();
    ASSERT_EQ(run.put("connected", "&Connected=true")["ErrorNumber"].toInt(), 0);
    // Lets three seconds pass, with or without reads, and returns how many commands the simulator
    // logged in them and how many of these were ":GR#".
    const auto window = [&](bool reading) {
        const std::string members[] = {"rightascension", "declination", "altitude", "azimuth",
                                       "siderealtime",   "slewing",     "tracking", "utcdate"};
        const std::size_t from = run.session.simLog().size();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 60; ++i) { // 3 s, a read every 50 ms
            if (reading) {
                EXPECT_EQ(run.get(members[i % 8])["ErrorNumber"].toInt(), 0) << members[i % 8];
            }
            // Deadlines count from the start of the window, not from the last read: after a read
            // of 20 ms the wait is 30 ms, after one of more than 50 ms it is 0. Both windows so
            // keep their three seconds.
            const auto next = start + (i + 1) * 50ms;
            runEventsFor(std::max(0ms, std::chrono::duration_cast<milliseconds>(
                                           next - std::chrono::steady_clock::now())));
        }
        const auto log = run.session.simLog();
        return std::pair{log.size() - from, countOf(log, ":GR#", from)};
    };
    const auto without = window(false);
    const auto with = window(true);
    // A window can begin anywhere in the polling rhythm, so one may hold a tick more than the
    // other.
    EXPECT_NEAR(double(with.second), double(without.second), 1.0);
    EXPECT_NEAR(double(with.first), double(without.first), 9.0); // one tick's queries
}

// Headless Chromium, as a user's browser opens the page: its text (the DOM as Chromium built it)
// and a picture for review (build/tests/e2e/panel/screens/alpaca-setup.png).
TEST(AlpacaE2E, TheSetupPageShowsInABrowser) {
    // Looked up before the run is built, so a skipped test starts neither simulator nor panel.
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty()) {
        GTEST_SKIP() << "no chromium (scripts/install-deps.sh installs it)";
    }
    Alpaca run;
    run.ready();
    ASSERT_EQ(run.put("connected", "&Connected=true")["ErrorNumber"].toInt(), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(run.port) + "/setup";
    const auto browse = [&](const QString& what) {
        QStringList args = {
            "--headless",
            "--disable-gpu",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--window-size=900,700",
            QString::fromStdString("--user-data-dir=" + run.session.dir().file("chromium")),
            what,
            QString::fromStdString(url)};
        if (::geteuid() == 0) {
            args.prepend("--no-sandbox"); // Chromium's sandbox refuses root
        }
        // Lives as long as the call: should Chromium still run after 60 s, the destructor of
        // QProcess kills it before the next call uses the same profile directory.
        QProcess p;
        p.start(chromium, args);
        // The panel serves the page meanwhile: the loop runs while Chromium works.
        EXPECT_TRUE(runEventsUntil([&] { return p.state() == QProcess::NotRunning; }, 60s));
        return p.readAllStandardOutput().toStdString();
    };
    const std::string dom = browse("--dump-dom");
    for (const char* shown : {"Alpaca", "verbunden", "Rektaszension", "Deklination"}) {
        EXPECT_NE(dom.find(shown), std::string::npos) << shown << "\n" << dom;
    }
    EXPECT_NE(dom.find(std::to_string(run.port)), std::string::npos) << dom;
    // The page lists the client by its address and local port, so run.client must still hold its
    // connection here; a closed socket has no local port.
    EXPECT_NE(dom.find("127.0.0.1:" + std::to_string(run.client.socket().localPort())),
              std::string::npos)
        << dom; // the connected program
    const std::string picture = std::string(VANTIRO_SCREENS_DIR) + "/alpaca-setup.png";
    std::filesystem::create_directories(VANTIRO_SCREENS_DIR);
    // A picture left by an earlier run would pass the check below even if Chromium wrote none.
    std::filesystem::remove(picture);
    browse(QString::fromStdString("--screenshot=" + picture));
    std::ifstream png(picture, std::ios::binary);
    // A PNG file has the letters "PNG" in its second to fourth byte. If the file is missing, the
    // zeros stay and the comparison fails.
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG") << picture;
}

// Beyond this machine: the warning of --share names --alpaca; an address that is not this
// machine's ends the start with the reason.
TEST(AlpacaE2E, AnAddressBeyondThisMachineIsWarnedOf) {
    // No session here: without a serial port and without connect, the start has only the address
    // to fail on.
    testing::TempDir dir;
    qt::ProgramOptions o;
    o.alpaca = "192.0.2.1:" + std::to_string(freeLoopbackPort()); // TEST-NET: no one's address
    o.logFile = (dir.path() / "protokoll.log").string();
    try {
        qt::PanelApp app(o, dir.path().string());
        ADD_FAILURE() << "listens on " << o.alpaca;
    } catch (const std::runtime_error& e) {
        // The message is in code page 1252, so the expected text is converted before the
        // comparison.
        EXPECT_EQ(e.what(), text::cp("--alpaca " + o.alpaca + ": keine Adresse dieses Rechners"));
    }
    // Read after the try block, when the panel is gone. The warning must be in the log although
    // the start failed.
    std::ifstream in(o.logFile);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("--alpaca " + o.alpaca), std::string::npos) << log;
    EXPECT_NE(log.find("jeder in diesem Netz kann es bewegen"), std::string::npos) << log;
}

} // namespace
} // namespace vantiro::e2e
