// Choosing a target: the five panel buttons, the planet, star and coordinates dialogs and the
// Messier and CNGC input boxes. Each stores its choice and sets one request; none talks to the
// telescope.

#include "ZieleFixture.h"

#include "panel/PlanetenUnit.h"
#include "panel/RektDeklUnit.h"
#include "panel/SternauswahlUnit.h"
#include "text/Cp1252.h"

#include <cmath>

namespace vantiro {
namespace {

using text::cp;

// The references are bound while the fixture is constructed, so the base fixture must have created
// the three forms by the end of its own constructor. They refer to the live forms and the live
// request set, which lets a test click a button and read the effect at once. The tests count on
// the start state: no request pending, planet and star number 0, coordinates 12 hours and +10
// degrees.
struct ObjektauswahlTest : ZieleFixture {
    TPlanetenForm& planeten = *F().PlanetenForm;
    TSternauswahlForm& sterne = *F().SternauswahlForm;
    TRektDeklForm& koord = *F().RektDeklForm;
    Auftraege& auftraege = V().TeleskopAuftraege;

    // Compares the live set with a reference set holding only this request, value by value from 0
    // to kAuftragAnzahl - 1. A missing request fails it, and so does a second one left over beside
    // the right one. The loop relies on the enumerators being consecutive from 0.
    bool nurAuftrag(Auftrag a) const {
        Auftraege nur;
        nur.setzen(a);
        for (int i = 0; i < kAuftragAnzahl; ++i) {
            const auto k = static_cast<Auftrag>(i);
            if (V().TeleskopAuftraege.enthaelt(k) != nur.enthaelt(k)) {
                return false;
            }
        }
        return true;
    }
    // Must follow the click that opens the dialog, because opening refills the fields from the
    // stored coordinates. The sign of the declination travels in the degrees text: "-0" with "30"
    // means minus half a degree, which a number could not carry.
    void koordinatenEingeben(const char* h, const char* m, const char* s, const char* g,
                             const char* gm, const char* gs) {
        koord.RAHEdit.setText(h);
        koord.RAMEdit.setText(m);
        koord.RASEdit.setText(s);
        koord.DKGEdit.setText(g);
        koord.DKMEdit.setText(gm);
        koord.DKSEdit.setText(gs);
    }
    // Same order as the parameters of koordinatenEingeben, so what was typed and what is shown can
    // be compared as whole vectors.
    std::vector<std::string> koordinatenFelder() const {
        return {koord.RAHEdit.text(), koord.RAMEdit.text(), koord.RASEdit.text(),
                koord.DKGEdit.text(), koord.DKMEdit.text(), koord.DKSEdit.text()};
    }
};

TEST_F(ObjektauswahlTest, TheDialogsLookAsTheyShould) {
    EXPECT_EQ(planeten.caption(), cp("Planeten auswählen"));
    EXPECT_EQ(sterne.caption(), "Auswahl eines Sterns");
    EXPECT_EQ(koord.caption(), "Positionieren auf Koordinaten");
    for (const tk::Form* d :
         {static_cast<const tk::Form*>(&planeten), static_cast<const tk::Form*>(&sterne),
          static_cast<const tk::Form*>(&koord)}) {
        EXPECT_TRUE(d->stayOnTop()) << d->name();
        EXPECT_FALSE(d->visible()) << d->name();
    }
    EXPECT_EQ(planeten.gewaehlterCode(), 0); // nothing selected at start
    EXPECT_EQ(sterne.SternComboBox.itemIndex(), -1);
    // This style has a text field beside the list, so text can be typed that belongs to no
    // selected entry; the test of OK without a selection depends on that.
    EXPECT_EQ(sterne.SternComboBox.style(), tk::ComboBox::Style::DropDown);
    // The degrees get three characters because a sign and two digits must fit, as in "-90"; the
    // other fields hold two digits.
    const std::vector<int> laengen = {2, 2, 2, 3, 2, 2};
    const std::vector<const tk::Edit*> felder = {&koord.RAHEdit, &koord.RAMEdit, &koord.RASEdit,
                                                 &koord.DKGEdit, &koord.DKMEdit, &koord.DKSEdit};
    for (std::size_t i = 0; i < felder.size(); ++i) {
        EXPECT_EQ(felder[i]->maxLength(), laengen[i]) << felder[i]->name();
    }
    EXPECT_EQ(koord.Button1.text(), "Cancel");
}

TEST_F(ObjektauswahlTest, WhileTheLinkIsClosedTheFiveButtonsDoNothing) {
    // Answers are provided although no box may open: if a button did ask, it would take one, and
    // the count of two at the end would drop.
    platform.inputAnswers = {"31", "42"};
    for (tk::Button* b :
         {&p->PlanetButton, &p->StarButton, &p->MessierButton, &p->CNGCButton, &p->KoordButton}) {
        b->click();
    }
    EXPECT_FALSE(planeten.visible());
    EXPECT_FALSE(sterne.visible());
    EXPECT_FALSE(koord.visible());
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_TRUE(auftraege.leer());
    EXPECT_EQ(platform.inputAnswers.size(), 2U);
    EXPECT_TRUE(port.writes.empty());
}

// Planets share one request and differ by number, while Sun and Moon have requests of their own,
// yet still store their codes 10 and 11 in PlanetNummer. The codes are not consecutive: 3 has no
// button, so a code cannot be derived from the position in the table.
TEST_F(ObjektauswahlTest, EachPlanetButtonGivesItsCodeAndRequest) {
    const struct {
        // A pointer to member names the button without a form; it is applied to the fixture's
        // dialog inside the loop.
        tk::RadioButton TPlanetenForm::*knopf;
        int code;
        Auftrag auftrag;
    } faelle[] = {
        {&TPlanetenForm::MerkurRadioButton, 1, Auftrag::PlanetWaehlen},
        {&TPlanetenForm::VenusRadioButton, 2, Auftrag::PlanetWaehlen},
        {&TPlanetenForm::MarsRadioButton, 4, Auftrag::PlanetWaehlen},
        {&TPlanetenForm::JupiterRadioButton, 5, Auftrag::PlanetWaehlen},
        {&TPlanetenForm::SaturnRadioButton, 6, Auftrag::PlanetWaehlen},
        {&TPlanetenForm::UranusRadioButton, 7, Auftrag::PlanetWaehlen},
        {&TPlanetenForm::NeptunRadioButton, 8, Auftrag::PlanetWaehlen},
        {&TPlanetenForm::PlutoRadioButton, 9, Auftrag::PlanetWaehlen},
        {&TPlanetenForm::SonneRadioButton, 10, Auftrag::SonneAnfahren},
        {&TPlanetenForm::MondRadioButton, 11, Auftrag::MondAnfahren},
    };
    verbinden();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.code);
        // The request of the previous row is still pending, since nothing here carries it out, and
        // would make nurAuftrag fail or pass for the wrong reason.
        auftraege.alleLoeschen();
        p->PlanetButton.click();
        ASSERT_TRUE(planeten.visible());
        (planeten.*f.knopf).click();
        planeten.OKButton.click();
        EXPECT_FALSE(planeten.visible());
        EXPECT_EQ(V().PlanetNummer, f.code);
        EXPECT_TRUE(nurAuftrag(f.auftrag));
    }
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_TRUE(port.writes.empty());
}

