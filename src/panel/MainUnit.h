/*
 * Builds the main window from member initialisers, then styles and wires it in the constructor.
 * The constructor walks the finished groups to set fonts and colours, disables the entries that
 * are not available at first, and connects the close event and three menu entries to handlers.
 * FormCreate later replaces the placeholder texts of the automation group with the stored
 * settings. "Beenden" and the close box share one path, which ends in FormClose. The remaining
 * labels, buttons and timers are public members that get no handler here.
 */
#pragma once
// The main panel: what the telescope reports beside what the PC computes, the buttons and the
// menu every action starts from, the port and the four timers that drive the program.
// Layout is data: positions are relative to the group (or the client area).

#include "link/SerialPort.h"
#include "text/Cp1252.h"
#include "toolkit/Form.h"

namespace vantiro {

class Drehkreuz;

// Names matter as well as types: the constructor colours a label inside a group blue when its name
// ends in "Label", and leaves one ending in "Caption" alone. Renaming a label can therefore change
// how it looks.
class TLX200Form : public tk::Form {
public:
    // Both arguments are kept as references, so the port and the hub must outlive the form. The
    // styling loop finds groups through children(), so a new group box is styled without further
    // code; AutoStopGroupBox alone gets the smaller face.
    TLX200Form(SerialPort& port, Drehkreuz& kreuz);

    // Shows both stored times and sets button and shape together: "Ein" with green when
    // AutoStartStopAktiv is set, "Aus" with red otherwise. The settings must be loaded before this
    // runs.
    void FormCreate();
    // Writes the settings first and runs the automatic stop second, so a failed write also means
    // that no stop has been sent. The stop needs both AutoStartStopAktiv and a handler in
    // AutoVerbindungTrennen; with either missing, closing just saves.
    void FormClose();
    void BendenClick();
    // Does nothing while F().InfoForm is null.
    void Info1Click();
    // Has the port form refresh its list as it opens; a null form makes the click do nothing.
    void COMPort1Click();
    // The start and stop time of the automation from StartTermin and StopTermin (YYYYMMDDhhmmss)
    // as DD.MM.YYYY and hh:mm:ss.
    void StartTerminZeigen();
    // Shares its formatting with StartTerminZeigen, which cuts the text by positions counted from
    // 1: 7-8, 5-6 and 1-4 give the date, 9-10, 11-12 and 13-14 the time. "20300415213000" becomes
    // 15.04.2030 and 21:30:00.
    void StopTerminZeigen();

    // What the panel's close runs when the automation is armed (the automatic stop); the link
    // layer provides it.
    tk::Handler AutoVerbindungTrennen;

    // A reference and not an owned port: the form neither creates nor destroys it.
    SerialPort& ComPort2;
    // The hub of the shared link: what other programs did on the telescope that the handlers
    // must heed (their targets, their changes); inert while nothing is shared.
    Drehkreuz& Kreuz;

    // clang-format off
    using L = tk::Label;
    using G = tk::GroupBox;
    using B = tk::Button;
    using R = tk::RadioButton;

    // Telescope date and time.
    G TeleskopDatumGroupBox{*this, "TeleskopDatumGroupBox", {8, 8, 273, 81}, " Datum und Uhrzeit Teleskop "};
    // A rectangle is left, top, width and height. Captions end at 10 + 80 = 90 and values start at
    // 96, ending at 266 inside the 273 wide group; the rows follow each other every 15.
    L TDatumCaption{TeleskopDatumGroupBox, "TDatumCaption", {10, 16, 80, 15}, "Datum"};
    // The text given here is a placeholder in the shape of the later value, visible until
    // something sets the label.
    L DatumLabel{TeleskopDatumGroupBox, "DatumLabel", {96, 16, 170, 15}, "00.00.0000"};
    L TZeitCaption{TeleskopDatumGroupBox, "TZeitCaption", {10, 31, 80, 15}, "Uhrzeit"};
    L ZeitLabel{TeleskopDatumGroupBox, "ZeitLabel", {96, 31, 170, 15}, "00:00:00"};
    L TSternzeitCaption{TeleskopDatumGroupBox, "TSternzeitCaption", {10, 46, 80, 15}, "Sternzeit"};
    L SternzeitLabel{TeleskopDatumGroupBox, "SternzeitLabel", {96, 46, 170, 15}, "00:00:00"};
    L TZoneCaption{TeleskopDatumGroupBox, "TZoneCaption", {10, 61, 80, 15}, "Zeitzone"};
    L ZoneLabel{TeleskopDatumGroupBox, "ZoneLabel", {96, 61, 170, 15}, "?"};

