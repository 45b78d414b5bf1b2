// Stellarium's door (--stellarium): the real panel inside this process, connected to vantiro-sim
// on a pseudo-terminal, serves Stellarium's telescope protocol on a loopback TCP port beside
// --share. Clients of the test's own get a position in J2000 from every tick and send gotos; bad
// input closes only its client, "trennen" closes them all, and the tick keeps its period with
// clients of both doors connected.

#include "FaultWatch.h"
#include "ShareSupport.h"

#include "astro/PNULIB.h"
#include "astro/TIMLIB.h"
#include "control/Antworttexte.h"
#include "control/Drehkreuz.h"
#include "link/StellariumNachricht.h"

#include <QTcpSocket>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>

namespace vantiro::e2e {
namespace {

// Vega, mean place of J2000 (Hipparcos).
constexpr long double kVegaRekt = 18 + 36 / 60.0L + 56.336L / 3600;
constexpr long double kVegaDekl = 38 + 47 / 60.0L + 1.28L / 3600;

std::int64_t jetztMikrosekunden() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

long double jahrhunderte() {
    return astro::JahrhunderteAusUnixMikrosekunden(jetztMikrosekunden());
}

// Angle between two directions, arcseconds.
long double abstand(const astro::RektDekl& a, const astro::RektDekl& b) {
    const astro::Vektor3 u = astro::POLTOCAR(1, a.Dekl, a.Rekt * 15);
    const astro::Vektor3 v = astro::POLTOCAR(1, b.Dekl, b.Rekt * 15);
    const long double d = std::sqrt((u.x - v.x) * (u.x - v.x) + (u.y - v.y) * (u.y - v.y) +
                                    (u.z - v.z) * (u.z - v.z));
    return 2 * std::asin(d / 2) / astro::kGradZuRad * 3600;
}

// A client of Stellarium's protocol: the positions it has read.
struct Sternkunde {
    std::unique_ptr<QTcpSocket> s;
    QByteArray rest;
    std::vector<astro::RektDekl> positionen;