// A refused OK keeps the dialog open for another try and leaves both the number and the requests
// as they were.
TEST_F(ObjektauswahlTest, PlanetOkWithoutAChoiceAsksForOneAndChangesNothing) {
    verbinden();
    p->PlanetButton.click();
    planeten.OKButton.click();
    EXPECT_EQ(errorBoxes(), Befehle{cp("Bitte Sonne, Mond oder einen Planeten auswählen")});
    EXPECT_TRUE(planeten.visible());
    EXPECT_EQ(V().PlanetNummer, 0);
    EXPECT_TRUE(auftraege.leer());
}

// Two rules meet here. While PlanetNummer is 0 there is nothing to restore, so the cancelled pick
// of Venus stays marked. Once a number is stored, opening marks that planet again: Jupiter was
// confirmed with 5, Saturn was clicked and cancelled, and the dialog comes back with Jupiter.
TEST_F(ObjektauswahlTest, ThePlanetDialogReopensWithTheLastChoice) {
    verbinden();
    p->PlanetButton.click();
    planeten.VenusRadioButton.click(); // not confirmed: PlanetNummer stays 0
    planeten.CancelButton.click();
    EXPECT_FALSE(planeten.visible());
    EXPECT_EQ(V().PlanetNummer, 0);
    p->PlanetButton.click();
    EXPECT_TRUE(planeten.VenusRadioButton.checked()); // what the dialog showed last

    planeten.JupiterRadioButton.click();
    planeten.OKButton.click();
    p->PlanetButton.click();
    planeten.SaturnRadioButton.click();
    planeten.CancelButton.click();
    EXPECT_EQ(V().PlanetNummer, 5);
    p->PlanetButton.click();
    EXPECT_TRUE(planeten.JupiterRadioButton.checked());
    EXPECT_EQ(planeten.gewaehlterCode(), 5);
}