    // PC date and time.
    G SystemDatumGroupBox{*this, "SystemDatumGroupBox", {296, 8, 273, 81}, " Datum und Uhrzeit System "};
    L SDatumCaption{SystemDatumGroupBox, "SDatumCaption", {10, 16, 80, 15}, "Datum"};
    // The placeholder includes a weekday in brackets, which the telescope's date does not have.
    L SDatumLabel{SystemDatumGroupBox, "SDatumLabel", {96, 16, 170, 15}, "00.00.0000 (So)"};
    L SZeitCaption{SystemDatumGroupBox, "SZeitCaption", {10, 31, 80, 15}, "Uhrzeit"};
    L SZeitLabel{SystemDatumGroupBox, "SZeitLabel", {96, 31, 170, 15}, "00:00:00"};
    L SSternzeitCaption{SystemDatumGroupBox, "SSternzeitCaption", {10, 46, 80, 15}, "Sternzeit"};
    L SSternzeitLabel{SystemDatumGroupBox, "SSternzeitLabel", {96, 46, 170, 15}, "00:00:00"};
    L SZoneCaption{SystemDatumGroupBox, "SZoneCaption", {10, 61, 80, 15}, "Zeitzone"};
    L SZoneLabel{SystemDatumGroupBox, "SZoneLabel", {96, 61, 170, 15}, "MEZ"};

    // The link and where the telescope points.
    G StatusGroupBox{*this, "StatusGroupBox", {584, 8, 145, 193}, " Teleskopverbindung "};
    L PortCaption{StatusGroupBox, "PortCaption", {8, 20, 56, 15}, text::cp("über Port")};
    // The constructor turns this label red after the styling loop; done earlier, the loop would
    // paint it blue again because of its name.
    L PortLabel{StatusGroupBox, "PortLabel", {66, 20, 74, 15}, "getrennt"};
    L TrackingCaption{StatusGroupBox, "TrackingCaption", {8, 44, 56, 15}, "Frequenz"};
    L TrackingLabel{StatusGroupBox, "TrackingLabel", {66, 44, 74, 15}, "00.0 Hz"};
    L AlignmentCaption{StatusGroupBox, "AlignmentCaption", {8, 68, 56, 15}, "Modus"};
    L AlignmentLabel{StatusGroupBox, "AlignmentLabel", {66, 68, 74, 15}, "?"};
    L RektCaption{StatusGroupBox, "RektCaption", {8, 98, 56, 15}, "Rekt."};
    L RektLabel{StatusGroupBox, "RektLabel", {66, 98, 74, 15}, "00h 00' 00\""};
    L DeklCaption{StatusGroupBox, "DeklCaption", {8, 120, 56, 15}, "Dekl."};
    // The degree sign is outside ASCII, so the literal goes through text::cp, as do the captions
    // with umlauts.
    L DeklLabel{StatusGroupBox, "DeklLabel", {66, 120, 74, 15}, text::cp("+00° 00' 00\"")};
    L AzimutCaption{StatusGroupBox, "AzimutCaption", {8, 146, 56, 15}, "Azimut"};
    L AzimutLabel{StatusGroupBox, "AzimutLabel", {66, 146, 74, 15}, text::cp("000° 00' 00\"")};
    L HoeheCaption{StatusGroupBox, "HoeheCaption", {8, 168, 56, 15}, text::cp("Höhe")};
    L HoeheLabel{StatusGroupBox, "HoeheLabel", {66, 168, 74, 15}, text::cp("+00° 00' 00\"")};

