/*
 * Drives the periodic telescope tick and checks what it writes to the port, what the panel shows
 * afterwards and which error boxes appear. A test puts requests into the shared request set, calls
 * takt() and compares the new writes with the eight status queries followed by the request's own
 * commands. Replies, refused writes and port errors are scripted on the fixture's port before the
 * tick, so their set-up has to come first. neueWrites() hands out the writes since its last call,
 * so each call also clears the way for the next comparison. The tests at the end run the same tick
 * against a simulated telescope in virtual time, where pauses and slow replies count.
 */
#include "tests/unit/control/LinkFixture.h"

#include "app/Bahnelement.h"
#include "app/Zahltexte.h"
#include "control/Systemtakt.h"
#include "control/Teleskoptakt.h"
#include "link/Protokoll.h"
#include "panel/FindUnit.h"
#include "panel/KometUnit.h"
#include "panel/MatchUnit.h"
#include "panel/TeleskopZeitUnit.h"
#include "panel/UpdateInfoUnit.h"
#include "panel/WarnungsUnit.h"
#include "tests/support/Kometen.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <limits>

namespace vantiro {
namespace {

using namespace std::chrono_literals;
using text::cp;

// The follow-up of a selection or a find: the object's description, then its right ascension and
// declination. The order is part of the expectation, because the tests compare whole write lists.
const std::vector<std::string> kObjektinfo = {"#:LI#", "#:Gr#", "#:Gd#"};
// The follow-up of a change to site 3: the site's name first, then its latitude and longitude. The
// name query depends on the site number: the fixture answers GM, GN, GO and GP, and site 3 takes
// the third of them.
const std::vector<std::string> kStandort3 = {"#:GO#", "#:Gt#", "#:Gg#"};
// The read-back that follows the find parameters and precedes the start of the search with
// "#:LF#".
const std::vector<std::string> kFindLesen = {"#:Gy#", "#:Gq#", "#:Gh#", "#:Gb#",
                                             "#:Gf#", "#:Gl#", "#:Gs#", "#:GF#"};

// Puts the status queries in front, since a tick polls before it works off any request. With eight
// queries, the first command of a request is at index 8 of a tick's writes; several tests index on
// that.
std::vector<std::string> nachPoll(std::vector<std::string> rest) {
    std::vector<std::string> out = kStatusabfrage;
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// Takes the first list by value, so a braced list can be passed and extended without touching the
// caller's data. The order of the arguments is the expected order of sending.
std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A timer interval, whatever integer type the timer keeps it in.
template <class T> std::uint64_t ms(T interval) {
    // Widening to one unsigned type lets the tests compare intervals with literals such as 300000U
    // without mixing signed and unsigned operands.
    return static_cast<std::uint64_t>(interval);
}

// Counts exact matches, not prefixes, so a command has to be given whole, with its "#". It serves
// where only the number of gotos or searches matters and the rest of the tick's writes does not.
long anzahl(const std::vector<std::string>& writes, const std::string& befehl) {
    return std::count(writes.begin(), writes.end(), befehl);
}

// A connected program with a telescope that answers everything asked in a normal tick. Tests
// change single replies afterwards; a later respond() for the same command replaces the earlier
// reply, which the loops over reply tables rely on.
struct TaktTest : SkriptFixture {
    TaktTest() {
        statusAntworten();
        // The reply has fixed columns: nine characters of name, three of rating, four of type,
        // "MAG", five of magnitude, "SZ", six of size and the closing "#", 33 in all. The padding
        // has to stay, or every later field shifts.
        port.respond("#:LI#", "M31      SU GAL MAG 3.5 SZ178.0'#");
        port.respond("#:Gr#", "00:42:44#");
        // The literal is split after \xDF because a hex escape takes as many hex digits as follow:
        // written in one piece, the "16" of the minutes would become part of the escape. The same
        // split recurs wherever a degree sign precedes digits.
        port.respond("#:Gd#", "+41\xDF"
                              "16:09#");
        // "0" is the reply to an accepted goto. Tests that want a refusal script another one.
        port.respond("#:MS#", "0");
        for (const char* name : {"#:GM#", "#:GN#", "#:GO#", "#:GP#"}) {
            port.respond(name, "HAM#");
        }
        port.respond("#:Gt#", "+53\xDF"
                              "36#");
        port.respond("#:Gg#", "350\xDF"
                              "00#");
        // Connecting writes to the port as well. Fetching those writes right afterwards makes each
        // test start with an empty list, so that even a plain check of port.writes sees only what
        // the test itself caused.
        verbinden();
        neueWrites();
    }
    // The one request set shared by dialogs, buttons and the tick. Tests set requests here
    // directly, in place of the dialogs that would do it.
    Auftraege& auftraege() { return V().TeleskopAuftraege; }
};

TEST_F(TaktTest, StatusPollFillsTheTelescopeSide) {
    takt();
    EXPECT_EQ(neueWrites(), kStatusabfrage);
    EXPECT_EQ(port.purges, 1); // before the first query
    EXPECT_EQ(p->TrackingLabel.text(), "60.1 Hz");
    EXPECT_EQ(p->RektLabel.text(), "05h 34' 12\"");
    EXPECT_EQ(p->DeklLabel.text(), cp("+22° 00' 52\""));
    EXPECT_EQ(p->AzimutLabel.text(), cp("105° 21' 00\""));
    EXPECT_EQ(p->HoeheLabel.text(), cp("+45° 10' 05\""));
    EXPECT_EQ(p->DatumLabel.text(), "21.06.2001");
    EXPECT_EQ(p->ZeitLabel.text(), "14:05:09");
    EXPECT_EQ(p->SternzeitLabel.text(), "08:12:33");
    EXPECT_TRUE(errorBoxes().empty());
}

// The two-digit year turns at 90: 89 becomes 2089 and 90 becomes 1990. The pieces are cut at fixed
// positions, so "06/2" gives the month "06", the day "2" and an empty year. The empty year falls
// on the 20xx side and adds nothing, which makes "2.06.20"; an empty reply leaves just "..20".
TEST_F(TaktTest, TelescopeYearsAndShortReplies) {
    const struct {
        const char* datum;
        const char* label;
    } jahre[] = {{"06/21/89#", "21.06.2089"}, {"06/21/90#", "21.06.1990"},
                 {"01/02/00#", "02.01.2000"}, {"12/31/99#", "31.12.1999"},
                 {"06/2", "2.06.20"},         {"", "..20"}};
    for (const auto& j : jahre) {
        port.respond("#:GC#", j.datum);
        takt();
        EXPECT_EQ(p->DatumLabel.text(), j.label) << j.datum;
    }
    // A reply that does not come leaves empty pieces, and the tick goes on.
    port.respond("#:GR#", "");
    // The right ascension's label is still built, from three empty pieces around the fixed "h",
    // "'" and quote. The sidereal time is the last query of the poll, so its value shows that the
    // queries after the missing reply were made and read.
    takt();
    EXPECT_EQ(p->RektLabel.text(), "h ' \"");
    EXPECT_EQ(p->SternzeitLabel.text(), "08:12:33");
}

// The timer's handler is called directly, so the closed link alone has to keep it from writing.
// The request set is left untouched as well: dropping the request here would lose the user's
// selection.
TEST_F(TaktTest, NothingWhileTheLinkIsClosed) {
    V().TeleskopVerbunden = false;
    auftraege().setzen(Auftrag::MessierWaehlen);
    TeleskopTimerTimer(*p);
    EXPECT_TRUE(port.writes.empty());
    EXPECT_TRUE(auftraege().enthaelt(Auftrag::MessierWaehlen)); // waits for the next connect
}

// Each case sets one request and expects exactly its commands after the poll, an empty request set
// and no box. The writes are compared as a whole, so an additional, missing or swapped command
// fails the case.
TEST_F(TaktTest, EachRequestSendsItsCommandsAndRunsItsFollowUp) {
    VantiroDef& v = V();
    const struct {
        const char* what;
        Auftrag auftrag;
        std::function<void()> parameter;
        std::vector<std::string> writes;
    } cases[] = {
        {"planet Jupiter", Auftrag::PlanetWaehlen, [&] { v.PlanetNummer = 5; },
         plus({"#:LS0905#"}, kObjektinfo)},
        {"star 7", Auftrag::SternWaehlen, [&] { v.SternNummer = 7; },
         plus({"#:LS 007#"}, kObjektinfo)},
        {"star 1234", Auftrag::SternWaehlen, [&] { v.SternNummer = 1234; },
         plus({"#:LS 1234#"}, kObjektinfo)},
        {"Sun",
         Auftrag::SonneAnfahren,
         [&] {
             v.SonneRekt = 5.5L;
             // Half a degree south has zero whole degrees, so the sign cannot come from the
             // degrees' number. It has to be written separately, or "-00" would turn into "+00"
             // and point a full degree further north.
             v.SonneDekl = -0.5L;
         },
         {"#:LC 0000#", "#:Sr 05:30:00#",
          "#:Sd -00\xDF"
          "30'00#"}},
        {"Moon",
         Auftrag::MondAnfahren,
         [&] {
             // 23.999 h is 23 h plus 59.94 min, and 0.94 min is 56.4 s, hence 23:59:56.
             v.MondRekt = 23.999L;
             v.MondDekl = 12.25L;
         },
         {"#:LC 0000#", "#:Sr 23:59:56#",
          "#:Sd +12\xDF"
          "15'00#"}},
        {"start-up coordinates",
         Auftrag::KoordinatenAnfahren,
         [] {},
         {"#:LC 0000#", "#:Sr 12:00:00#",
          "#:Sd +10\xDF"
          "00'00#",
          "#:MS#"}},
        {"coordinates of whole units",
         Auftrag::KoordinatenAnfahren,
         [&] {
             // One second as a fraction of an hour has no exact binary value and may come out a
             // hair below the whole second. Simply cutting off the fraction could then send
             // 00:00:00. The declination below checks the same with 59' 59", where a lost second
             // would be just as easy to miss.
             v.KoordRekt = 1 / 3600.0L;
             v.KoordDekl = -(89 + 59 / 60.0L + 59 / 3600.0L);
         },
         {"#:LC 0000#", "#:Sr 00:00:01#",
          "#:Sd -89\xDF"
          "59'59#",
          "#:MS#"}},
        {"Messier 31", Auftrag::MessierWaehlen, [&] { v.MessierNummer = 31; },
         plus({"#:LM 031#"}, kObjektinfo)},
        {"CNGC 42", Auftrag::CngcWaehlen, [&] { v.CngcNummer = 42; },
         plus({"#:LC 0042#"}, kObjektinfo)},
        {"site 3", Auftrag::StandortWechseln, [&] { v.OrtNummer = 3; },
         plus({"#:W3#"}, kStandort3)},
        {"confirmed goto", Auftrag::GotoAusfuehren, [] {}, {"#:MS#"}},
    };
    for (const auto& c : cases) {
        platform.boxes.clear();
        // An earlier case may have moved the coordinates, so they are put back to 12 h and +10
        // degrees before the case sets its own values. The order matters: done after
        // c.parameter(), this would undo the case.
        v.KoordRekt = 12.0L;
        v.KoordDekl = 10.0L;
        c.parameter();
        auftraege().setzen(c.auftrag);
        takt();
        EXPECT_EQ(neueWrites(), nachPoll(c.writes)) << c.what;
        EXPECT_TRUE(auftraege().leer()) << c.what;
        EXPECT_TRUE(errorBoxes().empty()) << c.what;
        takt(); // done once: the next tick only polls
        EXPECT_EQ(neueWrites(), kStatusabfrage) << c.what;
    }
}

TEST_F(TaktTest, SelectionsShowTheObjectInformation) {
    V().MessierNummer = 31;
    auftraege().setzen(Auftrag::MessierWaehlen);
    takt();
    // The labels take the reply's columns as they are, trailing blanks included. Trimming them
    // would change the expected texts here.
    EXPECT_EQ(p->ObjektNameLabel.text(), "M31      ");
    EXPECT_EQ(p->RatingLabel.text(), "SU ");
    EXPECT_EQ(p->TypLabel.text(), "GAL ");
    EXPECT_EQ(p->HelligkeitsLabel.text(), " 3.5 ");
    EXPECT_EQ(p->GroesseLabel.text(), "178.0'");
    EXPECT_EQ(p->BemerkungLabel.text(), "");
    EXPECT_EQ(p->ORektLabel.text(), "00h 42' 44\"");
    // The scripted declination has seconds ("16:09"), but this label stops at the minutes. The
    // Sun, the Moon and comets, whose positions the program computes itself, show seconds.
    EXPECT_EQ(p->ODeklLabel.text(), cp("+41° 16'"));
}

// The requests are set in the opposite order on purpose: the sequence comes from the tick and not
// from the order of the calls to setzen(). Both bodies fill the same labels, so the Moon, sent
// second, is what remains, and the Sun's magnitude has to be cleared by it.
TEST_F(TaktTest, SunAndMoonTogetherSendTheSunFirstAndShowTheMoon) {
    VantiroDef& v = V();
    v.SonneRekt = 5.5L;
    v.SonneDekl = -0.5L;
    v.MondRekt = 1.0L;
    v.MondDekl = 2.0L;
    auftraege().setzen(Auftrag::MondAnfahren);
    auftraege().setzen(Auftrag::SonneAnfahren);
    takt();
    EXPECT_EQ(neueWrites(), nachPoll({"#:LC 0000#", "#:Sr 05:30:00#",
                                      "#:Sd -00\xDF"
                                      "30'00#",
                                      "#:LC 0000#", "#:Sr 01:00:00#",
                                      "#:Sd +02\xDF"
                                      "00'00#"}));
    EXPECT_EQ(p->ObjektNameLabel.text(), "MOND");
    EXPECT_EQ(p->HelligkeitsLabel.text(), "");
    EXPECT_EQ(p->ORektLabel.text(), "01h 00' 00\"");
    EXPECT_EQ(p->ODeklLabel.text(), cp("+02° 00' 00\""));
    EXPECT_TRUE(errorBoxes().empty()); // no goto: the user presses "GoTo"
}

TEST_F(TaktTest, TheSunShowsItsNameMagnitudeAndPosition) {
    V().SonneRekt = 5.5L;
    V().SonneDekl = -0.5L;
    // A leftover remark from an earlier object has to vanish, so the label starts with some text;
    // an initially empty label would prove nothing.
    p->BemerkungLabel.setText("alt");
    auftraege().setzen(Auftrag::SonneAnfahren);
    takt();
    EXPECT_EQ(p->ObjektNameLabel.text(), "SONNE");
    EXPECT_EQ(p->HelligkeitsLabel.text(), "-26");
    for (const tk::Label* leer :
         {&p->TypLabel, &p->RatingLabel, &p->BemerkungLabel, &p->GroesseLabel}) {
        EXPECT_EQ(leer->text(), "") << leer->name();
    }
    EXPECT_EQ(p->ORektLabel.text(), "05h 30' 00\"");
    EXPECT_EQ(p->ODeklLabel.text(), cp("-00° 30' 00\""));
}

// A goto to plain coordinates names no object, so the panel keeps the previous one. The goto's
// warning for the Sun relies on the object name shown, and this request therefore does not change
// what it sees.
TEST_F(TaktTest, CoordinatesLeaveTheObjectGroupAsItIs) {
    p->ObjektNameLabel.setText("M31");
    p->ORektLabel.setText("00h 42' 44\"");
    auftraege().setzen(Auftrag::KoordinatenAnfahren);
    takt();
    EXPECT_EQ(p->ObjektNameLabel.text(), "M31");
    EXPECT_EQ(p->ORektLabel.text(), "00h 42' 44\"");
}

TEST_F(TaktTest, AllRequestsRunInTheirFixedOrder) {
    VantiroDef& v = V();
    v.PlanetNummer = 4;
    v.SternNummer = 1;
    v.MessierNummer = 1;
    v.CngcNummer = 1;
    v.OrtNummer = 2;
    // The comet needs an orbit, an index that counts from 1 and a date and time; without a
    // computable position its request would send nothing and the expected order below would lack
    // its commands.
    v.Bahnelemente = {encodeBahnelement(testing::encke())};
    v.BahnelementAnzahl = 1;
    v.KometIndex = 1;
    v.SystemJahr = 2023, v.SystemMonat = 10, v.SystemTag = 22, v.SystemStunden = 20;
    F().DatumUhrzeitForm->UhrzeitCheckBox.setChecked(true);
    F().DatumUhrzeitForm->DatumCheckBox.setChecked(true);
    F().FindForm->GCheckBox.setChecked(true);
    // Runs through the enumeration by number, so its values have to be contiguous from 0 up to
    // kAuftragAnzahl. A request added to the enumeration is set here by itself and has to be
    // worked off, or leer() fails at the end.
    for (int a = 0; a < kAuftragAnzahl; ++a) {
        auftraege().setzen(static_cast<Auftrag>(a));
    }
    takt();
    const auto w = neueWrites();
    // The coordinates' goto takes the confirmed goto along, so the last step finds it done.
    const std::vector<std::string> ersteBefehle = {
        "#:LS0904#", "#:LS 001#", "#:Sr ",      "#:MS#", "#:LC 0000#", "#:LC 0000#", "#:LC 0000#",
        "#:MS#",     "#:LM 001#", "#:LC 0001#", "#:W2#", "#:SL ",      "#:Sy ",      "#:LF#"};
    std::size_t bei = 0;
    for (const std::string& erster : ersteBefehle) {
        // Looks for the commands as an ordered subsequence: each search starts behind the previous
        // hit. Without that step the repeated entries would all match the same write, and a wrong
        // order would pass.
        const auto it = std::find_if(w.begin() + static_cast<long>(bei), w.end(),
                                     [&](const std::string& s) { return s.starts_with(erster); });
        ASSERT_NE(it, w.end()) << erster;
        bei = static_cast<std::size_t>(it - w.begin()) + 1;
    }
    EXPECT_EQ(anzahl(w, "#:MS#"), 2);
    EXPECT_TRUE(auftraege().leer());
}

// A request counts as done only once its commands are out. When a write is refused, the tick shows
// one box and leaves that request and those behind it in the set, and the next tick starts the
// request from its beginning. The coordinates' case fails in the middle, with the right ascension
// already sent.
TEST_F(TaktTest, AFailedWriteEndsTheTickAndLeavesItsRequestPending) {
    VantiroDef& v = V();
    v.SternNummer = 7;
    v.MessierNummer = 31;
    v.OrtNummer = 2;
    const struct {
        const char* what;
        Auftrag auftrag;
        std::string refused;
    } cases[] = {
        {"star selection", Auftrag::SternWaehlen, "#:LS 007#"},
        {"Messier selection", Auftrag::MessierWaehlen, "#:LM 031#"},
        {"Sun's first command", Auftrag::SonneAnfahren, "#:LC 0000#"},
        {"coordinates' declination", Auftrag::KoordinatenAnfahren,
         "#:Sd +10\xDF"
         "00'00#"},
        {"site change", Auftrag::StandortWechseln, "#:W2#"},
        {"date and time", Auftrag::DatumZeitSetzen, "#:SL 00:00:00#"},
    };
    F().DatumUhrzeitForm->UhrzeitCheckBox.setChecked(true);
    for (const auto& c : cases) {
        platform.boxes.clear();
        auftraege().setzen(c.auftrag);
        // The goto shows that the tick really stops: if it merely skipped the failed request, the
        // goto would still be sent and would move the telescope to an old target.
        auftraege().setzen(Auftrag::GotoAusfuehren); // last in the order: waits too
        port.refused = {c.refused};
        takt();
        EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Kommunikationsfehler"}) << c.what;
        EXPECT_TRUE(auftraege().enthaelt(c.auftrag)) << c.what;
        EXPECT_TRUE(auftraege().enthaelt(Auftrag::GotoAusfuehren)) << c.what;
        EXPECT_EQ(anzahl(neueWrites(), "#:MS#"), 0) << c.what;
        port.refused.clear();
        // In the coordinates' case their own goto also settles the confirmed one, so the set is
        // empty after this tick there too.
        takt(); // tried again after the next poll
        EXPECT_TRUE(auftraege().leer()) << c.what;
        neueWrites();
    }
}

TEST_F(TaktTest, AFailedPollWriteEndsTheTickBeforeTheRequests) {
    auftraege().setzen(Auftrag::MessierWaehlen);
    port.refused = {"#:GZ#"};
    takt();
    // A refused write does not appear in the list, so the three queries before "#:GZ#" are all
    // there is. The queries behind it and the Messier command are not attempted.
    EXPECT_EQ(neueWrites(), (std::vector<std::string>{"#:GT#", "#:GR#", "#:GD#"}));
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Kommunikationsfehler"});
    EXPECT_TRUE(auftraege().enthaelt(Auftrag::MessierWaehlen));
}

// The request is cleared between its command and the reading of the object's data. A failure in
// that reading therefore does not repeat the selection, while the CNGC request, which comes later
// in the order, stays for the next tick. The name is already shown because "#:LI#" was answered
// before "#:Gr#" was refused.
TEST_F(TaktTest, AFailedFollowUpEndsTheTickWithItsRequestDone) {
    V().MessierNummer = 31;
    auftraege().setzen(Auftrag::MessierWaehlen);
    auftraege().setzen(Auftrag::CngcWaehlen);
    port.refused = {"#:Gr#"};
    takt();
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Kommunikationsfehler"});
    EXPECT_FALSE(auftraege().enthaelt(Auftrag::MessierWaehlen)); // its command went out
    EXPECT_TRUE(auftraege().enthaelt(Auftrag::CngcWaehlen));
    EXPECT_EQ(p->ObjektNameLabel.text(), "M31      "); // filled before the failure
}

// The two check boxes choose independently: one takes time and zone from the PC's labels, the
// other takes the date. The commands keep the order time, zone, date in every case, and the date
// is sent month first with a two-digit year, so 24.12.1999 becomes 12/24/99.
TEST_F(TaktTest, DateAndTimeFromTheDialogOrThePc) {
    TDatumUhrzeitForm& d = *F().DatumUhrzeitForm;
    const struct {
        const char* what;
        bool systemzeit, systemdatum;
        const char* sZone;
        const char* zoneEdit;
        std::vector<std::string> writes;
    } cases[] = {
        {"the PC's time, zone and date",
         true,
         true,
         "MESZ",
         "",
         {"#:SL 14:05:09#", "#:SG -02#", "#:SC 06/21/01#"}},
        {"the PC's zone UT",
         true,
         false,
         "UT",
         "",
         {"#:SL 14:05:09#", "#:SG +00#", "#:SC 12/24/99#"}},
        {"the PC's zone MEZ",
         true,
         false,
         "MEZ",
         "",
         {"#:SL 14:05:09#", "#:SG -01#", "#:SC 12/24/99#"}},
        {"the dialog's fields",
         false,
         false,
         "MESZ",
         "UT +05",
         {"#:SL 23:58:07#", "#:SG +05#", "#:SC 12/24/99#"}},
        {"the dialog's zone MESZ",
         false,
         true,
         "UT",
         "MESZ",
         {"#:SL 23:58:07#", "#:SG -02#", "#:SC 06/21/01#"}},
    };
    p->SZeitLabel.setText("14:05:09");
    // The weekday behind the date belongs to the label and must not reach the command.
    p->SDatumLabel.setText("21.06.2001 (Do)");
    d.StundenEdit.setText("23");
    d.MinutenEdit.setText("58");
    d.SekundenEdit.setText("07");
    d.TagEdit.setText("24");
    d.MonatEdit.setText("12");
    d.JahrEdit.setText("1999");
    // The "1" and the text behind it arrive as one stretch up to the "#". No second text is
    // scripted, so the second read finds nothing, which is why the last reply is empty at the end.
    port.respond("#:SC 06/21/01#", "1Updating        planetary data.#");
    for (const auto& c : cases) {
        p->SZoneLabel.setText(c.sZone);
        d.ZoneEdit.setText(c.zoneEdit);
        d.UhrzeitCheckBox.setChecked(c.systemzeit);
        d.DatumCheckBox.setChecked(c.systemdatum);
        port.respond(c.writes[0], "1");
        port.respond(c.writes[1], "1");
        auftraege().setzen(Auftrag::DatumZeitSetzen);
        takt();
        EXPECT_EQ(neueWrites(), nachPoll(c.writes)) << c.what;
        EXPECT_FALSE(auftraege().enthaelt(Auftrag::DatumZeitSetzen)) << c.what;
        EXPECT_FALSE(F().UpdateInfoForm->visible()) << c.what;
    }
    // The three characters come with the first text, which the first read takes whole.
    EXPECT_EQ(V().Antwort, "");
}

// A telescope that leaves out the "1" of ":SL" shifts the characters: the ":SC" read then begins
// with the first text. It is read to its end all the same, and the second one after it, so
// nothing is left on the line for the next tick.
TEST_F(TaktTest, AMissingOneBeforeTheDatesTextsCostsNoTick) {
    TDatumUhrzeitForm& d = *F().DatumUhrzeitForm;
    d.UhrzeitCheckBox.setChecked(true);
    d.DatumCheckBox.setChecked(true);
    p->SZeitLabel.setText("14:05:09");
    p->SZoneLabel.setText("MESZ");
    p->SDatumLabel.setText("21.06.2001 (Do)");
    port.respond("#:SL 14:05:09#", "");
    port.respond("#:SG -02#", "1");
    port.respond("#:SC 06/21/01#", "1Updating Planetary Data#" + std::string(32, ' ') + "#");
    auftraege().setzen(Auftrag::DatumZeitSetzen);
    takt();
    EXPECT_EQ(neueWrites(), nachPoll({"#:SL 14:05:09#", "#:SG -02#", "#:SC 06/21/01#"}));
    EXPECT_EQ(port.input, "") << "left for the next tick";
    // The last reply kept is the second text with its "#", 33 characters. This shows that both
    // texts were read, not merely discarded by the next tick's purge.
    EXPECT_EQ(V().Antwort, std::string(32, ' ') + "#");
    // Emptied so that the expected texts below can only come from the second tick. The first one
    // had already filled the labels with the same values.
    p->RektLabel.setText("");
    p->SternzeitLabel.setText("");
    takt();
    EXPECT_EQ(neueWrites(), kStatusabfrage);
    EXPECT_EQ(p->TrackingLabel.text(), "60.1 Hz");
    EXPECT_EQ(p->RektLabel.text(), "05h 34' 12\"");
    EXPECT_EQ(p->HoeheLabel.text(), cp("+45° 10' 05\""));
    EXPECT_EQ(p->DatumLabel.text(), "21.06.2001");
    EXPECT_EQ(p->SternzeitLabel.text(), "08:12:33");
    EXPECT_TRUE(errorBoxes().empty());
}

// The PC's zone label counts hours east of UT; the telescope takes the hours to add to local time
// for UT, so zone z goes out as -z in two digits. The telescope's own zone text (the dialog's
// field) already carries its sign and goes out as it is.
TEST_F(TaktTest, ThePcsZoneGoesOutWithTheTelescopesSign) {
    TDatumUhrzeitForm& d = *F().DatumUhrzeitForm;
    const struct {
        const char* label;
        const char* befehl;
    } cases[] = {
        {"UT + 3", "#:SG -03#"}, {"UT -5", "#:SG +05#"},  {"UT", "#:SG +00#"},
        {"MEZ", "#:SG -01#"},    {"MESZ", "#:SG -02#"},   {"UT +12", "#:SG -12#"},
        {"UT -11", "#:SG +11#"}, {"UT -12", "#:SG +12#"}, {"UT +13", "#:SG -13#"},
        {"UT +14", "#:SG -14#"}, {"UT -1", "#:SG +01#"},  {"UT +10", "#:SG -10#"},
        {"UT -0", "#:SG +00#"},  {"UT + 0", "#:SG +00#"},
    };
    d.UhrzeitCheckBox.setChecked(true);
    d.DatumCheckBox.setChecked(true);
    d.ZoneEdit.setText("UT +05"); // not read while the PC's time is taken
    p->SZeitLabel.setText("14:05:09");
    p->SDatumLabel.setText("21.06.2001 (Do)");
    for (const auto& c : cases) {
        p->SZoneLabel.setText(c.label);
        auftraege().setzen(Auftrag::DatumZeitSetzen);
        takt();
        EXPECT_EQ(neueWrites(), nachPoll({"#:SL 14:05:09#", c.befehl, "#:SC 06/21/01#"}))
            << c.label;
    }
    // Through the label the system tick makes, for every whole zone the PC can have.
    for (int z = -12; z <= 14; ++z) {
        p->SZoneLabel.setText(systemZoneText(z));
        auftraege().setzen(Auftrag::DatumZeitSetzen);
        takt();
        char befehl[32];
        // The format forces a sign and fills up to two digits: zone 3 gives "-03", zone -12 gives
        // "+12" and zone 0 gives "+00".
        std::snprintf(befehl, sizeof befehl, "#:SG %+03d#", -z);
        // Index 9 is the zone: the poll takes 0 to 7 and the time command 8.
        EXPECT_EQ(neueWrites().at(9), befehl) << z;
    }
    // The telescope's own zone, as the dialog's field holds it.
    const struct {
        const char* zoneEdit;
        const char* befehl;
    } teleskop[] = {{"UT +05", "#:SG +05#"}, {"UT -03", "#:SG -03#"}, {"MEZ", "#:SG -01#"}};
    // From here on the zone comes from the dialog, and the PC's label, still holding the last zone
    // of the loop, must have no influence. The name MEZ is the exception to sending the text as it
    // is: it is turned into -01.
    d.UhrzeitCheckBox.setChecked(false);
    for (const auto& c : teleskop) {
        d.ZoneEdit.setText(c.zoneEdit);
        auftraege().setzen(Auftrag::DatumZeitSetzen);
        takt();
        EXPECT_EQ(neueWrites().at(9), c.befehl) << c.zoneEdit;
    }
}

// The dialog's fields go into the commands as the tick finds them: the zone is never checked and
// the others may be edited after "OK". A "#" there would end the command early and let the rest
// go out as a command of its own (here ":Q#", which stops every slew).
TEST_F(TaktTest, AHashInTheDialogsFieldsCannotEndTheCommandsEarly) {
    TDatumUhrzeitForm& d = *F().DatumUhrzeitForm;
    // Hours, minutes, seconds, zone, day, month, year.
    const std::array<tk::Edit*, 7> felder = {&d.StundenEdit, &d.MinutenEdit, &d.SekundenEdit,
                                             &d.ZoneEdit,    &d.TagEdit,     &d.MonatEdit,
                                             &d.JahrEdit};
    const struct {
        const char* what;
        std::array<const char*, 7> texte;
        std::vector<std::string> writes;
    } cases[] = {
        {"zone",
         {"23", "58", "07", "UT #:Q", "24", "12", "1999"},
         {"#:SL 23:58:07#", "#:SG ?:Q#", "#:SC 12/24/99#"}},
        {"time",
         {"1#", "#5", "0#", "MEZ", "24", "12", "1999"},
         {"#:SL 1?:?5:0?#", "#:SG -01#", "#:SC 12/24/99#"}},
        {"date",
         {"23", "58", "07", "UT", "#1", "1#", "19#9"},
         {"#:SL 23:58:07#", "#:SG +00#", "#:SC 1?/?1/?9#"}},
    };
    d.UhrzeitCheckBox.setChecked(false);
    d.DatumCheckBox.setChecked(false);
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < felder.size(); ++i) {
            felder[i]->setText(c.texte[i]);
        }
        auftraege().setzen(Auftrag::DatumZeitSetzen);
        takt();
        EXPECT_EQ(neueWrites(), nachPoll(c.writes)) << c.what;
        EXPECT_FALSE(auftraege().enthaelt(Auftrag::DatumZeitSetzen)) << c.what;
    }
}

// Checked object types go out as capitals and unchecked ones as small letters, hence "GpdcO" for G
// and O. "#:Sq#" only steps the quality on by one, so the number sent depends on the quality
// currently shown: from "SU" over "EX" to "VG" takes two. Numbers are filled up to fixed widths,
// so 5 becomes "05", 7 becomes "007" and -5.5 becomes "-05.5". The object queries at the end show
// the first match.
TEST_F(TaktTest, TheFindRequestSendsReadsStartsAndShowsTheFirstMatch) {
    TFindForm& f = *F().FindForm;
    f.GCheckBox.setChecked(true);
    f.OCheckBox.setChecked(true);
    f.VGRadioButton.setChecked(true);
    f.HoeheEdit.setText("5");
    f.FeldgroesseEdit.setText("7");
    f.MinEdit.setText("12");
    f.MaxEdit.setText("-5.5");
    f.MinSizeEdit.setText("45");
    f.MaxSizeEdit.setText("200");
    p->FBetterLabel.setText("SU");
    auftraege().setzen(Auftrag::FindParameterSetzen);
    takt();
    EXPECT_EQ(neueWrites(),
              nachPoll(plus(plus(plus({"#:Sy GpdcO#", "#:Sq#", "#:Sq#", "#:Sh 05#", "#:SF 007#",
                                       "#:Sf +12.0#", "#:Sb -05.5#", "#:Sl 045#", "#:Ss 200#"},
                                      kFindLesen),
                                 {"#:LF#"}),
                            kObjektinfo)));
    EXPECT_FALSE(auftraege().enthaelt(Auftrag::FindParameterSetzen));
}

// Unlike the other requests, a find whose sending breaks off is not kept for the next tick. The
// user sees one box and would have to start the find again. The search itself must not start with
// half of its parameters set.
TEST_F(TaktTest, AFindRequestWhoseSendingFailsIsDoneAllTheSame) {
    F().FindForm->GCheckBox.setChecked(true);
    auftraege().setzen(Auftrag::FindParameterSetzen);
    port.refused = {"#:Sh 00#"};
    F().FindForm->HoeheEdit.setText("00");
    takt();
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Kommunikationsfehler"});
    EXPECT_FALSE(auftraege().enthaelt(Auftrag::FindParameterSetzen));
    EXPECT_EQ(anzahl(neueWrites(), "#:LF#"), 0);
}

// The goto's replies, from the button and from the tick alike.
TEST_F(TaktTest, GotoRepliesAndTheCometTimer) {
    const struct {
        const char* antwort;
        std::vector<std::string> boxes;
        bool timerLaeuft;
    } cases[] = {
        {"0", {}, false},
        {"1", {"Objekt steht unter dem Horizont"}, true},
        {"2", {cp("Objekt steht unter dem Höhe-Grenzwert")}, true},
        {"X", {}, true},
        {"", {}, true},
    };
    for (const auto& c : cases) {
        platform.boxes.clear();
        // Switched on again for each row, because the accepted goto of the first row switches it
        // off.
        p->KometTimer.setEnabled(true);
        port.respond("#:MS#", c.antwort);
        p->GotoButton.click();
        EXPECT_EQ(neueWrites(), std::vector<std::string>{"#:MS#"}) << c.antwort;
        EXPECT_EQ(errorBoxes(), c.boxes) << c.antwort;
        EXPECT_EQ(p->KometTimer.enabled(), c.timerLaeuft) << c.antwort;
    }
}

// The five buttons must stay silent too: no command, no box and none of the forms. A notice after
// an unsent sync would claim a success that did not happen.
TEST_F(TaktTest, GotoAndSyncDoNothingWhileTheLinkIsClosed) {
    V().TeleskopVerbunden = false;
    p->GotoButton.click();
    p->SyncButton.click();
    p->FieldButton.click();
    p->NextButton.click();
    p->PreviousButton.click();
    EXPECT_TRUE(port.writes.empty());
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_FALSE(F().MatchForm->visible());
    EXPECT_FALSE(F().FindForm->visible());
}

// With the Sun's name on the panel, the goto button only opens the warning. Its OK button then
// sets the goto request instead of writing itself, so the command goes out with the next tick. The
// name is not checked a second time there; otherwise the warning would come back and the goto
// would never be sent.
TEST_F(TaktTest, GotoToTheSunWaitsForTheWarningAndGoesOnce) {
    struct : protokoll::Senke {
        void zeile(std::string_view z) override {
            if (z.find(" * Warnung: ") != std::string_view::npos) {
                // Cut off at the keyword, so whatever the log puts in front does not enter the
                // comparison. The text is copied into a string because the view does not own its
                // characters.
                warnungen.emplace_back(z.substr(z.find("Warnung: ")));
            }
        }
        std::vector<std::string> warnungen;
    } mitschrift;
    protokoll::setSenke(&mitschrift);
    p->ObjektNameLabel.setText("SONNE");
    p->GotoButton.click();
    EXPECT_TRUE(F().WarnungsForm->visible());
    p->GotoButton.click(); // a second click while the warning is open changes nothing
    // The sink is a local object and has to be taken out again before the test ends, or the log
    // would keep a pointer to a destroyed object.
    protokoll::setSenke(nullptr);
    EXPECT_TRUE(port.writes.empty());
    // The log says the warning was shown, once.
    EXPECT_EQ(mitschrift.warnungen,
              std::vector<std::string>{
                  "Warnung: Das Teleskop wird nach Anklicken von OK auf die Sonne geschwenkt. "
                  "Bitte die erforderlichen Schutzmaßnahmen vornehmen!"});
    takt();
    EXPECT_EQ(neueWrites(), kStatusabfrage);

    F().WarnungsForm->Button1.click();
    EXPECT_FALSE(F().WarnungsForm->visible());
    EXPECT_TRUE(auftraege().enthaelt(Auftrag::GotoAusfuehren));
    p->ObjektNameLabel.setText("MOND"); // replaced meanwhile: the confirmed goto still goes
    takt();
    EXPECT_EQ(neueWrites(), nachPoll({"#:MS#"}));
    takt();
    EXPECT_EQ(neueWrites(), kStatusabfrage);
}

// The warning goes by the object name on the panel, not by the coordinates themselves. The
// coordinates are sent at once and only the goto is held back, so after the confirmation a bare
// "#:MS#" is enough.
TEST_F(TaktTest, CoordinatesWhileThePanelNamesTheSunAskForTheWarningFirst) {
    p->ObjektNameLabel.setText("SONNE");
    auftraege().setzen(Auftrag::KoordinatenAnfahren);
    takt();
    const auto w = neueWrites();
    EXPECT_EQ(anzahl(w, "#:Sr 12:00:00#"), 1);
    EXPECT_EQ(anzahl(w, "#:MS#"), 0);
    EXPECT_TRUE(F().WarnungsForm->visible());
    F().WarnungsForm->Button1.click();
    takt();
    EXPECT_EQ(neueWrites(), nachPoll({"#:MS#"})); // to the coordinates the telescope holds
}

// Ticks come every 500 ms, so four of them run while the box is open. If the request were cleared
// only after the box, each of them would find it still set and send the goto again. "SONNE" on the
// panel checks in addition that a confirmed goto does not ask for the warning once more.
TEST_F(TaktTest, ConfirmedGotoClearsItsRequestBeforeTheRefusalBox) {
    platform.timeInBox = 2000ms; // ticks run under the box
    port.respond("#:MS#", "1");
    auftraege().setzen(Auftrag::GotoAusfuehren);
    p->ObjektNameLabel.setText("SONNE");
    takt();
    const auto w = neueWrites();
    EXPECT_EQ(anzahl(w, "#:MS#"), 1);
    EXPECT_EQ(anzahl(w, "#:GT#"), 5); // this tick and four under the box
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Objekt steht unter dem Horizont"});
    EXPECT_FALSE(F().WarnungsForm->visible());
}

// The notice comes only after the command has been sent. A failed write therefore shows the error
// box alone and leaves the notice closed, as the last part checks.
TEST_F(TaktTest, SyncReadsItsReplyAndShowsTheNotice) {
    port.respond("#:CM#", "Coordinates     matched.        #");
    p->SyncButton.click();
    EXPECT_EQ(neueWrites(), std::vector<std::string>{"#:CM#"});
    EXPECT_EQ(V().Antwort, "Coordinates     matched.        #");
    EXPECT_TRUE(F().MatchForm->visible());
    p->SyncButton.click(); // also when the notice is shown already
    EXPECT_EQ(neueWrites(), std::vector<std::string>{"#:CM#"});
    EXPECT_TRUE(F().MatchForm->visible());
    F().MatchForm->Button1.click();
    EXPECT_FALSE(F().MatchForm->visible());

    port.writesFail = true;
    p->SyncButton.click();
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Kommunikationsfehler"});
    EXPECT_FALSE(F().MatchForm->visible());
}

// A write that fails under an earlier tick's open error box adds no other box; the ticks go on and
// the poll resumes by itself when the link recovers.
TEST_F(TaktTest, FailingTicksDoNotStackBoxes) {
    platform.timeInBox = 5000ms;
    port.writesFail = true;
    takt();
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Kommunikationsfehler"});
    EXPECT_EQ(port.purges, 11); // this tick and ten under the box
    port.writesFail = false;
    platform.boxes.clear();
    platform.timeInBox = 0ms;
    takt();
    EXPECT_EQ(neueWrites(), kStatusabfrage);
    EXPECT_TRUE(errorBoxes().empty());
}

// The message now comes from the port's read and not from a refused write, but the rule is the
// same. Five purges are the outer tick and the four that fit into 2000 ms.
TEST_F(TaktTest, PortErrorsUnderAnOpenBoxAreNotStackedEither) {
    platform.timeInBox = 2000ms;
    port.readError = "ReadFile function failed (win error code: 5)";
    takt();
    EXPECT_EQ(errorBoxes(),
              std::vector<std::string>{"ReadFile function failed (win error code: 5)"});
    EXPECT_EQ(port.purges, 5);
    EXPECT_TRUE(V().TeleskopVerbunden); // the port is still there: the link stays open
}

// A dialog's refusal of the user's input reports no failure: a tick that fails under it still
// shows its own box (and the ticks under that one hold theirs back).
TEST_F(TaktTest, ATickUnderAnInputErrorStillReportsItsFailure) {
    // Just long enough for one tick, at 500 ms, to run under the dialog's box and fail there.
    platform.timeInBox = 600ms;
    port.refused = {"#:GT#"};
    TDatumUhrzeitForm& zeit = *F().DatumUhrzeitForm;
    TFindForm& find = *F().FindForm;
    // An empty year makes the date dialog refuse its OK; having no object type checked does the
    // same for the find dialog below.
    zeit.JahrEdit.setText("");
    for (tk::CheckBox* typ :
         {&find.GCheckBox, &find.PCheckBox, &find.DCheckBox, &find.CCheckBox, &find.OCheckBox}) {
        typ->setChecked(false);
    }
    const struct {
        const char* dialog;
        tk::Button& ok;
        std::string meldung;
    } faelle[] = {
        {"Datum und Uhrzeit", zeit.OKButton, "Fehlerhafte Jahresangabe"},
        {"Find", find.OKButton, cp("Kein Objekttyp ausgewählt")},
    };
    for (const auto& f : faelle) {
        platform.boxes.clear();
        f.ok.click();
        EXPECT_EQ(errorBoxes(), (std::vector<std::string>{f.meldung, "Kommunikationsfehler"}))
            << f.dialog;
    }
}

// The purge is the tick's first access to the port, so it is the one that meets the loss. Closing
// the link also stops the timer, so no further ticks follow although the box stays open long
// enough for several. The menu entries change over, so that only connecting is offered.
TEST_F(TaktTest, AVanishedPortClosesTheLinkWithOneBox) {
    platform.timeInBox = 2000ms;
    auftraege().setzen(Auftrag::MessierWaehlen);
    port.unplug();
    takt();
    EXPECT_EQ(errorBoxes(),
              std::vector<std::string>{"PurgeComm function failed (win error code: 5)"});
    EXPECT_FALSE(V().TeleskopVerbunden);
    EXPECT_FALSE(p->TeleskopTimer.enabled());
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(p->aufbauen1.enabled());
    EXPECT_FALSE(p->trennen1.enabled());
    EXPECT_FALSE(p->Synchronisieren1.enabled());
    EXPECT_FALSE(p->DatumUhrzeitTeleskop1.enabled());
    EXPECT_EQ(p->PortLabel.text(), "getrennt");
    EXPECT_EQ(p->PortLabel.color(), tk::kRed);
    EXPECT_EQ(p->AlignmentLabel.text(), "?");
    EXPECT_TRUE(port.writes.empty());
    EXPECT_TRUE(auftraege().enthaelt(Auftrag::MessierWaehlen)); // waits for the next connect

    // Plugged in again, the menu connects as ever.
    port.plugIn();
    statusAntworten();
    // The ACK character asks for the telescope's alignment, which connecting needs; "P" stands for
    // polar.
    port.respond("\x06", "P");
    p->aufbauen1.click();
    EXPECT_TRUE(V().TeleskopVerbunden);
    EXPECT_FALSE(port.gone());
}

// The button writes without a purge, so its error names WriteFile. It does not close the link
// itself: the next tick, running under the open box, finds the port gone and does so without a box
// of its own.
TEST_F(TaktTest, AVanishedPortMetByAButtonClosesTheLinkUnderItsBox) {
    platform.timeInBox = 1000ms;
    port.unplug();
    p->GotoButton.click();
    // The tick under the button's box closes the link and shows no second box.
    EXPECT_EQ(errorBoxes(),
              std::vector<std::string>{"WriteFile function failed (win error code: 5)"});
    EXPECT_FALSE(V().TeleskopVerbunden);
    EXPECT_FALSE(p->TeleskopTimer.enabled());
}

// A port that tells it is gone without failing its operations still closes the link.
struct GonePort : ScriptedPort {
    bool weg = false;
    bool gone() const override { return weg; }
};

TEST_F(TaktTest, APortGoneWithoutAnErrorClosesAfterItsFailedWrite) {
    GonePort gp;
    // The fixture's program works on the fixture's port. It has to go before another one is
    // started on this port.
    programm.reset();
    starten(gp);
    gp.open("COM1");
    // The connection is set up by hand, because this port has no replies scripted that connecting
    // could read.
    V().TeleskopVerbunden = true;
    p->TeleskopTimer.setEnabled(true);
    gp.writesFail = true;
    gp.weg = true;
    takt();
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Kommunikationsfehler"});
    EXPECT_FALSE(V().TeleskopVerbunden);
    // The port is a local variable and is destroyed when the test body ends, before the fixture.
    // The program has to be ended first so that it does not outlive the port it uses.
    programm.reset();
}

// Two kinds of reply are told apart: a marker text in it replaces the columns by "?" and a remark,
// everything else is cut by column. Plain coordinates keep the first nine characters as a name. If
// both markers occur, the unsuccessful search wins.
TEST_F(TaktTest, ObjectInformationMarkersAndShortReplies) {
    const struct {
        const char* what;
        std::string antwort;
        std::vector<std::string> felder; // name, rating, type, magnitude, size, remark
    } cases[] = {
        {"catalogue object",
         "CNGC1976 SU DNEBMAG 3.9 SZ 66.0'#",
         {"CNGC1976 ", "SU ", "DNEB", " 3.9 ", " 66.0'", ""}},
        {"coordinates",
         "Coordinates      Object         #",
         {"Coordinat", "?", "?", "?", "?", "Nur Koordinaten"}},
        {"user-defined",
         "CNGC0000        User definded.  #",
         {"?", "?", "?", "?", "?", "benutzerdefiniert"}},
        {"no match",
         "No matching     object          #",
         {"?", "?", "?", "?", "?", "Suche erfolglos"}},
        {"both markers",
         "User definded, no matching      #",
         {"?", "?", "?", "?", "?", "Suche erfolglos"}},
        {"short reply", "M31 SU GAL#", {"M31 SU GA", "L#", "", "", "", ""}},
        {"no reply", "", {"", "", "", "", "", ""}},
    };
    V().MessierNummer = 1;
    for (const auto& c : cases) {
        port.respond("#:LI#", c.antwort);
        auftraege().setzen(Auftrag::MessierWaehlen);
        // The colour is set to the one that marks comet tracking; filling the text must not reset
        // it.
        p->BemerkungLabel.setColor(tk::kRed);
        takt();
        const std::vector<std::string> felder = {
            p->ObjektNameLabel.text(),  p->RatingLabel.text(),  p->TypLabel.text(),
            p->HelligkeitsLabel.text(), p->GroesseLabel.text(), p->BemerkungLabel.text()};
        EXPECT_EQ(felder, c.felder) << c.what;
        EXPECT_EQ(p->BemerkungLabel.color(), tk::kRed) << c.what; // its colour stays
        EXPECT_EQ(p->ODeklLabel.text(), cp("+41° 16'")) << c.what;
    }
}

// Two records: a real orbit and an empty one. The index into them counts from 1, so 1 is Encke, 2
// is the empty record and 0 means that none is chosen.
struct KometTest : TaktTest {
    KometTest() {
        VantiroDef& v = V();
        v.Bahnelemente = {encodeBahnelement(testing::encke()), TBahnelement{}};
        v.BahnelementAnzahl = 2;
        v.KometIndex = 1;
        v.SystemJahr = 2023, v.SystemMonat = 10, v.SystemTag = 22, v.SystemStunden = 20;
    }
};

// With tracking switched on, an accepted goto starts the timer: 5 minutes times 60000 give 300000
// ms. It also enables the menu entry that stops the tracking and shows the remark in red. The
// expected commands and texts are built with the program's own formatting functions, as the
// computed position is not fixed here.
TEST_F(KometTest, TheCometIsSentGoneToAndTracked) {
    VantiroDef& v = V();
    F().KometForm->GuideCheckBox.setChecked(true);
    v.KometPeriodeMinuten = 5;
    auftraege().setzen(Auftrag::KometAnfahren);
    takt();
    const auto w = neueWrites();
    ASSERT_EQ(w.size(), kStatusabfrage.size() + 3);
    EXPECT_EQ(w[8], rektBefehl(v.KometRekt));
    EXPECT_EQ(w[9], deklBefehl(v.KometDekl));
    EXPECT_EQ(w[10], "#:MS#"); // no #:LC 0000# in front
    EXPECT_FALSE(auftraege().enthaelt(Auftrag::KometAnfahren));
    EXPECT_EQ(p->ObjektNameLabel.text(), "2P/Encke");
    EXPECT_EQ(p->TypLabel.text(), "");
    char hell[16];
    std::snprintf(hell, sizeof hell, "%4.1Lf", v.KometHelligkeit);
    EXPECT_EQ(p->HelligkeitsLabel.text(), hell);
    EXPECT_EQ(p->ORektLabel.text(), rektText(v.KometRekt));
    EXPECT_EQ(p->ODeklLabel.text(), deklText(v.KometDekl));
    EXPECT_TRUE(p->KometTimer.enabled());
    EXPECT_EQ(ms(p->KometTimer.interval()), 300000U);
    EXPECT_TRUE(p->Kometennachfuehrungstoppen1.enabled());
    EXPECT_EQ(p->BemerkungLabel.text(), cp("Kometennachführung"));
    EXPECT_EQ(p->BemerkungLabel.color(), tk::kRed);
}

// The topocentric correction may carry a right ascension just across 0 h (found by a search over
// dates; Hamburg, zone 1): it goes out and shows within 0 h..24 h.
TEST_F(KometTest, ARightAscensionAcross0hGoesOutWithin24Hours) {
    VantiroDef& v = V();
    const struct {
        const char* what;
        BahnelementFelder satz;
        int jahr, monat, tag, minute;
        bool unter0; // the computed value: below 0 h, otherwise from 24 h on
        const char* befehl;
        const char* text;
    } cases[] = {
        {"Encke, below 0 h", testing::encke(), 2016, 4, 14, 1034, true, "#:Sr 23:59:59#",
         "23h 59' 59\""},
        {"Ceres, from 24 h on", testing::ceres(), 2026, 11, 4, 819, false, "#:Sr 00:00:00#",
         "00h 00' 00\""},
    };
    // Hamburg lies 10 degrees east, so eastern longitudes count negative here.
    v.Zeitzone = 1, v.Sommerzeit = false, v.Laenge = -10, v.Breite = 53.6L;
    for (const auto& c : cases) {
        v.Bahnelemente = {encodeBahnelement(c.satz)};
        v.BahnelementAnzahl = 1;
        v.SystemJahr = c.jahr, v.SystemMonat = c.monat, v.SystemTag = c.tag;
        v.SystemStunden = c.minute / 60.0L;
        auftraege().setzen(Auftrag::KometAnfahren);
        takt();
        // Makes sure that the case still hits the edge: the stored value itself stays outside 0
        // h..24 h, and only the command and the label bring it back. Without this check, a change
        // in the computation could turn the test into one of ordinary values.
        EXPECT_EQ(c.unter0 ? v.KometRekt < 0 : v.KometRekt >= 24, true)
            << c.what << ": " << static_cast<double>(v.KometRekt);
        const auto w = neueWrites();
        ASSERT_GT(w.size(), 8U) << c.what;
        EXPECT_EQ(w[8], c.befehl) << c.what;
        EXPECT_EQ(p->ORektLabel.text(), c.text) << c.what;
    }
}

// Without the check box the comet is treated like any other target: one goto, no timer and no
// remark.
TEST_F(KometTest, WithoutTrackingOneGotoAndNoTimer) {
    auftraege().setzen(Auftrag::KometAnfahren);
    takt();
    EXPECT_EQ(anzahl(neueWrites(), "#:MS#"), 1);
    EXPECT_FALSE(p->KometTimer.enabled());
    EXPECT_EQ(p->BemerkungLabel.text(), "");
}

// Even the interval has to stay: 2 minutes were running, and the refused goto must neither stop
// the timer nor give it the new period.
TEST_F(KometTest, ARefusedGotoLeavesARunningTimerAsItWas) {
    F().KometForm->GuideCheckBox.setChecked(true);
    p->KometTimer.setInterval(120000);
    p->KometTimer.setEnabled(true);
    port.respond("#:MS#", "1");
    auftraege().setzen(Auftrag::KometAnfahren);
    takt();
    EXPECT_TRUE(p->KometTimer.enabled());
    EXPECT_EQ(ms(p->KometTimer.interval()), 120000U);
}

TEST_F(KometTest, ALongPeriodStillGivesATimerThatFires) {
    F().KometForm->GuideCheckBox.setChecked(true);
    // 71583 minutes are 4294980000 ms, which is more than 32 bits hold; a wrapped product would
    // leave only 12704 ms. The interval has to stop at the largest value its type can take
    // instead.
    V().KometPeriodeMinuten = 71583; // beyond 2^31 ms
    auftraege().setzen(Auftrag::KometAnfahren);
    takt();
    using Intervall = decltype(p->KometTimer.interval());
    // Computed in 64 bits, so the product itself cannot overflow, and then limited to the timer's
    // type, whichever width that is.
    const auto erwartet = std::min<std::uint64_t>(
        71583ULL * 60000ULL, static_cast<std::uint64_t>(std::numeric_limits<Intervall>::max()));
    EXPECT_EQ(static_cast<std::uint64_t>(p->KometTimer.interval()), erwartet);
    EXPECT_GT(ms(p->KometTimer.interval()), 0U);
}

TEST_F(KometTest, AFailedDeclinationWriteSendsBothAgainNextTick) {
    auftraege().setzen(Auftrag::KometAnfahren);
    takt();
    // The first run only serves to learn the exact declination command. The system time in the
    // data does not change between the runs, so the second one builds the same text and the
    // refusal hits it.
    const std::string dekl = neueWrites()[9];
    auftraege().setzen(Auftrag::KometAnfahren);
    port.refused = {dekl};
    takt();
    EXPECT_TRUE(auftraege().enthaelt(Auftrag::KometAnfahren));
    EXPECT_EQ(anzahl(neueWrites(), "#:MS#"), 0);
    port.refused.clear();
    takt();
    const auto w = neueWrites();
    // The right ascension is sent again although it went out before the failure, so the telescope
    // gets both halves of one position in the same tick.
    EXPECT_TRUE(w[8].starts_with("#:Sr "));
    EXPECT_EQ(w[9], dekl);
    EXPECT_FALSE(auftraege().enthaelt(Auftrag::KometAnfahren));
}

// A comet request without a position sends nothing and says so once.
TEST_F(KometTest, NoValidPositionSendsNothing) {
    // The timer must keep its state and its interval in each case, so a running tracking is not
    // ended by one failed computation.
    const struct {
        const char* what;
        std::int16_t index;
        bool timerLaeuft;
    } cases[] = {
        {"no comet chosen", 0, false},
        {"beyond the table", 3, true},
        {"a record without an orbit", 2, true},
    };
    for (const auto& c : cases) {
        platform.boxes.clear();
        V().KometIndex = c.index;
        p->KometTimer.setInterval(60000);
        p->KometTimer.setEnabled(c.timerLaeuft);
        auftraege().setzen(Auftrag::KometAnfahren);
        // Ticks run under the box. The request has to be gone by then, or they would each report
        // the missing position again.
        platform.timeInBox = 1000ms;
        takt();
        EXPECT_EQ(errorBoxes(), std::vector<std::string>{cp("Keine gültige Kometenposition")})
            << c.what;
        const auto w = neueWrites();
        // The ticks under the box add polls of their own, so only the first eight writes are
        // compared and the rest is checked for commands. The status queries begin with "#:G", so a
        // count of "#:S" finds only values sent to the telescope.
        EXPECT_EQ(std::vector<std::string>(w.begin(), w.begin() + 8), kStatusabfrage) << c.what;
        EXPECT_EQ(anzahl(w, "#:MS#"), 0) << c.what;
        EXPECT_EQ(std::count_if(w.begin(), w.end(),
                                [](const std::string& s) { return s.starts_with("#:S"); }),
                  0)
            << c.what;
        EXPECT_FALSE(auftraege().enthaelt(Auftrag::KometAnfahren)) << c.what;
        EXPECT_EQ(p->KometTimer.enabled(), c.timerLaeuft) << c.what;
        EXPECT_EQ(ms(p->KometTimer.interval()), 60000U) << c.what;
        platform.timeInBox = 0ms;
    }
}

} // namespace
} // namespace vantiro