// The order of the list is part of its meaning, because the stored star number is the position
// plus one. An entry inserted or removed in the middle would shift the numbers of those behind it,
// so the size and fixed positions are checked besides the whole list.
TEST_F(ObjektauswahlTest, TheStarListHoldsItsEntriesByPosition) {
    const std::vector<std::string>& liste = sterne.SternComboBox.items();
    ASSERT_EQ(liste.size(), 351U);
    EXPECT_EQ(liste, sternliste());
    EXPECT_EQ(liste[0], "ALPHERATZ, Alpha And");
    EXPECT_EQ(liste[89], "SUHAIL, Lambda, Vel");
    EXPECT_EQ(liste[285], "Das Trapez in M42, ADS 4186");
    EXPECT_EQ(liste[350], "Sigma Oct");
    // The same text stands at two positions, here and with ADS 11635 further down. A lookup by
    // text could not tell them apart; only the index can.
    EXPECT_EQ(liste[151], "Alpha Lup");
    EXPECT_EQ(liste[165], "Alpha Lup");
    EXPECT_EQ(liste[333], "ADS 11635");
    EXPECT_EQ(liste[334], "ADS 11635");
}

TEST_F(ObjektauswahlTest, TheChosenStarIsItsPositionFromOne) {
    verbinden();
    // First and last entry plus the pairs with equal text: 151 and 165 both read "Alpha Lup" but
    // must give 152 and 166. Counting from one leaves 0 free to mean that no star is chosen.
    for (const int index : {0, 151, 165, 333, 334, 350}) {
        SCOPED_TRACE(index);
        auftraege.alleLoeschen();
        p->StarButton.click();
        ASSERT_TRUE(sterne.visible());
        sterne.SternComboBox.select(index);
        sterne.OKButton.click();
        EXPECT_FALSE(sterne.visible());
        EXPECT_EQ(V().SternNummer, index + 1);
        EXPECT_TRUE(nurAuftrag(Auftrag::SternWaehlen));
    }
    p->StarButton.click(); // the last choice is still selected
    EXPECT_EQ(sterne.SternComboBox.itemIndex(), 350);
    EXPECT_TRUE(platform.boxes.empty());
}