    // The telescope's site.
    G StandortGroupBox{*this, "StandortGroupBox", {8, 96, 273, 105}, text::cp(" gewählter Standort Teleskop ")};
    L OrtNummerCaption{StandortGroupBox, "OrtNummerCaption", {10, 22, 80, 15}, "Ort Nummer"};
    // Only 14 wide, enough for a short number: it ends at 110 and the site's name follows at 114
    // in the same row.
    L OrtNummerLabel{StandortGroupBox, "OrtNummerLabel", {96, 22, 14, 15}, "0"};
    L OrtsnameLabel{StandortGroupBox, "OrtsnameLabel", {114, 22, 152, 15}, "unbekannter Ort"};
    L PhiCaption{StandortGroupBox, "PhiCaption", {10, 42, 80, 15}, "geogr. Breite"};
    L PhiLabel{StandortGroupBox, "PhiLabel", {96, 42, 170, 15}, text::cp("00° 00' Nord")};
    L LambdaCaption{StandortGroupBox, "LambdaCaption", {10, 62, 80, 15}, text::cp("geogr. Länge")};
    L LambdaLabel{StandortGroupBox, "LambdaLabel", {96, 62, 170, 15}, text::cp("000° 00' Ost")};
    B WechselButton{StandortGroupBox, "WechselButton", {190, 76, 75, 23}, "wechseln"};

    // The PC's site.
    G SystemOrtGroupBox{*this, "SystemOrtGroupBox", {296, 96, 273, 105}, " Standort System "};
    L SOrtCaption{SystemOrtGroupBox, "SOrtCaption", {10, 22, 80, 15}, "Ort "};
    L SOrtLabel{SystemOrtGroupBox, "SOrtLabel", {96, 22, 170, 15}, "unbekannter Ort"};
    L SPhiCaption{SystemOrtGroupBox, "SPhiCaption", {10, 42, 80, 15}, "geogr. Breite"};
    // The PC's site has seconds in its placeholders, while the telescope's site stops at minutes.
    L SPhiLabel{SystemOrtGroupBox, "SPhiLabel", {96, 42, 170, 15}, text::cp("00° 00' 00\" Nord")};
    L SLambdaCaption{SystemOrtGroupBox, "SLambdaCaption", {10, 62, 80, 15}, text::cp("geogr. Länge")};
    L SLambdaLabel{SystemOrtGroupBox, "SLambdaLabel", {96, 62, 170, 15}, text::cp("000° 00' 00\" Ost")};

    // The current object.
    G ObjektGroupBox{*this, "ObjektGroupBox", {8, 208, 433, 113}, " aktuelles Objekt "};
    L ObjektNameCaption{ObjektGroupBox, "ObjektNameCaption", {10, 18, 66, 15}, "Objekt"};
    // Runs across the full group, 80 + 345 = 425 of 433, whereas the rows from 54 down are split
    // into two halves.
    L ObjektNameLabel{ObjektGroupBox, "ObjektNameLabel", {80, 18, 345, 15}, "noch nicht festgelegt"};
    L TypCaption{ObjektGroupBox, "TypCaption", {10, 36, 66, 15}, "Typ"};
    L TypLabel{ObjektGroupBox, "TypLabel", {80, 36, 345, 15}, "?"};
    L HelligkeitsCaption{ObjektGroupBox, "HelligkeitsCaption", {10, 54, 66, 15}, "Helligkeit"};
    L HelligkeitsLabel{ObjektGroupBox, "HelligkeitsLabel", {80, 54, 120, 15}, "00.0"};
    L GroesseCaption{ObjektGroupBox, "GroesseCaption", {10, 72, 66, 15}, text::cp("Größe")};
    L GroesseLabel{ObjektGroupBox, "GroesseLabel", {80, 72, 120, 15}, "000.0"};
    L RatingCaption{ObjektGroupBox, "RatingCaption", {10, 90, 66, 15}, "Rating"};
    L RatingLabel{ObjektGroupBox, "RatingLabel", {80, 90, 120, 15}, "?"};
    // Start of the right half: the left values end at 80 + 120 = 200, so a wider value there would
    // soon run into this caption at 214.
    L ORektCaption{ObjektGroupBox, "ORektCaption", {214, 54, 66, 15}, "Rekt."};
    L ORektLabel{ObjektGroupBox, "ORektLabel", {284, 54, 141, 15}, "00h 00' 00\""};
    L ODeklCaption{ObjektGroupBox, "ODeklCaption", {214, 72, 66, 15}, "Dekl."};
    L ODeklLabel{ObjektGroupBox, "ODeklLabel", {284, 72, 141, 15}, text::cp("+00° 00'")};
    L BemerkungCaption{ObjektGroupBox, "BemerkungCaption", {214, 90, 66, 15}, "Bemerkung"};
    L BemerkungLabel{ObjektGroupBox, "BemerkungLabel", {284, 90, 141, 15}, "?"};