    explicit Sternkunde(quint16 port) : s(client(port)) {}
    // Reads what has come; the number of positions so far.
    std::size_t lesen() {
        rest += s->readAll();
        while (rest.size() >= 24) {
            EXPECT_EQ(rest[0], 24);
            EXPECT_EQ(rest[2], 0);
            std::uint32_t ra = 0, dec = 0;
            for (int k = 3; k >= 0; --k) {
                ra = ra << 8 | static_cast<unsigned char>(rest[12 + k]);
                dec = dec << 8 | static_cast<unsigned char>(rest[16 + k]);
            }
            positionen.push_back({stellarium::rektStundenAus(ra),
                                  stellarium::deklGradAus(static_cast<std::int32_t>(dec))});
            rest.remove(0, 24);
        }
        return positionen.size();
    }
    bool warten(std::size_t anzahl, milliseconds limit = 5s) {
        return runEventsUntil([&] { return lesen() >= anzahl; }, limit);
    }
    void senden(const std::string& bytes) {
        s->write(bytes.data(), qint64(bytes.size()));
        s->flush();
    }
};

// The place of date of the hub's last tick.
std::optional<astro::RektDekl> tickOrt(qt::PanelApp& app) {
    const Lage& l = app.programm().kreuz().lage();
    const auto r = rektStundenAusAntwort(l.rekt);
    const auto d = deklGradAusAntwort(l.dekl);
    if (!r || !d) {
        return std::nullopt;
    }
    return astro::RektDekl{r->wert, d->wert};
}

// ":Sr HH:MM:SS#" and ":Sd sDD\xDFMM'SS#" as the simulator's log writes them, as numbers.
std::optional<long double> srWert(const std::string& c) {
    if (!c.starts_with(":Sr ")) {
        return std::nullopt;
    }
    const auto w = rektStundenAusAntwort(c.substr(4));
    return w ? std::optional<long double>(w->wert) : std::nullopt;
}
std::optional<long double> sdWert(const std::string& c) {
    if (!c.starts_with(":Sd ")) {
        return std::nullopt;
    }
    std::string t = c.substr(4);
    if (const auto x = t.find("\\xDF"); x != std::string::npos) {
        t.replace(x, 4, "\xDF");
    }
    const auto w = deklGradAusAntwort(t);
    return w ? std::optional<long double>(w->wert) : std::nullopt;
}

TEST(StellariumE2E, PositionsFromEveryTickAndAGotoToVega) {
    Shared run({"--slew-rate", "60", "--settle", "200"}, 300ms, true);
    run.ready();
    Sternkunde k(run.stellariumPort);
    ASSERT_EQ(k.s->state(), QAbstractSocket::ConnectedState);
    // The first within a tick of connecting (the last tick's at once).
    ASSERT_TRUE(k.warten(1, 1500ms));

    // One position for each poll, matching the tick's place within the reply's precision.
    const std::size_t polls0 = fullPolls(run.session.simLog()).size();
    const std::size_t pos0 = k.lesen();
    runEventsFor(2600ms);
    const std::size_t polls = fullPolls(run.session.simLog()).size() - polls0;
    const std::size_t pos = k.lesen() - pos0;
    EXPECT_GE(polls, 4u);
    EXPECT_LE(pos > polls ? pos - polls : polls - pos, 1u)
        << pos << " positions, " << polls << " polls";
    const auto hier = tickOrt(run.app);
    ASSERT_TRUE(hier);
    const astro::RektDekl datum = astro::J2000ZUDATUM(k.positionen.back(), jahrhunderte());
    // 1 s of right ascension, 1" of declination, a wire step.
    EXPECT_LE(std::fabs(std::remainder(datum.Rekt - hier->Rekt, 24.0L)) * 3600, 1.01L);
    EXPECT_LE(std::fabs(datum.Dekl - hier->Dekl) * 3600, 1.01L);

    // A goto of Vega: its place of date to the simulator, then its goto.
    const std::size_t from = run.session.simLog().size();
    k.senden(stellarium::gotoNachricht(jetztMikrosekunden(), kVegaRekt, kVegaDekl));
    ASSERT_TRUE(logged(run.session, ":MS#")) << shown(run.session.simLog());
    const auto log = run.session.simLog();
    std::optional<long double> sr, sd;
    bool danachGoto = false;
    for (std::size_t i = from; i < log.size(); ++i) {
        if (const auto v = srWert(log[i].command)) {
            sr = v;
        } else if (const auto w = sdWert(log[i].command)) {
            sd = w;
        } else if (log[i].command == ":MS#") {
            danachGoto = sr && sd;
        }
    }
    ASSERT_TRUE(danachGoto) << shown(log);
    const astro::RektDekl vega = astro::J2000ZUDATUM({kVegaRekt, kVegaDekl}, jahrhunderte());
    EXPECT_LE(std::fabs(*sr - vega.Rekt) * 3600, 1.01L) << double(*sr);
    EXPECT_LE(std::fabs(*sd - vega.Dekl) * 3600, 1.01L) << double(*sd);

    // The positions reach Vega (J2000), within the replies' precision.
    EXPECT_TRUE(runEventsUntil(
        [&] {
            k.lesen();
            return abstand(k.positionen.back(), {kVegaRekt, kVegaDekl}) < 20;
        },
        20s))
        << double(k.positionen.back().Rekt) << " " << double(k.positionen.back().Dekl);
    EXPECT_EQ(run.boxes.errors(), 0) << run.boxes.list();
}

TEST(StellariumE2E, BadInputClosesOnlyItsClientAndTrennenClosesAll) {
    Shared run({}, 300ms, true);
    run.ready();
    Sternkunde a(run.stellariumPort), b(run.stellariumPort);
    auto lx = client(run.sharePort);
    ASSERT_TRUE(a.warten(1) && b.warten(1));
    a.senden(std::string("\x02\x00\x00\x00", 4)); // LENGTH below its own head
    EXPECT_TRUE(closedByPeer(*a.s));
    // Noise of a sane length closes too; unknown types do not.
    Sternkunde c(run.stellariumPort);
    c.senden(std::string("\x08\x00\x05\x00\x00\x00\x00\x00", 8));
    const std::size_t n = b.lesen();
    ASSERT_TRUE(b.warten(n + 2));
    EXPECT_EQ(c.s->state(), QAbstractSocket::ConnectedState);
    c.senden(std::string(48, '\xFF'));
    EXPECT_TRUE(closedByPeer(*c.s));
    EXPECT_EQ(b.s->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(ask(*lx, ":GR#").size(), 9u);
    EXPECT_EQ(run.app.stellarium()->clientCount(), 1);

    run.p.trennen1.click();
    EXPECT_TRUE(closedByPeer(*b.s, 5s));
    EXPECT_TRUE(closedByPeer(*lx, 5s));
    runEventsFor(300ms);
    EXPECT_FALSE(run.app.stellarium()->isListening());
    Sternkunde spaet(run.stellariumPort);
    EXPECT_NE(spaet.s->state(), QAbstractSocket::ConnectedState);
}

TEST(StellariumE2E, TheTickKeepsItsPeriodAndThePushesCostTheTelescopeNothing) {
    Shared run({}, 300ms, true);
    run.ready();
    Sternkunde a(run.stellariumPort), b(run.stellariumPort);
    auto lx = client(run.sharePort);
    ASSERT_TRUE(a.warten(1) && b.warten(1));
    const std::size_t from = run.session.simLog().size();
    int fragen = 0;
    const auto ende = std::chrono::steady_clock::now() + 4s;
    while (std::chrono::steady_clock::now() < ende) {
        ASSERT_EQ(ask(*lx, ":GR#").size(), 9u);
        ++fragen;
        runEventsFor(200ms);
        a.lesen();
        b.lesen();
    }
    const auto log = run.session.simLog();
    const std::vector<SimCommand> fenster(log.begin() + long(from), log.end());
    const std::vector<std::size_t> polls = fullPolls(fenster);
    ASSERT_GE(polls.size(), 6u) << shown(fenster);
    // Polls come every 500 ms.
    const auto spanne = std::chrono::duration_cast<milliseconds>(fenster[polls.back()].time -
                                                                 fenster[polls.front()].time);
    const double schnitt = double(spanne.count()) / double(polls.size() - 1);
    EXPECT_GE(schnitt, 450);
    EXPECT_LE(schnitt, 600);
    // Nothing but the polls and the LX200 client's queries reached the telescope.
    EXPECT_EQ(fenster.size(), 8 * polls.size() + std::size_t(fragen)) << shown(fenster);
    EXPECT_GE(a.positionen.size() + 1, polls.size());
}

} // namespace
} // namespace vantiro::e2e