// Two ways to have no selection: nothing picked yet, and a pick undone by typing. The typed name
// occurs twice in the list, so it could not be resolved to one number anyway.
TEST_F(ObjektauswahlTest, StarOkWithoutASelectedEntryAsksForOne) {
    verbinden();
    p->StarButton.click();
    sterne.OKButton.click();
    sterne.SternComboBox.select(20);
    sterne.SternComboBox.type("Alpha Lup"); // typed text selects nothing, even an entry's
    sterne.OKButton.click();
    EXPECT_EQ(errorBoxes(), (Befehle{cp("Bitte Stern auswählen"), cp("Bitte Stern auswählen")}));
    EXPECT_TRUE(sterne.visible());
    EXPECT_EQ(V().SternNummer, 0);
    EXPECT_TRUE(auftraege.leer());
}

// Number and request are separate state, and Cancel resets only the number. Afterwards
// SternWaehlen is pending with SternNummer 0. The planet dialog behaves differently: its Cancel
// keeps the number confirmed before.
TEST_F(ObjektauswahlTest, StarCancelForgetsTheStarButNotAPendingRequest) {
    verbinden();
    p->StarButton.click();
    sterne.SternComboBox.select(6);
    sterne.OKButton.click();
    p->StarButton.click();
    sterne.CancelButton.click();
    EXPECT_FALSE(sterne.visible());
    EXPECT_EQ(V().SternNummer, 0);
    EXPECT_TRUE(nurAuftrag(Auftrag::SternWaehlen));
}

// Two stages decide a row. Text that does not parse as a whole number gives 0: letters, a
// fraction, a trailing blank, nothing at all, or a value too large for 32 bits. Leading blanks, a
// plus sign and hexadecimal are accepted, so "$6E" is 6 * 16 + 14 = 110. The range is checked
// next, with 110 and 7840 as the highest valid numbers. The parsed number is stored either way, as
// 111 and -5 show; only the request depends on the range.
TEST_F(ObjektauswahlTest, CatalogueNumbersAreCheckedAgainstTheirRange) {
    const struct {
        const char* eingabe;
        bool messier; // else CNGC
        bool gilt;
        std::int32_t nummer; // stored, also when out of range
    } faelle[] = {
        {"110", true, true, 110},         {"1", true, true, 1},
        {"  31", true, true, 31},         {"+31", true, true, 31},
        {"$6E", true, true, 110},         {"0x1f", true, true, 31},
        {"111", true, false, 111},        {"0", true, false, 0},
        {"-5", true, false, -5},          {"abc", true, false, 0},
        {"12 ", true, false, 0},          {"", true, false, 0},
        {"3.5", true, false, 0},          {"7840", false, true, 7840},
        {"7841", false, false, 7841},     {"42", false, true, 42},
        {"99999999999", false, false, 0},
    };
    verbinden();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        auftraege.alleLoeschen();
        // Without clearing, errorBoxes would still return the message of an earlier refused row.
        platform.boxes.clear();
        platform.inputAnswers = {f.eingabe};
        (f.messier ? p->MessierButton : p->CNGCButton).click();
        // The row's flag picks button, request and stored number together, so a Messier row never
        // looks at the CNGC number.
        const Auftrag a = f.messier ? Auftrag::MessierWaehlen : Auftrag::CngcWaehlen;
        EXPECT_EQ(f.messier ? V().MessierNummer : V().CngcNummer, f.nummer);
        if (f.gilt) {
            EXPECT_TRUE(nurAuftrag(a));
            EXPECT_TRUE(errorBoxes().empty());
        } else {
            EXPECT_TRUE(auftraege.leer());
            EXPECT_EQ(errorBoxes(), Befehle{"Fehlerhafte Eingabe"});
        }
    }
    EXPECT_TRUE(port.writes.empty());
}

TEST_F(ObjektauswahlTest, TheInputBoxesAskWithTheirOwnCaptionsAndPrompts) {
    verbinden();
    p->MessierButton.click(); // cancelled: no answer scripted
    p->CNGCButton.click();
    using Box = tk::HeadlessPlatform::Box;
    // The complete list is compared, so a cancelled box must not be followed by an error message
    // either.
    EXPECT_EQ(platform.boxes,
              (std::vector<Box>{
                  {Box::Kind::Input, "Nummer des Messierobjektes", "Auswahl Messier-Objekt"},
                  {Box::Kind::Input, "Nummer des CNGC-Objektes", "Auswahl CNGC-Objekt"}}));
}