    // Find limits and the object buttons.
    G FindGroupBox{*this, "FindGroupBox", {8, 328, 433, 153}, " Find-Parameter "};
    L FTypCaption{FindGroupBox, "FTypCaption", {10, 18, 84, 15}, "Typ"};
    // The values end at 96 + 110 = 206, which leaves the space from 220 on to the buttons.
    L FTypLabel{FindGroupBox, "FTypLabel", {96, 18, 110, 15}, "?"};
    L FRadiusCaption{FindGroupBox, "FRadiusCaption", {10, 34, 84, 15}, "Feldradius"};
    L FRadiusLabel{FindGroupBox, "FRadiusLabel", {96, 34, 110, 15}, "000'"};
    L FBetterCaption{FindGroupBox, "FBetterCaption", {10, 50, 84, 15}, "Besser als"};
    L FBetterLabel{FindGroupBox, "FBetterLabel", {96, 50, 110, 15}, "?"};
    L FBrighterCaption{FindGroupBox, "FBrighterCaption", {10, 66, 84, 15}, "Heller als"};
    L FBrighterLabel{FindGroupBox, "FBrighterLabel", {96, 66, 110, 15}, "00.0"};
    L FHigherCaption{FindGroupBox, "FHigherCaption", {10, 82, 84, 15}, text::cp("Höher als")};
    L FHigherLabel{FindGroupBox, "FHigherLabel", {96, 82, 110, 15}, text::cp("00°")};
    L FFainterCaption{FindGroupBox, "FFainterCaption", {10, 98, 84, 15}, text::cp("Schwächer als")};
    L FFainterLabel{FindGroupBox, "FFainterLabel", {96, 98, 110, 15}, "00.0"};
    L FLargerCaption{FindGroupBox, "FLargerCaption", {10, 114, 84, 15}, text::cp("Größer als")};
    L FLargerLabel{FindGroupBox, "FLargerLabel", {96, 114, 110, 15}, "000'"};
    L FSmallerCaption{FindGroupBox, "FSmallerCaption", {10, 130, 84, 15}, "Kleiner als"};
    L FSmallerLabel{FindGroupBox, "FSmallerLabel", {96, 130, 110, 15}, "000'"};
    // The buttons form two columns at 220 and 325, with rows 26 apart; the last row ends at 122 +
    // 24 = 146 of 153, so another row needs a taller group.
    B StarButton{FindGroupBox, "StarButton", {220, 18, 100, 24}, "Stern"};
    B PlanetButton{FindGroupBox, "PlanetButton", {325, 18, 100, 24}, "Planet"};
    B MessierButton{FindGroupBox, "MessierButton", {220, 44, 100, 24}, "Messier"};
    B CNGCButton{FindGroupBox, "CNGCButton", {325, 44, 100, 24}, "CNGC"};
    B FieldButton{FindGroupBox, "FieldButton", {220, 70, 100, 24}, "Feld"};
    B KoordButton{FindGroupBox, "KoordButton", {325, 70, 100, 24}, "Koord."};
    B GotoButton{FindGroupBox, "GotoButton", {220, 96, 100, 24}, "GoTo"};
    B SyncButton{FindGroupBox, "SyncButton", {325, 96, 100, 24}, "Synchron."};
    B NextButton{FindGroupBox, "NextButton", {220, 122, 100, 24}, text::cp("Vorwärts")};
    B PreviousButton{FindGroupBox, "PreviousButton", {325, 122, 100, 24}, text::cp("Rückwärts")};

