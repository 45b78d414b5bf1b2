#include "link/Austausch.h"

#include "link/Kommunikation.h"
#include "link/ScriptedPort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantiro {
namespace {

// The exchange reads each reply by its command's shape and tells the port how long a text reply
// will be where its form and the telescope's precision fix it.
TEST(Austausch, ReadsByTheShapeAndAnnouncesTheLengthThePrecisionGives) {
    ScriptedPort port;
    port.open("COM1");
    port.respond("\x06", "P");
    port.respond("#:GR#", "05:34.2#"); // low precision, as a telescope may start
    port.respond("#:GD#", "+22\xDF"
                          "00#");
    port.respond("#:MS#", "1Object below    horizon.        #");
    port.respond("#:XY#", "?#");
    const struct {
        const char* befehl;
        std::string antwort;
        std::vector<std::size_t> angesagt; // the lengths told to the port
        const char* danach = nullptr;      // the ":GR#" reply from here on
    } schritte[] = {
        {"\x06", "P", {1}},
        {"#:GD#",
         "+22\xDF"
         "00#",
         {0}}, // the precision is not known yet
        {"#:GR#", "05:34.2#", {0}},
        {"#:GD#",
         "+22\xDF"
         "00#",
         {7}},
        {"#:U#", "", {}, "05:34:12#"}, // no reply; the precision toggles
        {"#:GR#", "05:34:12#", {9}},
        {"#:GT#", "", {5}}, // no reply came: what came is given
        {"#:MS#", "1Object below    horizon.        #", {1, 33}},
        {"#:Mn#", "", {}},
        {"#:XY#", "?#", {0}}, // not in the table: a text up to "#"
        {"\x06", "P", {1}},   // a new connect forgets the precision
        {"#:GR#", "05:34:12#", {0}},
    };
    for (const auto& s : schritte) {
        port.awaited.clear();
        const std::optional<std::string> antwort = Austausch(port, s.befehl);
        ASSERT_TRUE(antwort) << s.befehl;
        EXPECT_EQ(*antwort, s.antwort) << s.befehl;
        EXPECT_EQ(port.awaited, s.angesagt) << s.befehl;
        if (s.danach) {
            port.respond("#:GR#", s.danach);
        }
    }
    port.writesFail = true;
    EXPECT_EQ(Austausch(port, "#:GR#"), std::nullopt); // nothing went out
}

} // namespace
} // namespace vantiro