TEST_F(ObjektauswahlTest, ANewClickWithdrawsThePendingNumberEvenWhenCancelled) {
    verbinden();
    // The answers are used up in click order across both buttons: 31, then a cancel (nullopt),
    // then 7000 and 9999. A cancelled box leaves the number at 0 without a message, whereas a
    // refused one stores the refused value; in both cases the request set by the earlier click is
    // gone.
    platform.inputAnswers = {"31", std::nullopt, "7000", "9999"};
    p->MessierButton.click();
    EXPECT_TRUE(auftraege.enthaelt(Auftrag::MessierWaehlen));
    p->MessierButton.click(); // cancelled
    EXPECT_TRUE(auftraege.leer());
    EXPECT_EQ(V().MessierNummer, 0);
    EXPECT_TRUE(errorBoxes().empty());

    p->CNGCButton.click();
    p->CNGCButton.click(); // refused: the earlier 7000 is withdrawn as well
    EXPECT_TRUE(auftraege.leer());
    EXPECT_EQ(V().CngcNummer, 9999);
}

TEST_F(ObjektauswahlTest, TheOldNumberIsWithdrawnBeforeTheBoxOpens) {
    // Ticks run while the box waits; what they see of the request is recorded here.
    verbinden();
    platform.inputAnswers = {"31", "32"};
    p->MessierButton.click();
    // Starts as true so that the test also fails if no tick runs while the box is open; only a
    // tick that finds the request withdrawn turns it false.
    bool unterDerBox = true;
    // Installed after the first box has closed, so the handler can only observe the second one,
    // when the request for 31 is still waiting.
    p->ActionShapeTimer.onTimer = [&] {
        unterDerBox = V().TeleskopAuftraege.enthaelt(Auftrag::MessierWaehlen);
    };
    p->ActionShapeTimer.setEnabled(true);
    // Lets 600 ms pass while the box is open, giving the timer a chance to fire before the answer
    // 32 is taken.
    platform.timeInBox = std::chrono::milliseconds(600);
    p->MessierButton.click();
    EXPECT_FALSE(unterDerBox);
    EXPECT_TRUE(auftraege.enthaelt(Auftrag::MessierWaehlen));
    EXPECT_EQ(V().MessierNummer, 32);
}

TEST_F(ObjektauswahlTest, TheCoordinatesDialogShowsTheLastCoordinatesSplitExactly) {
    const struct {
        long double rekt, dekl;
        std::vector<std::string> felder;
    } faelle[] = {
        {12.0L, 10.0L, {"12", "0", "0", "+10", "0", "0"}},  // the start-up values
        {5.9999L, 0.0L, {"5", "59", "59", "+0", "0", "0"}}, // truncated, not rounded
        {1.0L / 3600, -0.5L, {"0", "0", "1", "-0", "30", "0"}},
        {23 + 59 / 60.0L + 59 / 3600.0L, -90.0L, {"23", "59", "59", "-90", "0", "0"}},
        {0.0L, 89 + 59 / 60.0L + 59 / 3600.0L, {"0", "0", "0", "+89", "59", "59"}},
    };
    verbinden();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.felder[0] + " " + f.felder[3]);
        V().KoordRekt = f.rekt;
        V().KoordDekl = f.dekl;
        p->KoordButton.click();
        EXPECT_TRUE(koord.visible());
        EXPECT_EQ(koordinatenFelder(), f.felder);
        // Cancel stores nothing, so the values set for the next row are the only ones the dialog
        // can show.
        koord.Button1.click();
        EXPECT_FALSE(koord.visible());
    }
    EXPECT_TRUE(auftraege.leer());
}