    // Motion by hand.
    G SteuerGroupBox{*this, "SteuerGroupBox", {448, 208, 153, 169}, " Steuerung "};
    // The five buttons form a cross around "Stop". East is on the left and west on the right, the
    // reverse of a land map.
    B NordButton{SteuerGroupBox, "NordButton", {55, 18, 42, 26}, "N"};
    B OstButton{SteuerGroupBox, "OstButton", {10, 48, 42, 26}, "O"};
    B StopButton{SteuerGroupBox, "StopButton", {55, 48, 42, 26}, "Stop"};
    B WestButton{SteuerGroupBox, "WestButton", {100, 48, 42, 26}, "W"};
    B SuedButton{SteuerGroupBox, "SuedButton", {55, 78, 42, 26}, "S"};
    // The trailing true makes this the choice marked at the start; the other three rates leave it
    // out.
    R SlewRadioButton{SteuerGroupBox, "SlewRadioButton", {12, 114, 66, 18}, "Slew", true};
    R FindRadioButton{SteuerGroupBox, "FindRadioButton", {82, 114, 66, 18}, "Find"};
    R CenterRadioButton{SteuerGroupBox, "CenterRadioButton", {12, 138, 66, 18}, "Center"};
    R GuideRadioButton{SteuerGroupBox, "GuideRadioButton", {82, 138, 66, 18}, "Guide"};

    // Focuser.
    G FokusGroupBox1{*this, "FokusGroupBox1", {608, 208, 121, 113}, " Fokus "};
    B FokusInButton5{FokusGroupBox1, "FokusInButton5", {8, 20, 50, 26}, "rein"};
    B FokusOutButton{FokusGroupBox1, "FokusOutButton", {63, 20, 50, 26}, "raus"};
    // Sits in a group of its own, apart from the motion rates, and starts with the fast choice
    // marked.
    R FokusschnellRadioButton{FokusGroupBox1, "FokusschnellRadioButton", {12, 58, 100, 18}, "schnell", true};
    R FokuslangsamRadioButton{FokusGroupBox1, "FokuslangsamRadioButton", {12, 82, 100, 18}, "langsam"};

    // Illuminated reticle.
    G FadenkreuzGroupBox1{*this, "FadenkreuzGroupBox1", {608, 328, 121, 153}, " Fadenkreuz "};
    B HellerButton{FadenkreuzGroupBox1, "HellerButton", {8, 20, 50, 26}, "heller"};
    B DunklerButton{FadenkreuzGroupBox1, "DunklerButton", {63, 20, 50, 26}, "dunkler"};
    // The steady setting is the one marked at the start.
    R Ret0RadioButton{FadenkreuzGroupBox1, "Ret0RadioButton", {12, 56, 104, 18}, "immer an", true};
    R Ret1RadioButton{FadenkreuzGroupBox1, "Ret1RadioButton", {12, 78, 104, 18}, "0,5 Sekunden"};
    R Ret2RadioButton{FadenkreuzGroupBox1, "Ret2RadioButton", {12, 100, 104, 18}, "0,25 Sekunden"};
    R Ret3RadioButton{FadenkreuzGroupBox1, "Ret3RadioButton", {12, 122, 104, 18}, "0,1 Sekunden"};

