// Cutting a client's bytes into whole LX200 commands as a classic LX200 takes them: printable
// bytes outside a command passed over, a well-formed command it does not know kept as unknown,
// and refusing for good what is no LX200.
#include "link/Befehlszerlegung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantiro {
namespace {

using enum Antwortform;

struct Fall {
    const char* was;
    std::vector<std::string> stuecke; // the bytes as they arrive, piece by piece
    // Expected in order of arrival, including those cut before a refusal: ":GR#" followed by a
    // control byte still yields ":GR#". A trailing false marks a well-formed command the table
    // does not know; its shape is then Keine.
    std::vector<Kundenbefehl> befehle;
    std::string grund; // the start of the reason of a refusal; empty: accepted
};

// 63 bytes without a "#". The longest command the table below accepts has 3 + 44 + 1 = 48 bytes.
const std::string kEndlos = ":Sr" + std::string(60, '1');

// The rows also pin what is counted across pieces. An endless command is refused just the same
// when it comes as 3 + 30 + 30 bytes. Two runs of 2000 stray bytes pass when a command stands
// between them, so a command ends the count of the first run.
const std::vector<Fall> kFaelle = {
    {"two commands in one piece", {":GR#:GD#"}, {{":GR#", Text}, {":GD#", Text}}, ""},
    {"a leading hash ends nothing", {"#:GR#"}, {{":GR#", Text}}, ""},
    {"acknowledge between commands",
     {"\x06:GR#\x06"},
     {{"\x06", Zeichen}, {":GR#", Text}, {"\x06", Zeichen}},
     ""},
    {"a command in pieces", {":G", "R", "#"}, {{":GR#", Text}}, ""},
    {"value with and without blank",
     {":Sr 12:00:00#:Sd+22\xDF"
      "00:52#"},
     {{":Sr 12:00:00#", Zeichen},
      {":Sd+22\xDF"
       "00:52#",
       Zeichen}},
     ""},
    {"line breaks and the empty command", {"\r\n:MS#\n", ":#", "#"}, {{":MS#", Goto}}, ""},
    {"the longest command that fits",
     {":SC" + std::string(44, '1') + "#"},
     {{":SC" + std::string(44, '1') + "#", Datum}},
     ""},
    {"text outside a command is passed over", {"hello", ":GR#"}, {{":GR#", Text}}, ""},
    {"a NexStar probe, a lone hash, then the acknowledge",
     {"Ka", "#", "\x06"},
     {{"\x06", Zeichen}},
     ""},
    {"a zone without a blank and a target in one write",
     {":SG-05#:Sr 02:00:00#:Sd +10*00:00#"},
     {{":SG-05#", Zeichen}, {":Sr 02:00:00#", Zeichen}, {":Sd +10*00:00#", Zeichen}},
     ""},
    {"a control byte outside a command", {":GR#\x01"}, {{":GR#", Text}}, "kein LX200: Byte \\x01"},
    {"an 8-bit byte outside a command", {"\xDF"}, {}, "kein LX200: Byte \\xDF"},
    {"a control byte inside a command", {":G\x01R#"}, {}, "kein LX200: Byte \\x01"},
    {"an acknowledge inside a command", {":GR\x06#"}, {}, "kein LX200: Byte \\x06"},
    {"commands the table does not know are kept as unknown",
     {":GR#:GVP#:GVD#"},
     {{":GR#", Text}, {":GVP#", Keine, false}, {":GVD#", Keine, false}},
     ""},
    {"a query with a value is unknown", {":GR 1#"}, {{":GR 1#", Keine, false}}, ""},
    {"kilobytes without a command",
     {std::string(Befehlszerleger::kOhneBefehl, 'K'), "a"},
     {},
     "kein LX200: 2048 Bytes ohne einen Befehl"},
    {"kilobytes with commands among them",
     {std::string(2000, 'K') + ":GR#" + std::string(2000, 'K')},
     {{":GR#", Text}},
     ""},
    {"a command without end", {kEndlos}, {}, "Befehl ohne Ende"},
    {"a command without end in pieces",
     {":Sr", std::string(30, '1'), std::string(30, '1')},
     {},
     "Befehl ohne Ende"},
    {"refused for good", {"\x7F", ":GR#"}, {}, "kein LX200: Byte \\x7F"},
};

TEST(Befehlszerlegung, CutsWholeCommandsAndRefusesWhatIsNoLx200) {
    for (const Fall& f : kFaelle) {
        // A new one for each row, because a half command and a refusal both outlast the call that
        // caused them.
        Befehlszerleger z;
        std::vector<Kundenbefehl> befehle;
        bool gut = true;
        for (const std::string& s : f.stuecke) {
            // The call must stand left of "&&". The other way round, a first refusal would
            // short-circuit the rest, and the row that sends ":GR#" after "\x7F" would no longer
            // show that nothing more is accepted.
            gut = z.aufnehmen(s, befehle) && gut;
        }
        EXPECT_EQ(befehle, f.befehle) << f.was;
        EXPECT_EQ(gut, f.grund.empty()) << f.was;
        // Only the start of the reason is compared. An empty expectation matches any reason, so
        // for accepted rows the line above is the real check.
        EXPECT_TRUE(z.grund().starts_with(f.grund)) << f.was << ": " << z.grund();
        // Asked only of accepted rows, as a refusal can strike in the middle of a command.
        if (f.grund.empty()) {
            EXPECT_FALSE(z.imBefehl()) << f.was;
        }
    }
}

TEST(Befehlszerlegung, AHalfCommandWaitsForItsEnd) {
    Befehlszerleger z;
    std::vector<Kundenbefehl> befehle;
    // A piece that ends inside a command is no error: the call returns true, hands out ":GR#" and
    // keeps ":G" until "D#" completes it.
    EXPECT_TRUE(z.aufnehmen(":GR#:G", befehle));
    EXPECT_EQ(befehle.size(), 1u);
    EXPECT_TRUE(z.imBefehl());
    EXPECT_TRUE(z.aufnehmen("D#", befehle));
    EXPECT_EQ(befehle.back(), (Kundenbefehl{":GD#", Text}));
    EXPECT_FALSE(z.imBefehl());
}

} // namespace
} // namespace vantiro
