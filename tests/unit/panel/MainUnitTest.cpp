/*
 * Checks the main panel of the started program: its layout, its initial texts and states, and what
 * closing it does. Controls are mostly looked up by name in the tree of containers, so the names
 * are tested along with the captions. The closing tests share one sequence: the settings are
 * written first, then an armed automation sends its stop command, then the program quits. They
 * observe it through the settings file, the commands recorded by the port and the quit request of
 * the platform.
 */
#include "tests/unit/panel/PanelFixture.h"

#include "text/Cp1252.h"

#include <filesystem>

namespace vantiro {
namespace {

using text::cp;

// Searches depth first and returns the first match, or null. A child's name is compared before its
// own children are searched, so a group box can be found as well as what it contains. The result
// points into the panel and must not outlive it.
const tk::Control* find(const tk::Container& c, const std::string& name) {
    for (const tk::Control* child : c.children()) {
        if (child->name() == name) {
            return child;
        }
        // The kind is tested first because the static_cast below does no check of its own. Other
        // kinds of control are not searched for children.
        if (child->kind() == tk::Kind::GroupBox) {
            if (const auto* hit = find(static_cast<const tk::GroupBox&>(*child), name)) {
                return hit;
            }
        }
    }
    return nullptr;
}

using PanelTest = PanelFixture;

TEST_F(PanelTest, WindowAndGroups) {
    TLX200Form& p = start();
    EXPECT_EQ(p.caption(), cp("Vantiro - Steuerpanel für LX200-Teleskope V1.0"));
    EXPECT_EQ(p.clientWidth(), 737);
    EXPECT_EQ(p.clientHeight(), 486);
    EXPECT_EQ(p.border(), tk::Form::Border::Single);
    EXPECT_TRUE(p.visible());
    const struct {
        const char* name;
        const char* caption;
        tk::Rect bounds;
    } groups[] = {
        {"TeleskopDatumGroupBox", " Datum und Uhrzeit Teleskop ", {8, 8, 273, 81}},
        {"SystemDatumGroupBox", " Datum und Uhrzeit System ", {296, 8, 273, 81}},
        {"StatusGroupBox", " Teleskopverbindung ", {584, 8, 145, 193}},
        {"StandortGroupBox", " gewählter Standort Teleskop ", {8, 96, 273, 105}},
        {"SystemOrtGroupBox", " Standort System ", {296, 96, 273, 105}},
        {"ObjektGroupBox", " aktuelles Objekt ", {8, 208, 433, 113}},
        {"FindGroupBox", " Find-Parameter ", {8, 328, 433, 153}},
        {"SteuerGroupBox", " Steuerung ", {448, 208, 153, 169}},
        {"FokusGroupBox1", " Fokus ", {608, 208, 121, 113}},
        {"FadenkreuzGroupBox1", " Fadenkreuz ", {608, 328, 121, 153}},
        {"AutoStopGroupBox", " Auto Start/Stop ", {448, 384, 153, 97}},
    };
    // Captions keep the blanks at both ends, and cp() brings the UTF-8 literals into the code page
    // of the controls, where an umlaut is one byte instead of two.
    for (const auto& g : groups) {
        const tk::Control* c = find(p, g.name);
        // A missing control ends the test here, since the checks after it dereference the pointer.
        ASSERT_NE(c, nullptr) << g.name;
        EXPECT_EQ(c->text(), cp(g.caption)) << g.name;
        EXPECT_EQ(c->bounds(), g.bounds) << g.name;
        EXPECT_TRUE(c->font().bold) << g.name;
    }
}

// The colour in the table defaults to blue, so just the exception names its own: the port label,
// red while disconnected.
TEST_F(PanelTest, EveryDisplayFieldStartsWithItsTextAndColour) {
    TLX200Form& p = start();
    const struct {
        const char* name;
        const char* text;
        tk::Color color = tk::kBlue;
    } fields[] = {
        {"DatumLabel", "00.00.0000"},
        {"ZeitLabel", "00:00:00"},
        {"SternzeitLabel", "00:00:00"},
        {"ZoneLabel", "?"},
        {"SDatumLabel", "00.00.0000 (So)"},
        {"SZeitLabel", "00:00:00"},
        {"SSternzeitLabel", "00:00:00"},
        {"SZoneLabel", "MEZ"},
        {"PortLabel", "getrennt", tk::kRed},
        {"TrackingLabel", "00.0 Hz"},
        {"AlignmentLabel", "?"},
        {"RektLabel", "00h 00' 00\""},
        {"DeklLabel", "+00° 00' 00\""},
        {"AzimutLabel", "000° 00' 00\""},
        {"HoeheLabel", "+00° 00' 00\""},
        {"OrtNummerLabel", "0"},
        {"OrtsnameLabel", "unbekannter Ort"},
        {"PhiLabel", "00° 00' Nord"},
        {"LambdaLabel", "000° 00' Ost"},
        {"SOrtLabel", "unbekannter Ort"},
        {"SPhiLabel", "00° 00' 00\" Nord"},
        {"SLambdaLabel", "000° 00' 00\" Ost"},
        {"ObjektNameLabel", "noch nicht festgelegt"},
        {"TypLabel", "?"},
        {"HelligkeitsLabel", "00.0"},
        {"GroesseLabel", "000.0"},
        {"RatingLabel", "?"},
        {"BemerkungLabel", "?"},
        {"ORektLabel", "00h 00' 00\""},
        {"ODeklLabel", "+00° 00'"},
        {"FTypLabel", "?"},
        {"FRadiusLabel", "000'"},
        {"FBetterLabel", "?"},
        {"FBrighterLabel", "00.0"},
        {"FHigherLabel", "00°"},
        {"FFainterLabel", "00.0"},
        {"FLargerLabel", "000'"},
        {"FSmallerLabel", "000'"},
    };
    for (const auto& f : fields) {
        const tk::Control* c = find(p, f.name);
        ASSERT_NE(c, nullptr) << f.name;
        EXPECT_EQ(c->text(), cp(f.text)) << f.name;
        EXPECT_EQ(c->color(), f.color) << f.name;
        EXPECT_EQ(c->font().family, "Times New Roman") << f.name;
    }
    // The captions beside the fields are plain black.
    EXPECT_EQ(find(p, "HoeheCaption")->text(), cp("Höhe"));
    // Black sets a caption apart from the blue of the value beside it.
    EXPECT_EQ(find(p, "HoeheCaption")->color(), tk::kBlack);
}

TEST_F(PanelTest, ButtonsRadiosAndLamps) {
    TLX200Form& p = start();
    const struct {
        const char* name;
        const char* caption;
    } controls[] = {
        {"WechselButton", "wechseln"},
        {"StarButton", "Stern"},
        {"PlanetButton", "Planet"},
        {"MessierButton", "Messier"},
        {"CNGCButton", "CNGC"},
        {"FieldButton", "Feld"},
        {"KoordButton", "Koord."},
        {"GotoButton", "GoTo"},
        {"SyncButton", "Synchron."},
        {"NextButton", "Vorwärts"},
        {"PreviousButton", "Rückwärts"},
        {"NordButton", "N"},
        {"SuedButton", "S"},
        {"OstButton", "O"},
        {"WestButton", "W"},
        {"StopButton", "Stop"},
        {"FokusInButton5", "rein"},
        {"FokusOutButton", "raus"},
        {"HellerButton", "heller"},
        {"DunklerButton", "dunkler"},
        {"StartZeitButton", "Startzeit"},
        {"StopZeitButton", "Stopzeit"},
        {"StartStopButton", "Aus"},
        {"SlewRadioButton", "Slew"},
        {"FindRadioButton", "Find"},
        {"CenterRadioButton", "Center"},
        {"GuideRadioButton", "Guide"},
        {"FokusschnellRadioButton", "schnell"},
        {"FokuslangsamRadioButton", "langsam"},
        {"Ret0RadioButton", "immer an"},
        {"Ret1RadioButton", "0,5 Sekunden"},
        {"Ret2RadioButton", "0,25 Sekunden"},
        {"Ret3RadioButton", "0,1 Sekunden"},
    };
    // Looking up by name also covers odd spellings such as FokusInButton5, which must stay as they
    // are for this table to find the control.
    for (const auto& c : controls) {
        const tk::Control* control = find(p, c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->text(), cp(c.caption)) << c.name;
    }
    // The starting choice of the three radio groups: slewing speed, fast focus and a reticle that
    // is constantly lit. Find is checked as unselected to show that Slew excludes it.
    EXPECT_TRUE(p.SlewRadioButton.checked());
    EXPECT_FALSE(p.FindRadioButton.checked());
    EXPECT_TRUE(p.FokusschnellRadioButton.checked());
    EXPECT_TRUE(p.Ret0RadioButton.checked());
    EXPECT_EQ(p.StartStopShape.color(), tk::kRed); // not armed
    EXPECT_EQ(p.ActionShape.color(), tk::kBlack);
    EXPECT_EQ(p.StartStopShape.bounds().width, 17);
}

// With no telescope connected, the entries that need one are disabled, and of the connection
// entries "aufbauen" is available while "trennen" is not. The table holds references to the live
// items and timers, so it has to be built after start().
TEST_F(PanelTest, MenuStatesAndTimersAfterStartUp) {
    TLX200Form& p = start();
    const struct {
        const tk::MenuItem& item;
        const char* caption;
        bool enabled;
    } items[] = {
        {p.Datei1, "Datei", true},
        {p.Einstellungen, "Einstellungen", true},
        {p.Standort1, "Standort System", true},
        {p.COMPort1, "COM-Port", true},
        {p.AutoStartStopBefehle1, "Auto Start-/Stop-Befehle", true},
        {p.DatumUhrzeitTeleskop1, "Datum/Uhrzeit Teleskop", false},
        {p.Benden, "Beenden", true},
        {p.Verbindung1, "Verbindung", true},
        {p.aufbauen1, "aufbauen", true},
        {p.trennen1, "trennen", false},
        {p.Synchronisieren1, "Synchronisieren", false},
        {p.TeleskopzeitmitSystem, "Teleskopzeit mit System", false},
        {p.SonderFunktionen1, "Sonderfunktionen", false},
        {p.aufKomet1, "auf Komet positionieren", false},
        {p.Kometennachfuehrungstoppen1, "Kometennachführung stoppen", false},
        {p.Info1, "Info", true},
    };
    for (const auto& i : items) {
        EXPECT_EQ(i.item.caption(), cp(i.caption));
        // Asks for the effective state, which is what the user meets, rather than for the item's
        // own flag.
        EXPECT_EQ(i.item.effectiveEnabled(), i.enabled) << i.caption;
    }
    EXPECT_TRUE(p.N1.isSeparator());
    ASSERT_EQ(p.menu().size(), 5U);

    const struct {
        const tk::Timer& timer;
        int interval;
        bool running;
    } timers[] = {{p.SystemTimer, 500, true},
                  {p.TeleskopTimer, 500, false},
                  {p.KometTimer, 1000, false},
                  {p.ActionShapeTimer, 500, false}};
    // Only the system clock's timer runs after start-up; the other three have their intervals set
    // already but stand still.
    for (const auto& t : timers) {
        EXPECT_EQ(t.timer.interval(), t.interval) << t.timer.name();
        EXPECT_EQ(t.timer.enabled(), t.running) << t.timer.name();
    }
}

// The settings are written to the test's directory before the program starts, so the panel has to
// pick them up from the file. Defaults come first and the values under test after them, because
// the defaults would otherwise replace them.
TEST_F(PanelTest, StoredArmedAutomationShowsEinAndTheStoredTimes) {
    VantiroDef v;
    startwerteSetzen(v, "01.01.2000", "00:00:00");
    programmVerzeichnisSetzen(v, dir.dir());
    v.AutoStartStopAktiv = true;
    v.StartTermin = "20010621140509";
    v.StopTermin = "20010622013000";
    einstellungenSchreiben(v);

    // The stored fourteen digits are split for display into date and time: 20010621140509 becomes
    // 21.06.2001 and 14:05:09.
    TLX200Form& p = start();
    EXPECT_EQ(p.StartStopButton.text(), "Ein");
    EXPECT_EQ(p.StartStopShape.color(), tk::kGreen);
    EXPECT_EQ(p.StartDatumLabel.text(), "21.06.2001");
    EXPECT_EQ(p.StartZeitLabel.text(), "14:05:09");
    EXPECT_EQ(p.StopDatumLabel.text(), "22.06.2001");
    EXPECT_EQ(p.StopZeitLabel.text(), "01:30:00");
}

TEST_F(PanelTest, CloseWritesTheSettingsAndSendsNothingWhenNotArmed) {
    TLX200Form& p = start();
    // Marked as connected so that the empty list of writes below is due to the automation being
    // off, not to a missing connection.
    V().TeleskopVerbunden = true;
    p.close();
    EXPECT_TRUE(platform.quitRequested);
    // The settings file has a fixed size of 168 bytes, so a new or longer field changes this
    // number.
    EXPECT_EQ(dir.read(kIniDateiName).size(), 168U);
    EXPECT_TRUE(port.writes.empty());
}

// Three conditions are set up for the stop command: automation armed, telescope connected, and a
// command to send. StopTrennen is off, so the command is what the stop consists of.
TEST_F(PanelTest, BeendenRunsTheAutomaticStopOnce) {
    TLX200Form& p = start();
    VantiroDef& v = V();
    v.AutoStartStopAktiv = true;
    v.StopTrennen = false;
    v.StopBefehl = "#:Q#";
    v.TeleskopVerbunden = true;
    port.respond("#:Q#", "1#");
    p.Benden.click();
    // Comparing the whole list also catches a second sending, which could happen if both the menu
    // entry and the closing of the form ran the stop.
    EXPECT_EQ(port.writes, std::vector<std::string>{"#:Q#"});
    EXPECT_TRUE(platform.quitRequested);
    EXPECT_FALSE(p.visible());
    EXPECT_TRUE(dir.exists(kIniDateiName));
}

// Armed and connected exactly as in the test before, so the unwritable file is the one difference
// and the reason why nothing is sent.
TEST_F(PanelTest, FailedSettingsWriteKeepsThePanelOpenAndSkipsTheStop) {
    TLX200Form& p = start();
    VantiroDef& v = V();
    v.AutoStartStopAktiv = true;
    v.StopTrennen = false;
    v.StopBefehl = "#:Q#";
    v.TeleskopVerbunden = true;
    // The file must exist before its permissions can be changed; it gets the regular size of 168
    // bytes, and then the owner keeps the right to read alone.
    dir.write(kIniDateiName, std::string(168, '\0'));
    std::filesystem::permissions(dir.file(kIniDateiName), std::filesystem::perms::owner_read);
    p.Benden.click();
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Dateizugriff verweigert"});
    EXPECT_TRUE(p.visible());
    EXPECT_FALSE(platform.quitRequested);
    // The stop command must not go out ahead of the settings: the user remains in the open panel,
    // and the telescope would already have been stopped.
    EXPECT_TRUE(port.writes.empty());
}

} // namespace
} // namespace vantiro