    // Automatic start and stop.
    G AutoStopGroupBox{*this, "AutoStopGroupBox", {448, 384, 153, 97}, " Auto Start/Stop "};
    L StartCaption{AutoStopGroupBox, "StartCaption", {8, 16, 28, 14}, "Start"};
    // FormCreate overwrites this placeholder through StartTerminZeigen. The smaller font of this
    // group matters: the date has 58 and the time 50, ending at 148 of 153.
    L StartDatumLabel{AutoStopGroupBox, "StartDatumLabel", {38, 16, 58, 14}, "00.00.0000"};
    L StartZeitLabel{AutoStopGroupBox, "StartZeitLabel", {98, 16, 50, 14}, "00:00:00"};
    L StopCaption{AutoStopGroupBox, "StopCaption", {8, 32, 28, 14}, "Stop"};
    L StopDatumLabel{AutoStopGroupBox, "StopDatumLabel", {38, 32, 58, 14}, "00.00.0000"};
    L StopZeitLabel{AutoStopGroupBox, "StopZeitLabel", {98, 32, 50, 14}, "00:00:00"};
    B StartZeitButton{AutoStopGroupBox, "StartZeitButton", {6, 50, 68, 21}, "Startzeit"};
    B StopZeitButton{AutoStopGroupBox, "StopZeitButton", {79, 50, 68, 21}, "Stopzeit"};
    // The caption tells the current state and not what a click would do.
    B StartStopButton{AutoStopGroupBox, "StartStopButton", {6, 73, 68, 21}, "Aus"};
    // Black is neither of the two states; FormCreate makes it green or red.
    tk::Shape StartStopShape{AutoStopGroupBox, "StartStopShape", {92, 75, 17, 17}, tk::kBlack};
    tk::Shape ActionShape{AutoStopGroupBox, "ActionShape", {120, 75, 17, 17}, tk::kBlack};

    // Menu.
    using M = tk::MenuItem;
    // A menu item names its parent too: *this puts it on the top level, another item puts it below
    // that one. Parents must therefore be declared before their entries.
    M Datei1{*this, "Datei1", "Datei"};
    M Einstellungen{Datei1, "Einstellungen", "Einstellungen"};
    M Standort1{Einstellungen, "Standort1", "Standort System"};
    M COMPort1{Einstellungen, "COMPort1", "COM-Port"};
    M AutoStartStopBefehle1{Einstellungen, "AutoStartStopBefehle1", "Auto Start-/Stop-Befehle"};
    // Disabled by the constructor, while its neighbours under "Einstellungen" stay usable.
    M DatumUhrzeitTeleskop1{Einstellungen, "DatumUhrzeitTeleskop1", "Datum/Uhrzeit Teleskop"};
    M N1{Datei1, "N1", "-"};
    // Wired to BendenClick, which calls close() and leaves the saving to FormClose.
    M Benden{Datei1, "Benden", "Beenden"};
    M Verbindung1{*this, "Verbindung1", "Verbindung"};
    M aufbauen1{Verbindung1, "aufbauen1", "aufbauen"};
    // Starts disabled while aufbauen1 stays enabled, matching the "getrennt" in PortLabel.
    M trennen1{Verbindung1, "trennen1", "trennen"};
    // The whole menu starts disabled; its entries are not disabled one by one.
    M Synchronisieren1{*this, "Synchronisieren1", "Synchronisieren"};
    M TeleskopzeitmitSystem{Synchronisieren1, "TeleskopzeitmitSystem", "Teleskopzeit mit System"};
    M StandortSystemmitTeleskop1{Synchronisieren1, "StandortSystemmitTeleskop1", "Standort System mit Teleskop"};
    M StandortTeleskopmitSystem1{Synchronisieren1, "StandortTeleskopmitSystem1", "Standort Teleskop mit System"};
    M SonderFunktionen1{*this, "SonderFunktionen1", "Sonderfunktionen"};
    M aufKomet1{SonderFunktionen1, "aufKomet1", "auf Komet positionieren"};
    // Disabled separately from its parent SonderFunktionen1, so enabling the parent alone still
    // leaves this entry off.
    M Kometennachfuehrungstoppen1{SonderFunktionen1, "Kometennachfuehrungstoppen1", text::cp("Kometennachführung stoppen")};
    M Info1{*this, "Info1", "Info"};

    // Timers.
    tk::Timer SystemTimer{*this, "SystemTimer", 500, true};
    // Only SystemTimer is created running; this one and the two below start switched off and must
    // be enabled elsewhere. As the last members the timers are destroyed first, before the labels
    // and buttons above.
    tk::Timer TeleskopTimer{*this, "TeleskopTimer", 500, false};
    tk::Timer KometTimer{*this, "KometTimer", 1000, false};
    tk::Timer ActionShapeTimer{*this, "ActionShapeTimer", 500, false};
    // clang-format on
};

} // namespace vantiro
