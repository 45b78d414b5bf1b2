// Stellarium's door against the simulated telescope in virtual time: positions from the panel's
// own tick in J2000, gotos through the hub in the equinox of date, and input that ends its client.
#include "tests/unit/control/LinkFixture.h"

#include "app/Zahltexte.h"
#include "astro/PNULIB.h"
#include "astro/TIMLIB.h"
#include "control/Antworttexte.h"
#include "control/Drehkreuz.h"
#include "control/StellariumTuer.h"
#include "link/StellariumNachricht.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vantiro {
namespace {

using namespace std::chrono_literals;

// The simulator's clock: 2001-06-21 12:05:09 UTC.
constexpr std::int64_t kJetzt = 993125109LL * 1000000;

struct StellariumTuerTest : SimFixture {
    Drehkreuz& kreuz = programm->kreuz();
    std::map<int, std::string> erhalten;
    std::vector<std::string> meldungen;
    StellariumTuer tuer{kreuz, [this](int k, std::string_view b) { erhalten[k] += b; },
                        [] { return kJetzt; }};

    StellariumTuerTest() {
        kreuz.setMelden([this](std::string_view z) { meldungen.emplace_back(z); });
    }
    void verbinden() {
        p->aufbauen1.click();
        ASSERT_TRUE(V().TeleskopVerbunden);
        neueBefehle();
    }
    int alleAusfuehren() {
        int n = 0;
        while (kreuz.ausfuehren()) {
            ++n;
        }
        return n;
    }
    long meldungenMit(std::string_view text) const {
        return std::count_if(meldungen.begin(), meldungen.end(), [&](const std::string& m) {
            return m.find(text) != std::string::npos;
        });
    }
    // Where the telescope points now, of date, from a fresh tick.
    astro::RektDekl teleskop() {
        takt();
        return {rektStundenAusAntwort(kreuz.lage().rekt)->wert,
                deklGradAusAntwort(kreuz.lage().dekl)->wert};
    }
};

// The position messages of a client's bytes: (RA hours, Dec degrees) of each.
std::vector<astro::RektDekl> positionen(const std::string& b) {
    std::vector<astro::RektDekl> out;
    for (std::size_t i = 0; i + stellarium::kPositionLaenge <= b.size();
         i += stellarium::kPositionLaenge) {
        EXPECT_EQ(b[i], 24);
        std::uint32_t ra = 0, dec = 0;
        for (int k = 3; k >= 0; --k) {
            ra = ra << 8 | static_cast<unsigned char>(b[i + 12 + std::size_t(k)]);
            dec = dec << 8 | static_cast<unsigned char>(b[i + 16 + std::size_t(k)]);
        }
        out.push_back({stellarium::rektStundenAus(ra),
                       stellarium::deklGradAus(static_cast<std::int32_t>(dec))});
    }
    return out;
}

TEST_F(StellariumTuerTest, JederTaktGibtAllenKundenEinePositionInJ2000OhneEigenenAustausch) {
    verbinden();
    const int a = tuer.kundeNeu("127.0.0.1:50001");
    const int b = tuer.kundeNeu("127.0.0.1:50002");
    tuer.begruessen(a); // no tick since the connect: nothing to give yet
    EXPECT_TRUE(erhalten[a].empty());
    takt();
    // The tick's own queries and nothing else.
    EXPECT_EQ(neueBefehle(), (std::vector<std::string>{":GT#", ":GR#", ":GD#", ":GZ#", ":GA#",
                                                       ":GC#", ":GL#", ":GS#"}));
    const auto datum = astro::RektDekl{rektStundenAusAntwort(kreuz.lage().rekt)->wert,
                                       deklGradAusAntwort(kreuz.lage().dekl)->wert};
    const astro::RektDekl j2000 =
        astro::DATUMZUJ2000(datum, astro::JahrhunderteAusUnixMikrosekunden(kJetzt));
    for (int k : {a, b}) {
        const auto pos = positionen(erhalten[k]);
        ASSERT_EQ(pos.size(), 1u);
        EXPECT_NEAR(double(pos[0].Rekt), double(j2000.Rekt), 1e-7);
        EXPECT_NEAR(double(pos[0].Dekl), double(j2000.Dekl), 1e-7);
        // The TIME is the door's clock.
        std::int64_t zeit = 0;
        for (int i = 7; i >= 0; --i) {
            zeit = zeit << 8 | static_cast<unsigned char>(erhalten[k][4 + std::size_t(i)]);
        }
        EXPECT_EQ(zeit, kJetzt);
    }
    // A newcomer gets the last tick's position at once.
    const int c = tuer.kundeNeu("127.0.0.1:50003");
    tuer.begruessen(c);
    EXPECT_EQ(erhalten[c], erhalten[a]);
    takt();
    EXPECT_EQ(positionen(erhalten[a]).size(), 2u);
    EXPECT_EQ(positionen(erhalten[c]).size(), 2u);
}

TEST_F(StellariumTuerTest, EinGotoWirdZielUndGotoDesDatumsDurchDasDrehkreuz) {
    verbinden();
    const int k = tuer.kundeNeu("127.0.0.1:50001");
    // Where the telescope points: above the horizon at any hour of the simulator.
    const astro::RektDekl hier = teleskop();
    const long double T = astro::JahrhunderteAusUnixMikrosekunden(kJetzt);
    // Whole seconds, as the telescope takes them.
    const astro::RektDekl ziel = {std::fmod(hier.Rekt + 0.5L, 24.0L), hier.Dekl - 5 - 0.4L / 3600};
    const astro::RektDekl j2000 = astro::DATUMZUJ2000(ziel, T);
    neueBefehle();
    std::string grund;
    ASSERT_TRUE(tuer.empfangen(k, stellarium::gotoNachricht(0, j2000.Rekt, j2000.Dekl), grund));
    EXPECT_EQ(alleAusfuehren(), 3);
    // The target of date in the telescope's form, then the goto.
    const long double dekl = std::nearbyint(ziel.Dekl * 3600) / 3600;
    EXPECT_EQ(neueBefehle(), (std::vector<std::string>{rektBefehl(ziel.Rekt).substr(1),
                                                       deklBefehl(dekl).substr(1), ":MS#"}));
    EXPECT_EQ(meldungenMit("Goto nach"), 1);
    EXPECT_EQ(meldungenMit("abgelehnt"), 0);
}

TEST_F(StellariumTuerTest, EinAbgelehntesGotoWirdMitDerMeldungDesTeleskopsProtokolliert) {
    verbinden();
    const int k = tuer.kundeNeu("127.0.0.1:50001");
    const astro::RektDekl hier = teleskop();
    // The opposite of where it points lies below the horizon.
    const astro::RektDekl gegenueber = {std::fmod(hier.Rekt + 12, 24.0L), -hier.Dekl};
    const astro::RektDekl j2000 =
        astro::DATUMZUJ2000(gegenueber, astro::JahrhunderteAusUnixMikrosekunden(kJetzt));
    std::string grund;
    ASSERT_TRUE(tuer.empfangen(k, stellarium::gotoNachricht(0, j2000.Rekt, j2000.Dekl), grund));
    alleAusfuehren();
    ASSERT_EQ(meldungenMit("Goto abgelehnt (1)"), 1) << (meldungen.empty() ? "" : meldungen.back());
    // Its positions go on.
    const std::size_t vorher = positionen(erhalten[k]).size();
    takt();
    EXPECT_EQ(positionen(erhalten[k]).size(), vorher + 1);
}

TEST_F(StellariumTuerTest, SchlechteEingabeBeendetNurIhrenKunden) {
    verbinden();
    const int a = tuer.kundeNeu("127.0.0.1:50001");
    const int b = tuer.kundeNeu("127.0.0.1:50002");
    std::string grund;
    EXPECT_FALSE(tuer.empfangen(a, std::string("\x02\x00\x00\x00", 4), grund));
    EXPECT_NE(grund.find("Länge 2"), std::string::npos) << grund;
    tuer.kundeWeg(a, "wurde getrennt");
    EXPECT_FALSE(tuer.kundeDa(a));
    EXPECT_FALSE(kreuz.kundeDa(a));
    EXPECT_TRUE(tuer.kundeDa(b));
    takt();
    EXPECT_TRUE(erhalten[a].empty());
    EXPECT_EQ(positionen(erhalten[b]).size(), 1u);
    // Unknown types of a sane length are passed over; the client stays.
    std::string unbekannt(8, '\0');
    unbekannt[0] = 8;
    unbekannt[2] = 5;
    EXPECT_TRUE(tuer.empfangen(b, unbekannt, grund));
    EXPECT_EQ(alleAusfuehren(), 0);
}

TEST_F(StellariumTuerTest, ZuVieleGotosAufEinmalWerdenVerworfenStattHalbGeschickt) {
    verbinden();
    const int k = tuer.kundeNeu("127.0.0.1:50001");
    const astro::RektDekl hier = teleskop();
    std::string viele;
    for (int i = 0; i < 10; ++i) {
        viele += stellarium::gotoNachricht(0, hier.Rekt, hier.Dekl);
    }
    std::string grund;
    ASSERT_TRUE(tuer.empfangen(k, viele, grund));
    // Five whole gotos fit the hub's queue of a client; the rest are dropped whole.
    EXPECT_EQ(kreuz.wartend(k), 15u);
    EXPECT_EQ(meldungenMit("Goto verworfen"), 5);
    neueBefehle();
    alleAusfuehren();
    const auto befehle = neueBefehle();
    ASSERT_EQ(befehle.size(), 15u);
    EXPECT_EQ(befehle.back(), ":MS#");
}

} // namespace
} // namespace vantiro
