// The check every handler test ends with (tests/support/Austauschmitschrift.h): it must tell a
// reply read by its command's shape from one cut short, read past or not read at all.
#include "tests/support/Austauschmitschrift.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

using testing::formFehler;
using testing::Mitschrift;

Mitschrift m(std::string befehl, std::string gelesen, int lesungen, bool zeitUeber = false) {
    Mitschrift x;
    x.befehl = std::move(befehl);
    x.gelesen = std::move(gelesen);
    x.lesungen = lesungen;
    x.zeitUeber = zeitUeber;
    return x;
}

TEST(Austauschmitschrift, TellsEachReplyReadByItsShapeFromOneThatIsNot) {
    const struct {
        const char* was;
        std::vector<Mitschrift> mitschrift;
        std::size_t fehler;
    } faelle[] = {
        {"queries and a set command", {m("#:GR#", "05:34:12#", 9), m("#:Sr 12:00:00#", "1", 1)}, 0},
        {"a goto refused, read whole", {m("#:MS#", "1Object below    horizon.        #", 34)}, 0},
        {"a goto refused, only its digit read (the message left on the line)",
         {m("#:MS#", "1", 1)},
         1},
        {"a set command whose reply is never read", {m("#:SM HAM#", "", 0)}, 1},
        {"read past the reply", {m("#:GT#", "60.1#0", 6)}, 1},
        {"a read after a command without reply", {m("#:Mn#", "", 1, true)}, 1},
        {"commands without reply, then a query", {m("#:Mn#", "", 0), m("#:GT#", "60.1#", 5)}, 0},
        {"the date's three commands, their replies read after the last",
         {m("#:SL 12:00:00#", "", 0), m("#:SG -01#", "", 0),
          m("#:SC 06/21/01#", "111Updating#   #", 16)},
         0},
        {"the date's replies read as two texts (the second text left)",
         {m("#:SL 12:00:00#", "", 0), m("#:SG -01#", "", 0),
          m("#:SC 06/21/01#", "111Updating#", 12)},
         1},
        {"a reply cut short by a time-out says nothing of the shape",
         {m("#:GR#", "05:3", 5, true)},
         0},
        {"a command the table does not know", {m("#:XY#", "1#", 2)}, 1},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(formFehler(f.mitschrift).size(), f.fehler) << f.was;
    }
}

TEST(Austauschmitschrift, APurgeEndsWhatACommandsReplyMayBe) {
    // The "1" of a set command never read, its stale byte purged before the next query: the set
    // command was not read by its shape, whatever the query read.
    Mitschrift name = m("#:SM HAM#", "", 0);
    name.geleert = true;
    EXPECT_EQ(formFehler({name, m("#:GM#", "HAM#", 4)}).size(), 1U);
}

} // namespace
} // namespace vantiro