TEST_F(ObjektauswahlTest, TypedCoordinatesComeBackAsTyped) {
    // Entered values are sums of sixtieths; they must not lose a second on the way back.
    verbinden();
    // Sixtieths such as 7/60 have no exact binary form, so a plain truncation could bring 7
    // seconds back as 6. The first row adds the case where the sign hangs on "-0" alone.
    for (const auto& eingabe : {std::vector<std::string>{"0", "0", "1", "-0", "0", "1"},
                                {"7", "7", "7", "+7", "7", "7"},
                                {"23", "59", "59", "-89", "59", "59"},
                                {"13", "29", "43", "+41", "16", "9"}}) {
        p->KoordButton.click();
        koordinatenEingeben(eingabe[0].c_str(), eingabe[1].c_str(), eingabe[2].c_str(),
                            eingabe[3].c_str(), eingabe[4].c_str(), eingabe[5].c_str());
        koord.OKButton.click();
        // Has to hold before reopening: in a dialog that stayed open the typed text would still be
        // there, and the comparison below would prove nothing.
        ASSERT_FALSE(koord.visible());
        p->KoordButton.click();
        EXPECT_EQ(koordinatenFelder(), eingabe);
        koord.Button1.click();
    }
}

// The first bad field decides the message, and checking stops there: "1h" followed by five bad
// fields reports only the hours. Hours run from 0 to 23, minutes and seconds from 0 to 59, so 60
// is refused here. Degrees run from -90 to 90, and at either end the minutes and seconds must be
// 0; 90 1 0 is therefore reported as an error in the degrees, though each field is valid by
// itself.
TEST_F(ObjektauswahlTest, CoordinatesOkChecksEachFieldInOrder) {
    const struct {
        std::vector<const char*> felder;
        const char* meldung; // nullptr: accepted
    } faelle[] = {
        {{"24", "0", "0", "+0", "0", "0"}, "Fehlerhafte Stundenangabe in Rektaszension"},
        {{"-1", "0", "0", "+0", "0", "0"}, "Fehlerhafte Stundenangabe in Rektaszension"},
        {{"", "0", "0", "+0", "0", "0"}, "Fehlerhafte Stundenangabe in Rektaszension"},
        {{"1h", "x", "x", "x", "x", "x"}, "Fehlerhafte Stundenangabe in Rektaszension"},
        {{"23", "60", "0", "+0", "0", "0"}, "Fehlerhafte Minutenangabe in Rektaszension"},
        {{"23", "59", "60", "+0", "0", "0"}, "Fehlerhafte Sekundenangabe in Rektaszension"},
        {{"23", "59", "5 ", "+0", "0", "0"}, "Fehlerhafte Sekundenangabe in Rektaszension"},
        {{"0", "0", "0", "91", "0", "0"}, "Fehlerhafte Gradangabe in Deklination"},
        {{"0", "0", "0", "-91", "0", "0"}, "Fehlerhafte Gradangabe in Deklination"},
        {{"0", "0", "0", "+0", "60", "0"}, "Fehlerhafte Minutenangabe in Deklination"},
        {{"0", "0", "0", "+0", "0", "60"}, "Fehlerhafte Sekundenangabe in Deklination"},
        {{"0", "0", "0", "+0", "0", ""}, "Fehlerhafte Sekundenangabe in Deklination"},
        {{"0", "0", "0", "90", "1", "0"}, "Fehlerhafte Gradangabe in Deklination"},
        {{"0", "0", "0", "-90", "0", "1"}, "Fehlerhafte Gradangabe in Deklination"},
        {{"0", "0", "0", "90", "0", "0"}, nullptr},
        {{"23", "59", "59", "-90", "0", "0"}, nullptr},
        {{"0", "0", "0", "-0", "30", "0"}, nullptr},
    };
    verbinden();
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.felder[0]) + " " + f.felder[1] + " " + f.felder[2] + " " +
                     f.felder[3] + " " + f.felder[4] + " " + f.felder[5]);
        auftraege.alleLoeschen();
        platform.boxes.clear();
        p->KoordButton.click();
        koordinatenEingeben(f.felder[0], f.felder[1], f.felder[2], f.felder[3], f.felder[4],
                            f.felder[5]);
        koord.OKButton.click();
        // Accepted rows close the dialog and set the request; refused ones leave it open, which is
        // why only the other branch has to cancel before the next row.
        if (f.meldung == nullptr) {
            EXPECT_TRUE(errorBoxes().empty());
            EXPECT_FALSE(koord.visible());
            EXPECT_TRUE(nurAuftrag(Auftrag::KoordinatenAnfahren));
        } else {
            EXPECT_EQ(errorBoxes(), Befehle{f.meldung});
            EXPECT_TRUE(koord.visible());
            EXPECT_TRUE(auftraege.leer());
            koord.Button1.click();
        }
    }
}

