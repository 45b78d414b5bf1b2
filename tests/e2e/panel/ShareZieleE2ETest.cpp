// Whose target the telescope holds, through the real panel and its share server against the
// simulator: "Synchron." syncs on the panel's target whatever a client set meanwhile, and a
// client's goto goes to its own target when another client's came between.
#include "FaultWatch.h"
#include "ShareSupport.h"

#include "app/VANTIRODEF.h"
#include "apps/panel/PanelApp.h"
#include "panel/MainUnit.h"

#include <QTcpSocket>
#include <algorithm>
#include <gtest/gtest.h>

namespace vantiro::e2e {
namespace {

// Where `command` first came at or after `from`; the log's size when it did not.
std::size_t ab(const std::vector<SimCommand>& log, const std::string& command, std::size_t from) {
    const auto it = std::find_if(log.begin() + long(std::min(from, log.size())), log.end(),
                                 [&](const SimCommand& c) { return c.command == command; });
    return std::size_t(it - log.begin());
}

TEST(ShareE2E, ThePanelsSyncIsOnThePanelsTarget) {
    Shared run;
    run.ready();
    V().MessierNummer = 31;
    V().TeleskopAuftraege.setzen(Auftrag::MessierWaehlen); // as the Messier dialog leaves it
    ASSERT_TRUE(logged(run.session, ":LM 031#"));
    ASSERT_TRUE(runEventsUntil([&] {
        return run.p.ObjektNameLabel.text().find("M31") != std::string::npos;
    })) << run.p.ObjektNameLabel.text();
    auto s = client(run.sharePort);
    EXPECT_EQ(ask(*s, ":Sr 02:00:00#", 0), "1");
    EXPECT_EQ(ask(*s, ":Sd +10*00:00#", 0), "1");
    const std::size_t from = run.session.simLog().size();
    run.p.SyncButton.click();
    ASSERT_TRUE(logged(run.session, ":CM#"));
    const auto log = run.session.simLog();
    const std::size_t again = ab(log, ":LM 031#", from);
    const std::size_t sync = ab(log, ":CM#", from);
    EXPECT_LT(again, sync) << shown(log);
    // The telescope now believes it points at M31 (of date: 00h 4x', +41 degrees).
    EXPECT_TRUE(runEventsUntil([&] { return run.p.RektLabel.text().starts_with("00h 4"); }))
        << run.p.RektLabel.text();
}

// A's right ascension, then B's whole target and goto (held, then let through), then A's
// declination and goto: A's right ascension goes again before A's goto.
TEST(ShareE2E, AClientsGotoGoesToItsOwnTargetWhenAnotherCameBetween) {
    Shared run;
    run.ready();
    auto a = client(run.sharePort);
    auto b = client(run.sharePort);
    EXPECT_EQ(ask(*a, ":Sr 03:00:00#", 0), "1");
    const std::size_t from = run.session.simLog().size();
    b->write(":Sr 05:00:00#:Sd +30*00:00#:MS#"); // held until A's hold runs out
    ASSERT_TRUE(runEventsUntil(
        [&] { return ab(run.session.simLog(), ":MS#", from) < run.session.simLog().size(); }, 10s))
        << shown(run.session.simLog());
    EXPECT_EQ(ask(*a, ":Sd +20*00:00#", 0), "1");
    const std::size_t mitte = run.session.simLog().size();
    ask(*a, ":MS#", 0);
    ASSERT_TRUE(logged(run.session, ":MS#"));
    EXPECT_TRUE(runEventsUntil(
        [&] { return ab(run.session.simLog(), ":MS#", mitte) < run.session.simLog().size(); }));
    const auto log = run.session.simLog();
    const std::size_t again = ab(log, ":Sr 03:00:00#", mitte);
    const std::size_t go = ab(log, ":MS#", mitte);
    EXPECT_LT(again, go) << shown(log);
    // The telescope's target is A's.
    EXPECT_EQ(ask(*a, ":Gr#"), "03:00:00#");
    EXPECT_EQ(ask(*a, ":Gd#"), "+20\xdf"
                               "00:00#");
}

} // namespace
} // namespace vantiro::e2e
