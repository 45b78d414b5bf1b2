/*
 * Tests the two dialogs that deal with observing sites: one edits the PC's own site, the other
 * picks one of four sites stored in the telescope. The first turns typed degrees, minutes and
 * seconds into signed decimals, north and west positive, and stores latitude and longitude before
 * its later checks have passed. The second needs an open link: opening it reads four names over
 * the port, and a pick only sets a request that the next telescope tick carries out. Both work on
 * the same program state, reached through V(), and both must be opened through the panel before
 * their fields mean anything, because opening fills them.
 */
#include "tests/unit/control/AutomatikFixture.h"

#include "text/Cp1252.h"

namespace vantiro {
namespace {

using text::cp;

// The PC site dialog.
struct OrtDialog : AutomatikFixture {
    // The fields, in dialog order: name, latitude d m s hemisphere, longitude d m s hemisphere,
    // zone.
    struct Felder {
        // The defaults form a valid site, so a test row changes only the fields it is about and
        // other checks cannot interfere.
        std::string name = "Hamburg";
        std::string phiGrad = "53", phiMinuten = "36", phiSekunden = "0", ns = "N";
        std::string lambdaGrad = "10", lambdaMinuten = "0", lambdaSekunden = "0", ow = "O";
        std::string zone = "+1";
    };
    // Only fills the form; nothing is stored until OK. It must come after opening the dialog,
    // which would overwrite the fields, and it leaves the summer time box alone.
    void eintragen(const Felder& f) {
        TOrtEingabeForm& d = ort();
        d.OrtNameEdit.setText(f.name);
        d.PhiGradEdit.setText(f.phiGrad);
        d.PhiMinutenEdit.setText(f.phiMinuten);
        d.PhiSekundenEdit.setText(f.phiSekunden);
        d.NSEdit.setText(f.ns);
        d.LambdaGradEdit.setText(f.lambdaGrad);
        d.LambdaMinutenEdit.setText(f.lambdaMinuten);
        d.LambdaSekundenEdit.setText(f.lambdaSekunden);
        d.OWEdit.setText(f.ow);
        d.ZoneEdit.setText(f.zone);
    }
    // "OK" with these fields: the error shown, or "" when the dialog closed.
    std::string ok(const Felder& f) {
        // After a refused OK the dialog is still open, and the next call simply clicks the menu
        // entry again; eintragen then replaces all ten fields, so no text of the earlier row
        // remains.
        p->Standort1.click();
        eintragen(f);
        // Drops the messages of earlier calls, so the first error box found is the one this OK
        // produced.
        platform.boxes.clear();
        ort().OKButton.click();
        const auto fehler = errorBoxes();
        // Ties both results together on each use: an error keeps the dialog open, no error closes
        // it.
        EXPECT_EQ(ort().visible(), !fehler.empty());
        return fehler.empty() ? "" : fehler.front();
    }
};

TEST_F(OrtDialog, LooksAsItShould) {
    TOrtEingabeForm& d = ort();
    EXPECT_EQ(d.caption(), "Beobachtungsort");
    EXPECT_FALSE(d.hasCloseBox());
    EXPECT_EQ(d.OrtNameCaption.text(), "Bezeichnung");
    EXPECT_EQ(d.PhiCaption.text(), "geografische Breite");
    EXPECT_EQ(d.LambdaCaption.text(), cp("geografische Länge"));
    EXPECT_EQ(d.ZoneCaption.text(), "Differenz zu GMT");
    EXPECT_EQ(d.SommerzeitCheckBox.text(), "Sommerzeit");
    EXPECT_EQ(d.NSEdit.maxLength(), 1);
    EXPECT_EQ(d.OWEdit.maxLength(), 1);
}

// The sign picks the letter: -10 is shown as 10 O, a positive longitude as W. Zero counts as N and
// W, and zone 0 has no sign while 12 gets a plus. 350 is shown as it is, not turned into 10 O. For
// 53.6 the minutes are 0.6 * 60 = 36, which must not come out as 35 59 through binary rounding.
TEST_F(OrtDialog, FilledFromThePCSite) {
    const struct {
        long double breite, laenge, zone;
        bool sommerzeit;
        Felder f;
    } faelle[] = {
        {53.6L, -10.0L, 1, true, {"Hamburg", "53", "36", "0", "N", "10", "0", "0", "O", "+1"}},
        {-12.5L, 0, 0, false, {"Hamburg", "12", "30", "0", "S", "0", "0", "0", "W", "0"}},
        {0, 170.25L, -5, false, {"Hamburg", "0", "0", "0", "N", "170", "15", "0", "W", "-5"}},
        {1 / 3600.0L, 350, 12, false, {"Hamburg", "0", "0", "1", "N", "350", "0", "0", "W", "+12"}},
    };
    TOrtEingabeForm& d = ort();
    for (const auto& c : faelle) {
        V().Breite = c.breite;
        V().Laenge = c.laenge;
        V().Zeitzone = c.zone;
        V().Sommerzeit = c.sommerzeit;
        p->Standort1.click();
        EXPECT_TRUE(d.visible());
        // Listed in the same order as the expected array below, because the two are compared by
        // index; the index in the failure message is the place in that order.
        const std::string gezeigt[] = {d.OrtNameEdit.text(),
                                       d.PhiGradEdit.text(),
                                       d.PhiMinutenEdit.text(),
                                       d.PhiSekundenEdit.text(),
                                       d.NSEdit.text(),
                                       d.LambdaGradEdit.text(),
                                       d.LambdaMinutenEdit.text(),
                                       d.LambdaSekundenEdit.text(),
                                       d.OWEdit.text(),
                                       d.ZoneEdit.text()};
        const std::string erwartet[] = {
            c.f.name,       c.f.phiGrad,       c.f.phiMinuten,     c.f.phiSekunden, c.f.ns,
            c.f.lambdaGrad, c.f.lambdaMinuten, c.f.lambdaSekunden, c.f.ow,          c.f.zone};
        for (std::size_t i = 0; i < std::size(erwartet); ++i) {
            EXPECT_EQ(gezeigt[i], erwartet[i]) << static_cast<double>(c.breite) << " field " << i;
        }
        EXPECT_EQ(d.SommerzeitCheckBox.checked(), c.sommerzeit);
    }
}

// The order is name, latitude, longitude, zone; within a coordinate come degrees, minutes,
// seconds, hemisphere and last the total. Rows with several bad fields prove the order, since only
// the first error is returned. Unlike the coordinates dialog, minutes and seconds are accepted up
// to 60. East is "O", so "E" is refused, and small letters are allowed. The zone must be a whole
// number, checked separately for its range of -12 to 12.
TEST_F(OrtDialog, ChecksInTheirOrder) {
    // Builds a valid site and lets the row spoil it, so the table shows just the difference. The
    // parameter is auto because each lambda has a type of its own.
    const auto mit = [](auto aendern) {
        Felder f;
        aendern(f);
        return f;
    };
    const struct {
        const char* was;
        Felder f;
        const char* fehler;
    } faelle[] = {
        {"empty name first", mit([](Felder& f) { f.name = "", f.phiGrad = "x", f.zone = "x"; }),
         "Bitte eine Ortsbezeichnung eingeben"},
        {"degrees -5", mit([](Felder& f) { f.phiGrad = "-5"; }),
         "Geographische Breite: Gradangabe fehlerhaft"},
        {"degrees 91", mit([](Felder& f) { f.phiGrad = "91"; }),
         "Geographische Breite: Gradangabe fehlerhaft"},
        {"degrees empty", mit([](Felder& f) { f.phiGrad = ""; }),
         "Geographische Breite: Gradangabe fehlerhaft"},
        {"degrees before minutes", mit([](Felder& f) { f.phiGrad = "a", f.phiMinuten = "a"; }),
         "Geographische Breite: Gradangabe fehlerhaft"},
        {"minutes 61", mit([](Felder& f) { f.phiMinuten = "61"; }),
         "Geographische Breite: Minutenangabe fehlerhaft"},
        {"seconds trailing blank", mit([](Felder& f) { f.phiSekunden = "5 "; }),
         "Geographische Breite: Sekundenangabe fehlerhaft"},
        {"hemisphere blank", mit([](Felder& f) { f.ns = " "; }),
         "Geographische Breite: Hemisphärenangabe fehlerhaft"},
        {"hemisphere O", mit([](Felder& f) { f.ns = "O"; }),
         "Geographische Breite: Hemisphärenangabe fehlerhaft"},
        {"90 0 1 N",
         mit([](Felder& f) { f.phiGrad = "90", f.phiMinuten = "0", f.phiSekunden = "1"; }),
         "Geographische Breite fehlerhaft"},
        {"89 60 60 S", mit([](Felder& f) {
             // Each field passes alone, but 89 + 60/60 + 60/3600 is about 90.017, so only the
             // check of the total can refuse it.
             f.phiGrad = "89", f.phiMinuten = "60", f.phiSekunden = "60", f.ns = "S";
         }),
         "Geographische Breite fehlerhaft"},
        {"latitude before longitude",
         mit([](Felder& f) { f.phiGrad = "91", f.lambdaGrad = "181"; }),
         "Geographische Breite: Gradangabe fehlerhaft"},
        {"longitude 181", mit([](Felder& f) { f.lambdaGrad = "181"; }),
         "Geographische Länge: Gradangabe fehlerhaft"},
        {"longitude minutes", mit([](Felder& f) { f.lambdaMinuten = "-1"; }),
         "Geographische Länge: Minutenangabe fehlerhaft"},
        {"longitude seconds", mit([](Felder& f) { f.lambdaSekunden = "61"; }),
         "Geographische Länge: Sekundenangabe fehlerhaft"},
        {"E is no hemisphere", mit([](Felder& f) { f.ow = "E"; }),
         "Geographische Länge: Hemisphärenangabe fehlerhaft"},
        {"180 0 1", mit([](Felder& f) { f.lambdaGrad = "180", f.lambdaSekunden = "1"; }),
         "Geographische Länge fehlerhaft"},
        {"zone 1.5", mit([](Felder& f) { f.zone = "1.5"; }), "Zeitzone: Eingabe fehlerhaft"},
        {"zone empty", mit([](Felder& f) { f.zone = ""; }), "Zeitzone: Eingabe fehlerhaft"},
        {"zone 13", mit([](Felder& f) { f.zone = "13"; }), "Zeitzone: Wert fehlerhaft"},
        {"zone -13", mit([](Felder& f) { f.zone = "-13"; }), "Zeitzone: Wert fehlerhaft"},
        {"all good", Felder{}, ""},
        {"90 0 0 N",
         mit([](Felder& f) { f.phiGrad = "90", f.phiMinuten = "0", f.phiSekunden = "0"; }), ""},
        {"180 0 0 W", mit([](Felder& f) { f.lambdaGrad = "180", f.ow = "W"; }), ""},
        {"small letters", mit([](Felder& f) { f.ns = "s", f.ow = "w"; }), ""},
        {"zone -12", mit([](Felder& f) { f.zone = "-12"; }), ""},
        {"zone +12", mit([](Felder& f) { f.zone = " +12"; }), ""},
    };
    for (const auto& c : faelle) {
        // The expected texts go through cp because some contain umlauts; for plain ASCII such as
        // the empty string it makes no difference.
        EXPECT_EQ(ok(c.f), cp(c.fehler)) << c.was;
    }
}

TEST_F(OrtDialog, StoresWhatPassed) {
    Felder f;
    f.name = "Sonneberg";
    // 60 minutes are carried into the degrees by the sum: 53 + 60/60 = 54. The small letters must
    // set the sign just as capitals do, hence -10 for "o".
    f.phiGrad = "53", f.phiMinuten = "60", f.phiSekunden = "0", f.ns = "n";
    f.lambdaGrad = "10", f.lambdaMinuten = "0", f.lambdaSekunden = "0", f.ow = "o";
    f.zone = "+1";
    V().Sommerzeit = false;
    p->Standort1.click();
    // Clicked after opening, since opening sets the box from the stored value false; the click
    // then turns it on.
    ort().SommerzeitCheckBox.click();
    eintragen(f);
    ort().OKButton.click();
    EXPECT_FALSE(ort().visible());
    EXPECT_EQ(V().Breite, 54.0L);
    EXPECT_EQ(V().Laenge, -10.0L);
    EXPECT_EQ(V().Zeitzone, 1.0L);
    EXPECT_TRUE(V().Sommerzeit);
    EXPECT_EQ(V().OrtName, "Sonneberg");

    // The same site with both hemispheres switched changes only the signs: west gives +10 and
    // south -54.
    f.ow = "W";
    f.ns = "S";
    EXPECT_EQ(ok(f), "");
    EXPECT_EQ(V().Laenge, 10.0L);
    EXPECT_EQ(V().Breite, -54.0L);
}

// Zone 13 fails last, when 12 degrees 30 minutes south is already stored as -12.5 and 20 west as
// 20. Cancel does not undo that. Name, zone and summer time are stored only once the zone has
// passed, so they keep their old values even though the name is the first thing checked.
TEST_F(OrtDialog, LatitudeAndLongitudeStayStoredWhenALaterCheckFails) {
    Felder f;
    f.name = "Neu";
    f.phiGrad = "12", f.phiMinuten = "30", f.ns = "S";
    f.lambdaGrad = "20", f.ow = "W";
    f.zone = "13";
    // Known values that differ from what the dialog is about to hold, so an early store would show
    // up.
    V().Zeitzone = 1;
    V().Sommerzeit = false;
    p->Standort1.click();
    eintragen(f);
    ort().SommerzeitCheckBox.click();
    ort().OKButton.click();
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Zeitzone: Wert fehlerhaft"});
    EXPECT_EQ(V().Breite, -12.5L);
    EXPECT_EQ(V().Laenge, 20.0L);
    ort().CancelButton.click();
    EXPECT_FALSE(ort().visible());
    EXPECT_EQ(V().Breite, -12.5L);
    EXPECT_EQ(V().OrtName, "Hamburg");
    EXPECT_EQ(V().Zeitzone, 1.0L);
    EXPECT_FALSE(V().Sommerzeit);
}

// The split into fields and the sum on OK must be exact inverses for whole seconds. Repeating it
// three times would expose a drift, such as 59 seconds returning as 58 and losing one more each
// round. The longitude is negative because it lies east.
TEST_F(OrtDialog, OKWithoutChangesKeepsASiteOfWholeSecondsExactly) {
    const long double breite = 53 + 35 / 60.0L + 59 / 3600.0L;
    const long double laenge = -(10 + 0 / 60.0L + 1 / 3600.0L);
    V().Breite = breite;
    V().Laenge = laenge;
    for (int i = 0; i < 3; ++i) {
        p->Standort1.click();
        EXPECT_EQ(ort().PhiSekundenEdit.text(), "59");
        EXPECT_EQ(ort().LambdaSekundenEdit.text(), "1");
        ort().OKButton.click();
        EXPECT_EQ(V().Breite, breite);
        EXPECT_EQ(V().Laenge, laenge);
    }
    EXPECT_TRUE(errorBoxes().empty());
}

TEST_F(OrtDialog, OKWithoutChangesDropsAFractionOfASecond) {
    // 0.4 of a second is less than the smallest unit shown, so the dialog displays 53 30 0, and OK
    // computes 53 + 30/60 = 53.5 from the fields, not from the old value.
    V().Breite = 53.5L + 0.4L / 3600;
    p->Standort1.click();
    ort().OKButton.click();
    EXPECT_EQ(V().Breite, 53.5L);
}

// The telescope's four sites.
struct OrtAuswahl : AutomatikFixture {
    // Overriding SetUp replaces the base version, so it has to be called explicitly. The four
    // names have three, three, two and four characters before the "#", to show how replies of
    // unequal length are cut.
    void SetUp() override {
        AutomatikFixture::SetUp();
        port.respond("#:GM#", "HAM#");
        port.respond("#:GN#", "MUC#");
        port.respond("#:GO#", "AB#");
        port.respond("#:GP#", "XYZW#");
    }
    // True only while the request is waiting; a tick that performs the switch removes it, so the
    // moment of the call matters.
    bool wechselAngefordert() const {
        return V().TeleskopAuftraege.enthaelt(Auftrag::StandortWechseln);
    }
};

TEST_F(OrtAuswahl, LooksAsItShould) {
    TOrtAuswahlForm& d = auswahl();
    EXPECT_EQ(d.caption(), cp("Standort Teleskop wählen"));
    EXPECT_FALSE(d.hasCloseBox());
    for (int n = 1; n <= 4; ++n) {
        // The buttons stay blank until the names have been read from the telescope.
        EXPECT_EQ(d.ortRadioButton(n)->text(), "") << n;
    }
}

TEST_F(OrtAuswahl, WithTheLinkClosedNothingHappens) {
    // Replies are ready on the port, so it is the closed link alone that stops the button from
    // asking.
    p->WechselButton.click();
    EXPECT_TRUE(port.writes.empty());
    EXPECT_FALSE(auswahl().visible());
    EXPECT_FALSE(wechselAngefordert());
}

TEST_F(OrtAuswahl, NamesAreReadAndTheCurrentSiteMarked) {
    verbunden();
    p->WechselButton.click();
    EXPECT_EQ(port.writes, (std::vector<std::string>{"#:GM#", "#:GN#", "#:GO#", "#:GP#"}));
    TOrtAuswahlForm& d = auswahl();
    EXPECT_TRUE(d.visible());
    EXPECT_EQ(d.Ort1RadioButton.text(), "HAM");
    EXPECT_EQ(d.Ort2RadioButton.text(), "MUC");
    // The first three characters of the reply are taken as they come. "AB#" therefore keeps its
    // terminator, and "XYZW#" loses its fourth letter.
    EXPECT_EQ(d.Ort3RadioButton.text(), "AB#");
    EXPECT_EQ(d.Ort4RadioButton.text(), "XYZ");
    EXPECT_TRUE(d.Ort1RadioButton.checked());
    // Marking site 1 for the first time asks for a switch to it.
    EXPECT_TRUE(wechselAngefordert());
    EXPECT_EQ(V().OrtNummer, 1);

    // Opened again with nothing changed: no request.
    V().TeleskopAuftraege.loeschen(Auftrag::StandortWechseln); // the tick carried it out
    // Site 1 remains marked in the closed dialog, so marking it at the next opening changes
    // nothing. The request comes from a change of the mark, not from opening the dialog.
    d.OKButton.click();
    EXPECT_FALSE(d.visible());
    p->WechselButton.click();
    EXPECT_FALSE(wechselAngefordert());
}

TEST_F(OrtAuswahl, EveryPickAsksForTheSwitchAndCancelPutsTheNumberBack) {
    verbunden();
    p->WechselButton.click();
    // Opening has just set the request by marking site 1; unless it is removed, the check after
    // the pick would pass without the pick doing anything.
    V().TeleskopAuftraege.alleLoeschen();
    TOrtAuswahlForm& d = auswahl();
    d.Ort3RadioButton.click();
    EXPECT_EQ(V().OrtNummer, 3);
    EXPECT_TRUE(wechselAngefordert());
    EXPECT_FALSE(d.Ort1RadioButton.checked());
    d.CancelButton.click();
    EXPECT_FALSE(d.visible());
    EXPECT_EQ(V().OrtNummer, 1);
    EXPECT_TRUE(wechselAngefordert()); // a pick not yet carried out now goes back to site 1
}

// Counterpart to the cancel above: here a tick runs between pick and Cancel, so the request is
// already used up. Cancel resets OrtNummer to 1, but nothing sends the telescope back, and the
// panel keeps showing site 2.
TEST_F(OrtAuswahl, APickIsSwitchedByTheNextTickEvenWhenTheDialogIsThenCancelled) {
    verbunden();
    p->TeleskopTimer.setEnabled(true);
    // The literal is split after the degree sign because 0 and 8 are hexadecimal digits and would
    // otherwise be read as part of the escape.
    port.respond("#:Gt#", "+48\xDF"
                          "08#");
    // The telescope counts longitude westwards through the full circle, so 348 degrees 25 minutes
    // is 360 minus that to the east: 11 degrees 35 minutes, the text expected in the label.
    port.respond("#:Gg#", "348\xDF"
                          "25#");
    p->WechselButton.click();
    // This first tick uses up the request caused by opening; clearing the writes then leaves only
    // what the pick triggers.
    platform.advance(std::chrono::milliseconds(500)); // the switch to the site already in use
    port.writes.clear();
    auswahl().Ort2RadioButton.click();
    platform.advance(std::chrono::milliseconds(500));
    // Only the last four writes are compared, so other commands sent earlier in the same half
    // second do not matter. Their order counts: switch first, then read name, latitude and
    // longitude of the new site.
    const std::vector<std::string> wechsel(port.writes.end() - 4, port.writes.end());
    EXPECT_EQ(wechsel, (std::vector<std::string>{"#:W2#", "#:GN#", "#:Gt#", "#:Gg#"}));
    EXPECT_EQ(p->OrtNummerLabel.text(), "2");
    EXPECT_EQ(p->OrtsnameLabel.text(), "MUC");
    EXPECT_EQ(p->PhiLabel.text(), cp("48° 08' Nord"));
    EXPECT_EQ(p->LambdaLabel.text(), cp("011° 35' Ost"));
    auswahl().CancelButton.click();
    EXPECT_EQ(V().OrtNummer, 1);
    EXPECT_EQ(p->OrtNummerLabel.text(), "2"); // the telescope stays on the site picked
    port.writes.clear();
    // Two seconds of further ticks must bring no second switch command, even though OrtNummer now
    // says 1.
    platform.advance(std::chrono::seconds(2));
    for (const auto& w : port.writes) {
        EXPECT_FALSE(w.starts_with("#:W")) << w;
    }
}

TEST_F(OrtAuswahl, AStaleReplyIsNoName) {
    verbunden();
    // Left in the input, this character would come before the reply, and the first three
    // characters of "1HAM#" would give "1HA". Pending input has to be discarded before the name is
    // asked for.
    port.feed("1"); // the unread answer of a name upload
    p->WechselButton.click();
    EXPECT_EQ(auswahl().Ort1RadioButton.text(), "HAM");
}

TEST_F(OrtAuswahl, FailedWriteShowsTheErrorAndNoDialog) {
    verbunden();
    // The two numbers differ on purpose: if the failed opening still saved the current site, the 4
    // would become 2.
    V().OrtNummer = 2;
    auswahl().gespeicherteOrtNummer = 4;
    port.writesFail = true;
    p->WechselButton.click();
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Kommunikationsfehler"});
    EXPECT_FALSE(auswahl().visible());
    EXPECT_EQ(auswahl().gespeicherteOrtNummer, 4);
    EXPECT_FALSE(wechselAngefordert());
}

} // namespace
} // namespace vantiro