// EXPECT_EQ on long double allows no tolerance, so the stored sum must match to the last bit: 5 +
// 30/60 = 5.5 hours and 12 + 15/60 = 12.25 degrees. For "-0" and "30" the sign must be taken from
// the text, as the parsed degrees are 0 in both cases.
TEST_F(ObjektauswahlTest, AcceptedCoordinatesAreStoredAsHoursAndDegrees) {
    const struct {
        std::vector<const char*> felder;
        long double rekt, dekl;
    } faelle[] = {
        {{"0", "0", "0", "-90", "0", "0"}, 0.0L, -90.0L},
        {{"0", "0", "0", "-0", "30", "0"}, 0.0L, -0.5L},
        {{"5", "30", "0", "+12", "15", "0"}, 5.5L, 12.25L},
        {{"0", "0", "1", "0", "0", "1"}, 1 / 3600.0L, 1 / 3600.0L},
    };
    verbinden();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.felder[3]);
        p->KoordButton.click();
        koordinatenEingeben(f.felder[0], f.felder[1], f.felder[2], f.felder[3], f.felder[4],
                            f.felder[5]);
        koord.OKButton.click();
        EXPECT_EQ(V().KoordRekt, f.rekt);
        EXPECT_EQ(V().KoordDekl, f.dekl);
    }
}

// The right ascension is stored as soon as its three fields pass, before the declination is looked
// at. 90 degrees 30 minutes exceeds the limit, so the declination keeps its start value 10 and no
// request is set, while 6 h 45 min 9 s is already in place and survives the Cancel.
TEST_F(ObjektauswahlTest, AFailingDeclinationKeepsTheNewRightAscension) {
    verbinden();
    p->KoordButton.click();
    koordinatenEingeben("6", "45", "9", "90", "30", "0");
    koord.OKButton.click();
    EXPECT_EQ(errorBoxes(), Befehle{"Fehlerhafte Gradangabe in Deklination"});
    EXPECT_EQ(V().KoordRekt, 6 + 45 / 60.0L + 9 / 3600.0L);
    EXPECT_EQ(V().KoordDekl, 10.0L);
    EXPECT_TRUE(auftraege.leer());
    koord.Button1.click();
    p->KoordButton.click(); // filled again from what is stored
    EXPECT_EQ(koordinatenFelder(), (std::vector<std::string>{"6", "45", "9", "+10", "0", "0"}));
}

TEST_F(ObjektauswahlTest, CoordinatesCancelChangesNothing) {
    verbinden();
    p->KoordButton.click();
    koordinatenEingeben("1", "2", "3", "+4", "5", "6");
    koord.Button1.click();
    EXPECT_FALSE(koord.visible());
    EXPECT_EQ(V().KoordRekt, 12.0L);
    EXPECT_EQ(V().KoordDekl, 10.0L);
    EXPECT_TRUE(auftraege.leer());
    // The hidden dialog still holds the typed text; it is the next opening that overwrites it from
    // the stored values.
    EXPECT_EQ(koordinatenFelder(), (std::vector<std::string>{"1", "2", "3", "+4", "5", "6"}));
}

} // namespace
} // namespace vantiro