namespace vantiro {
namespace {

using namespace std::chrono_literals;

// The tick against the simulated telescope in virtual time.
struct TaktSimTest : SimFixture {
    TaktSimTest() {
        p->aufbauen1.click();
        neueBefehle();
    }
};

TEST_F(TaktSimTest, ThePollReadsTheTelescopeInHighPrecision) {
    takt();
    EXPECT_EQ(neueBefehle(), (std::vector<std::string>{":GT#", ":GR#", ":GD#", ":GZ#", ":GA#",
                                                       ":GC#", ":GL#", ":GS#"}));
    EXPECT_TRUE(errorBoxes().empty());
    EXPECT_EQ(p->TrackingLabel.text(), "60.1 Hz");
    EXPECT_EQ(p->DatumLabel.text(), "21.06.2001"); // 12:05 UT, one hour ahead in local time
    EXPECT_EQ(p->ZeitLabel.text().substr(0, 5), "13:05");
    const std::string rekt = p->RektLabel.text();
    // Two digits each with "h ", "' " and the closing quote make eleven characters, so the seconds
    // stand at positions 8 and 9. The size has to be checked first, or the substrings below could
    // start behind the end.
    ASSERT_EQ(rekt.size(), 11U) << rekt;
    EXPECT_EQ(rekt.substr(2, 2), "h ");
    EXPECT_NE(rekt.substr(8, 2), "  "); // seconds shown: the link is in high precision
}

// Replies whose characters come one at a time, each well within the reply time-out, are read
// whole: the poll shows what it shows when they come at once.
TEST_F(TaktSimTest, RepliesArrivingOneCharacterAtATimeAreReadWhole) {
    port.session().faults().split = true;
    port.session().faults().splitGap = 300ms;
    const auto vorher = uhr->now();
    takt();
    EXPECT_TRUE(errorBoxes().empty());
    // Eight replies of at least four characters with 300 ms each take 9.6 s of virtual time. A
    // tick that gave up on a reply early would be faster.
    EXPECT_GE(uhr->now() - vorher, 8 * 300ms * 4); // at least four characters per reply
    EXPECT_EQ(p->TrackingLabel.text(), "60.1 Hz");
    EXPECT_EQ(p->DatumLabel.text(), "21.06.2001");
    for (const tk::Label* zeit : {&p->ZeitLabel, &p->SternzeitLabel}) {
        const std::string t = zeit->text();
        ASSERT_EQ(t.size(), 8U) << zeit->name() << " " << t;
        EXPECT_EQ(t[2], ':') << t;
        EXPECT_EQ(t[5], ':') << t;
    }
    // The sidereal time is the poll's last query, so its reply is the one left: eight characters
    // and the "#".
    EXPECT_EQ(V().Antwort.size(), 9U); // the sidereal time, its "#" included
    EXPECT_EQ(V().Antwort.back(), '#');
}

TEST_F(TaktSimTest, ADateChangeWaitsForTheRecomputationUnderTheNotice) {
    TDatumUhrzeitForm& d = *F().DatumUhrzeitForm;
    platform.advance(500ms); // the system tick fills the PC side
    neueBefehle();
    d.UhrzeitCheckBox.setChecked(true);
    d.DatumCheckBox.setChecked(true);
    std::vector<bool> gezeigt;
    // Records the visibility at each change, because the notice is open only while the tick is
    // running and would be missed by a check afterwards.
    F().UpdateInfoForm->subscribe([&] { gezeigt.push_back(F().UpdateInfoForm->visible()); });
    V().TeleskopAuftraege.setzen(Auftrag::DatumZeitSetzen);
    const auto vorher = uhr->now();
    takt();
    EXPECT_TRUE(errorBoxes().empty());
    const auto befehle = neueBefehle();
    // Eight queries and three commands; the range from index 8 on needs at least that many.
    ASSERT_GE(befehle.size(), 11U);
    EXPECT_EQ(std::vector<std::string>(befehle.begin() + 8, befehle.end()),
              (std::vector<std::string>{":SL 14:05:09#", ":SG -02#", ":SC 06/21/01#"}));
    EXPECT_EQ(V().Antwort, std::string(32, ' ') + "#"); // the second text, after the pause
    // The telescope takes several seconds between its two texts. The tick has to wait for the
    // second one, so virtual time moves on by that much.
    EXPECT_GE(uhr->now() - vorher, 4s);
    EXPECT_EQ(gezeigt, (std::vector<bool>{true, false}));
    // The tick does not return while it waits, so the form has to be painted when it is shown and
    // not at the next chance.
    EXPECT_EQ(platform.shownNow, std::vector<std::string>{"UpdateInfoForm"}); // painted at once
    EXPECT_FALSE(V().TeleskopAuftraege.enthaelt(Auftrag::DatumZeitSetzen));
    takt(); // nothing of the date change is left on the wire
    // Before the change the telescope was one hour behind the PC's label, at 13:05; now it runs on
    // the time sent.
    EXPECT_EQ(p->ZeitLabel.text().substr(0, 5), "14:05");
}

TEST_F(TaktSimTest, AMessierSelectionShowsTheTelescopesObject) {
    V().MessierNummer = 31;
    V().TeleskopAuftraege.setzen(Auftrag::MessierWaehlen);
    takt();
    EXPECT_EQ(neueBefehle().at(8), ":LM 031#");
    // The simulated telescope centres the name in its nine columns, where the scripted reply pads
    // it on the right. The label keeps either form unchanged.
    EXPECT_EQ(p->ObjektNameLabel.text(), "   M31   ");
    EXPECT_EQ(p->BemerkungLabel.text(), "");
    // Only the leading hours and degrees are compared, enough to tell that the telescope's own
    // position for this object was read and shown.
    EXPECT_EQ(p->ORektLabel.text().substr(0, 3), "00h");
    EXPECT_EQ(p->ODeklLabel.text().substr(0, 3), "+41");
}

} // namespace
} // namespace vantiro
