// The reply shapes of the link layer's table against the simulated LX200: every command it knows
// is answered exactly as its shape says (read by that shape, nothing is left on the line), and
// every command it answers at all is in the table. Then the reader on its own.
#include "link/Antwortformen.h"

#include "link/ScriptedPort.h"
#include "sim/engine/CommandLog.h"
#include "sim/engine/Lx200Engine.h"
#include "sim/port/SimulatorPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vantiro {
namespace {

using namespace std::chrono_literals;
using enum Antwortform;

// A text reply has exactly one "#", and it is the last byte. A lone "#" is therefore a valid,
// empty text, while "" and "12:00" are not.
bool text(std::string_view b) {
    // The count is needed besides the look at the last byte: two replies run together, such as
    // "12#13#", also end in "#". The test for empty must come first, as back() needs at least one
    // byte.
    return !b.empty() && b.back() == '#' && std::count(b.begin(), b.end(), '#') == 1;
}

// Whether the bytes are a whole reply of that shape.
bool passt(Antwortform form, std::string_view b) {
    switch (form) {
    case Keine:
        return b.empty();
    case Zeichen:
        // A "#" is not accepted as the single character, so the end of some other reply cannot
        // pass for an answer.
        return b.size() == 1 && b[0] != '#';
    case Text:
        return text(b);
    case Goto:
        // Either a bare "0", or a digit from 1 to 9 followed by one text, as in "1Object below
        // horizon.        #". "0#" and a "1" without its text both fail. The size is checked
        // before the bytes are looked at, so an empty reply is simply refused.
        return b == "0" || (b.size() > 1 && b[0] >= '1' && b[0] <= '9' && text(b.substr(1)));
    case Datum: {
        if (b == "0") {
            return true;
        }
        // The first "#" divides the two texts that follow an accepted date.
        const auto erstes = b.find('#');
        // The first text starts at index 1, so its length including the "#" equals the index of
        // that "#". In "1Updating#   #" the "#" is at 9: substr(1, 9) is "Updating#" and
        // substr(10) is "   #". The test for npos must stay ahead of the substr calls, since npos
        // + 1 wraps to 0 and the second text would start at the front again.
        return b.size() > 2 && b[0] == '1' && erstes != std::string_view::npos &&
               text(b.substr(1, erstes)) && text(b.substr(erstes + 1));
    }
    case Genauigkeit:
        // This shape has no "#" to end it, so only the two full wordings count as whole.
        return b == "HIGH PRECISION" || b == "LOW PRECISION";
    }
    return false;
}

// Makes a command or reply readable in a failure message. The quotes show where the bytes begin
// and end, so an empty answer appears as a pair of quotes and blanks at the end stay visible.
std::string zeigen(std::string_view bytes) {
    return "\"" + sim::escapeBytes(bytes) + "\"";
}

// One exchange with the simulator. The label only goes into failure messages and may repeat; the
// command and the state before it make the case.
struct Fall {
    const char* was;
    std::vector<std::string> vorher; // commands that bring the telescope into the state needed
    std::string befehl;
    // The shape expected of the table. The reply itself is read by the shape the table returns, so
    // both the entry and its effect on the line are tested.
    Antwortform form;
};

// Every command of the simulator, with the values its sets take, and each variant of the mixed
// replies.
const std::vector<Fall> kSimulatorBefehle = {
    {"acknowledge", {}, "\x06", Zeichen},
    {"position", {}, ":GR#", Text},
    {"position", {}, ":GD#", Text},
    {"position", {}, ":GZ#", Text},
    {"position", {}, ":GA#", Text},
    {"target", {}, ":Gr#", Text},
    {"target", {}, ":Gd#", Text},
    {"clock", {}, ":GT#", Text},
    {"clock", {}, ":GC#", Text},
    {"clock", {}, ":GL#", Text},
    {"clock", {}, ":Ga#", Text},
    {"clock", {}, ":GS#", Text},
    {"clock", {}, ":Gc#", Text},
    {"clock", {}, ":GG#", Text},
    {"site", {}, ":Gt#", Text},
    {"site", {}, ":Gg#", Text},
    {"site", {}, ":GM#", Text},
    {"site", {}, ":GN#", Text},
    {"site", {}, ":GO#", Text},
    {"site", {}, ":GP#", Text},
    {"find", {}, ":Gy#", Text},
    {"find", {}, ":Gq#", Text},
    {"find", {}, ":Gh#", Text},
    {"limit", {}, ":Go#", Text},
    {"find", {}, ":Gb#", Text},
    {"find", {}, ":Gf#", Text},
    {"find", {}, ":Gl#", Text},
    {"find", {}, ":Gs#", Text},
    {"find", {}, ":GF#", Text},
    {"progress", {}, ":D#", Text},
    {"progress while slewing", {":Sd +70*00:00#", ":MS#"}, ":D#", Text},
    {"sync on coordinates", {}, ":CM#", Text},
    {"sync on an object", {":LM 031#"}, ":CM#", Text},
    {"object information", {":LM 031#"}, ":LI#", Text},
    {"object information, none chosen", {}, ":LI#", Text},
    {"field", {}, ":Lf#", Text},
    {"target", {}, ":Sr 12:00:00#", Zeichen},
    {"target without blank", {}, ":Sr12:00:00#", Zeichen},
    {"target refused", {}, ":Sr 25:00:00#", Zeichen},
    {"target", {}, ":Sd +10*00:00#", Zeichen},
    {"site", {}, ":St +52*30#", Zeichen},
    {"site", {}, ":Sg 013*24#", Zeichen},
    {"site names", {}, ":SM ABC#", Zeichen},
    {"site names", {}, ":SN ABC#", Zeichen},
    {"site names", {}, ":SO ABC#", Zeichen},
    {"site names", {}, ":SP ABC#", Zeichen},
    {"clock", {}, ":SL 12:00:00#", Zeichen},
    {"clock", {}, ":SG -01#", Zeichen},
    {"clock", {}, ":SS 12:00:00#", Zeichen},
    {"find", {}, ":Sy GPDCO#", Zeichen},
    {"find", {}, ":Sh 10#", Zeichen},
    {"limit", {}, ":So 05#", Zeichen},
    {"alt-azimuth target", {}, ":Sa +30*00#", Zeichen},
    {"alt-azimuth target", {}, ":Sz 180*00#", Zeichen},
    {"slew rate", {}, ":Sw 4#", Zeichen},
    {"tracking", {}, ":ST 59.5#", Zeichen},
    {"find", {}, ":Sb +05.0#", Zeichen},
    {"find", {}, ":Sf +12.0#", Zeichen},
    {"find", {}, ":Sl 100#", Zeichen},
    {"find", {}, ":Ss 010#", Zeichen},
    {"find", {}, ":SF 030#", Zeichen},
    {"library", {}, ":LoD0#", Zeichen},
    {"library refused", {}, ":Lo1#", Zeichen},
    {"library", {}, ":Ls0#", Zeichen},
    {"alt-azimuth goto", {}, ":MA#", Zeichen},
    {"goto slews", {}, ":MS#", Goto},
    {"goto below the horizon", {":Sd -80*00:00#"}, ":MS#", Goto},
    {"goto below the higher limit", {":Sh 80#"}, ":MS#", Goto},
    {"goto below the lower limit", {":So 60#"}, ":MS#", Goto},
    {"date", {}, ":SC 01/02/03#", Datum},
    {"date refused", {}, ":SC 13/45/03#", Datum},
    {"motion", {}, ":Mn#", Keine},
    {"motion", {}, ":Ms#", Keine},
    {"motion", {}, ":Me#", Keine},
    {"motion", {}, ":Mw#", Keine},
    {"halt", {}, ":Q#", Keine},
    {"halt", {}, ":Qn#", Keine},
    {"halt", {}, ":Qs#", Keine},
    {"halt", {}, ":Qe#", Keine},
    {"halt", {}, ":Qw#", Keine},
    {"rate", {}, ":RS#", Keine},
    {"rate", {}, ":RM#", Keine},
    {"rate", {}, ":RC#", Keine},
    {"rate", {}, ":RG#", Keine},
    {"focus", {}, ":F+#", Keine},
    {"focus", {}, ":F-#", Keine},
    {"focus", {}, ":FQ#", Keine},
    {"focus", {}, ":FF#", Keine},
    {"focus", {}, ":FS#", Keine},
    {"reticle", {}, ":B0#", Keine},
    {"reticle", {}, ":B1#", Keine},
    {"reticle", {}, ":B2#", Keine},
    {"reticle", {}, ":B3#", Keine},
    {"reticle", {}, ":B+#", Keine},
    {"reticle", {}, ":B-#", Keine},
    {"site choice", {}, ":W1#", Keine},
    {"site choice", {}, ":W2#", Keine},
    {"site choice", {}, ":W3#", Keine},
    {"site choice", {}, ":W4#", Keine},
    {"precision", {}, ":U#", Keine},
    {"clock format", {}, ":H#", Keine},
    {"selection", {}, ":LS 005#", Keine},
    {"selection", {}, ":LM 031#", Keine},
    {"selection", {}, ":LC 0042#", Keine},
    {"selection", {}, ":LC 0000#", Keine},
    {"find", {}, ":LF#", Keine},
    {"find", {}, ":LN#", Keine},
    {"find", {}, ":LB#", Keine},
    {"find", {}, ":Sq#", Keine},
    {"alignment", {}, ":AA#", Keine},
    {"alignment", {}, ":AL#", Keine},
    {"alignment", {}, ":AP#", Keine},
    {"tracking", {}, ":TQ#", Keine},
    {"tracking", {}, ":TM#", Keine},
    {"tracking", {}, ":T+#", Keine},
    {"tracking", {}, ":T-#", Keine},
};

struct AntwortformTest : ::testing::Test {};

// Each row gets its own simulator and clock, so a slew, a changed target or a chosen site in one
// row cannot alter the reply in the next. What a row needs beforehand it must list itself.
TEST_F(AntwortformTest, EveryCommandOfTheSimulatorIsReadWholeByItsShape) {
    for (const Fall& f : kSimulatorBefehle) {
        auto uhr = std::make_shared<sim::ManualClock>(sim::utcTime(2024, 3, 10, 20, 0, 0));
        sim::SimulatorPort port(uhr, sim::EngineConfig{});
        port.open(sim::SimulatorPort::kPortName);
        for (const std::string& v : f.vorher) {
            port.write(v);
            // The replies of the preparing commands have to be taken off the line, or their bytes
            // would be read as the start of the answer under test. The shape is dereferenced
            // unchecked here, so a preparing command must be one the table knows.
            AntwortNachFormLesen(port, *antwortformVon(v));
        }
        const auto form = antwortformVon(f.befehl);
        // ASSERT because the shape is dereferenced from here on; an empty one ends the test. The
        // checks after it are EXPECT, so the walk goes on past a wrong reply.
        ASSERT_TRUE(form) << f.was << ": " << zeigen(f.befehl) << " is not in the table";
        EXPECT_EQ(formName(*form), formName(f.form)) << f.was << ": " << zeigen(f.befehl);
        port.write(f.befehl);
        // Reading by the shape from the table is what exposes a wrong entry. Were a refused goto
        // listed as a single character, only its "1" would be read, and the text behind it would
        // turn up as the leftover byte below.
        const std::string antwort = AntwortNachFormLesen(port, *form);
        EXPECT_TRUE(passt(*form, antwort)) << f.was << ": " << zeigen(f.befehl) << " answered "
                                           << zeigen(antwort) << ", not " << formName(*form);
        // Nothing is left for the next exchange, also long after.
        const auto rest = port.readByte(30s);
        EXPECT_FALSE(rest) << f.was << ": " << zeigen(f.befehl) << " left "
                           << zeigen(std::string(1, rest.value_or(' ')));
    }
}

// Every one- and two-character command, without a value: whatever the simulator answers, the
// table knows the command and the answer has its shape. Commands with no reply cannot be told
// from unknown ones here; the list above covers them.
TEST_F(AntwortformTest, EveryCommandTheSimulatorAnswersIsInTheTable) {
    // 66 characters, which make 66 bodies of one character and 66 * 66 = 4356 of two, 4422 in all.
    // Both cases of the letters are needed, as ":LS" and ":Ls" are different commands.
    const std::string zeichen =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-?*";
    std::vector<std::string> koerper;
    for (char a : zeichen) {
        koerper.emplace_back(1, a);
        for (char b : zeichen) {
            koerper.push_back(std::string{a, b});
        }
    }
    const auto t = sim::utcTime(2024, 3, 10, 20, 0, 0);
    // One engine takes the whole walk, with the same time passed to each call. Whatever state a
    // command sets stays for those after it, so a reply may depend on the order of the bodies; its
    // shape must fit all the same.
    sim::Lx200Engine engine(t);
    int beantwortet = 0;
    for (const std::string& k : koerper) {
        const std::string befehl = ":" + k + "#";
        std::vector<sim::Reply> out;
        engine.receive(befehl, t, out);
        std::string antwort;
        // The engine may hand over a reply in several parts. They are joined before the check,
        // since the shape describes the whole reply.
        for (const auto& r : out) {
            antwort += r.bytes;
        }
        if (antwort.empty()) {
            continue;
        }
        // Without this count the test would also pass on an engine that answers nothing, as each
        // body would be skipped above.
        ++beantwortet;
        const auto form = antwortformVon(befehl);
        ASSERT_TRUE(form) << zeigen(befehl) << " answered " << zeigen(antwort)
                          << " but is not in the table";
        EXPECT_TRUE(passt(*form, antwort))
            << zeigen(befehl) << " answered " << zeigen(antwort) << ", not " << formName(*form);
    }
    EXPECT_GT(beantwortet, 40); // the walk reached the simulator's queries and sets
}

TEST_F(AntwortformTest, TheLongestFamilyDecidesAndOnlyWholeCommandsCount) {
    // Pure lookup, no port involved. The rows pin three rules: upper and lower case differ, a
    // value is accepted only where the command takes one (":Sq#" is known, ":Sq1#" is not), and a
    // command must be whole, so ":GR" without its "#" and two acknowledges in a row are both
    // unknown.
    const struct {
        std::string befehl;
        std::optional<Antwortform> form;
    } faelle[] = {
        {"\x06", Zeichen},
        {":GR#", Text},
        {":Q#", Keine},
        {":Qn#", Keine},
        {":LS1#", Keine}, // a star, not the star library ":Ls"
        {":Ls1#", Zeichen},
        {":Sr 12:00:00#", Zeichen},
        {":Sr12:00:00#", Zeichen},
        {":Sq#", Keine},
        {":MS#", Goto},
        {":SC 01/02/03#", Datum},
        {":P#", Genauigkeit},
        {":Mgn0500#", Keine},
        {":GRX#", std::nullopt}, // a query takes no value
        {":G#", std::nullopt},
        {":XY#", std::nullopt},
        {":Sq1#", std::nullopt},
        {":W5#", std::nullopt},
        {"GR#", std::nullopt},
        {":GR", std::nullopt},
        {"\x06\x06", std::nullopt},
    };
    for (const auto& f : faelle) {
        const auto form = antwortformVon(f.befehl);
        // Presence is compared first and the shapes only when both sides have one, so a row that
        // wrongly finds or misses a command is reported without dereferencing an empty optional.
        EXPECT_EQ(form.has_value(), f.form.has_value()) << zeigen(f.befehl);
        if (form && f.form) {
            EXPECT_EQ(formName(*form), formName(*f.form)) << zeigen(f.befehl);
        }
    }
}

TEST_F(AntwortformTest, TheReaderTakesEachShapeWholeAndPassesItOnPieceByPiece) {
    // Each row gives the waiting bytes, the reply, the pieces handed to the callback, the bytes
    // left unread and whether the reply counts as whole. In the date row without its "1", the
    // first byte "U" is passed on as the leading character; as it is not "0", two texts are still
    // read, and the result counts as whole.
    const struct {
        const char* was;
        Antwortform form;
        std::string kommt;
        std::string antwort;
        std::vector<std::string> teile;
        std::string bleibt;
        bool ganz = true;
    } faelle[] = {
        {"no reply leaves the next byte", Keine, "1", "", {}, "1"},
        {"one character", Zeichen, "10#", "1", {"1"}, "0#"},
        {"text", Text, "12:00:00#1", "12:00:00#", {"12:00:00#"}, "1"},
        {"goto slews", Goto, "0#x", "0", {"0"}, "#x"},
        {"goto refused",
         Goto,
         "1Object below    horizon.        #1",
         "1Object below    horizon.        #",
         {"1", "Object below    horizon.        #"},
         "1"},
        {"date", Datum, "1Updating#   #1", "1Updating#   #", {"1", "Updating#", "   #"}, "1"},
        {"date refused", Datum, "0#", "0", {"0"}, "#"},
        {"date whose 1 an earlier read took",
         Datum,
         "Updating#   #1",
         "Updating#   #",
         {"U", "pdating#", "   #"},
         "1"},
        {"precision on", Genauigkeit, "HIGH PRECISION1", "HIGH PRECISION", {}, "1"},
        {"precision off", Genauigkeit, "LOW PRECISION1", "LOW PRECISION", {}, "1"},
        {"text cut short by silence", Text, "12:0", "12:0", {"12:0"}, "", false},
        {"date without its second text",
         Datum,
         "1Updating#",
         "1Updating#",
         {"1", "Updating#"},
         "",
         false},
        {"precision cut short", Genauigkeit, "HIGH", "HIGH", {}, "", false},
        {"nothing at all", Goto, "", "", {}, "", false},
        {"no character", Zeichen, "", "", {}, "", false},
    };
    for (const auto& f : faelle) {
        // A new port for each row, as many rows leave bytes unread on purpose.
        ScriptedPort port;
        port.open("COM1");
        port.input = f.kommt;
        std::vector<std::string> teile;
        // The callback copies each piece into a string of its own, so the list does not depend on
        // the view staying valid after the call.
        const std::string antwort =
            AntwortNachFormLesen(port, f.form, [&](std::string_view t) { teile.emplace_back(t); });
        EXPECT_EQ(antwort, f.antwort) << f.was;
        // The pieces of a precision reply are not compared, so the empty lists in those rows say
        // nothing about how it is passed on.
        if (f.form != Genauigkeit) {
            EXPECT_EQ(teile, f.teile) << f.was;
        }
        // Shows that the reader took not one byte too many: a single character read from "10#"
        // must leave "0#" for the next read.
        EXPECT_EQ(port.input, f.bleibt) << f.was;
        // Completeness is judged afterwards from the shape and the bytes alone. That is how a
        // caller tells "HIGH" or "1Updating#", cut short by silence, from a finished reply.
        EXPECT_EQ(antwortVollstaendig(f.form, antwort), f.ganz) << f.was;
    }
}

} // namespace
} // namespace vantiro
