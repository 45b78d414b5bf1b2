/*
 * Holds the table that decides what the Telescope device answers for each path and method, and the
 * lookups into it. A row either carries its finished answer (a fixed JSON Value or an ASCOM error)
 * or names a deed that the device's dispatcher carries out. The table is built at compile time and
 * never changes, so lookups hand out pointers and views into it without copying. Adding a member
 * that has a fixed answer takes only a row; a new deed also needs its Tat and a case that handles
 * it.
 */
#include "control/AlpacaMitglieder.h"

#include "control/AlpacaJson.h"

namespace vantiro::alpaca {
namespace {

// One-letter names keep the rows of the table short. G and P fill the row's `put`, T and F its
// `teleskop`; all four are plain bools, so the compiler does not notice when the two columns are
// swapped.
constexpr bool G = false; // GET
constexpr bool P = true;  // PUT
constexpr bool T = true;  // needs the telescope
constexpr bool F = false;

// These five helpers pair a parameter's name with the form its value must have. The spelling given
// here is the one a PUT has to match exactly, so it follows ASCOM's capitals, while the paths are
// lower case.
constexpr Feld zahl(std::string_view n) {
    return {n, Typ::Zahl};
}
constexpr Feld ganz(std::string_view n) {
    return {n, Typ::Ganz};
}
constexpr Feld wahr(std::string_view n) {
    return {n, Typ::Wahr};
}
constexpr Feld zeit(std::string_view n) {
    return {n, Typ::Zeit};
}
constexpr Feld text(std::string_view n) {
    return {n, Typ::Text};
}

// A GET row without parameters whose answer is finished here. `wert` is sent as JSON as it stands,
// so a text would need its own quotes. The "4" of interfaceversion is written out apart from
// kInterfaceVersion; a change of version has to touch both.
constexpr Mitglied fest(std::string_view pfad, bool teleskop, std::string_view wert) {
    return {pfad, G, {}, teleskop, Tat::Fest, wert, 0};
}
// A row that gives its ASCOM error. `teleskop` is false, so the row does not ask for a connection:
// "park" is 0x400 for a client that is not connected too. Parameters are still listed, so that the
// row describes the whole call. "action" alone passes another number, 0x40C.
constexpr Mitglied nicht(std::string_view pfad, bool put, std::array<Feld, 2> felder = {},
                         int fehler = kNichtImplementiert) {
    return {pfad, put, felder, false, Tat::Nicht, {}, fehler};
}
// A row that leads to a deed. With fewer than two parameters the remaining slots of `felder` keep
// an empty name, which marks them as unused. The order of the parameters matters: the deeds take
// their values by position, as with moveaxis, where Axis is 0 and Rate is 1.
constexpr Mitglied tat(std::string_view pfad, bool put, bool teleskop, Tat t,
                       std::array<Feld, 2> felder = {}) {
    return {pfad, put, felder, teleskop, t, {}, 0};
}

// A raw command would pass the hub's rules by; a classic has no actions.
constexpr std::array kMitglieder = {
    // Every device's members.
    nicht("action", P, {text("Action")}, kAktionNichtImplementiert),
    nicht("commandblind", P, {text("Command")}),
    nicht("commandbool", P, {text("Command")}),
    nicht("commandstring", P, {text("Command")}),
    tat("connected", G, F, Tat::Connected),
    tat("connected", P, F, Tat::ConnectedSetzen, {wahr("Connected")}),
    tat("connect", P, F, Tat::Connect),
    tat("disconnect", P, F, Tat::Disconnect),
    fest("connecting", F, "false"),
    tat("description", G, F, Tat::Info),
    tat("driverinfo", G, F, Tat::Info),
    tat("driverversion", G, F, Tat::Info),
    tat("name", G, F, Tat::Info),
    fest("interfaceversion", F, "4"),
    fest("supportedactions", F, "[]"),
    tat("devicestate", G, T, Tat::DeviceState),
    // The telescope's state, from the panel's last tick and its connect.
    tat("alignmentmode", G, T, Tat::AlignmentMode),
    tat("altitude", G, T, Tat::Altitude),
    tat("azimuth", G, T, Tat::Azimuth),
    tat("declination", G, T, Tat::Declination),
    tat("rightascension", G, T, Tat::RightAscension),
    tat("siderealtime", G, T, Tat::SiderealTime),
    tat("sitelatitude", G, T, Tat::SiteLatitude),
    tat("sitelatitude", P, T, Tat::SiteLatitudeSetzen, {zahl("SiteLatitude")}),
    tat("sitelongitude", G, T, Tat::SiteLongitude),
    tat("sitelongitude", P, T, Tat::SiteLongitudeSetzen, {zahl("SiteLongitude")}),
    tat("utcdate", G, T, Tat::UtcDate),
    tat("utcdate", P, T, Tat::UtcDateSetzen, {zeit("UTCDate")}),
    tat("slewing", G, T, Tat::Slewing),
    tat("tracking", G, T, Tat::Tracking),
    nicht("tracking", P, {wahr("Tracking")}),
    fest("equatorialsystem", F, "1"), // equinox of date
    fest("athome", T, "false"),
    fest("atpark", T, "false"),
    fest("declinationrate", T, "0"),
    fest("rightascensionrate", T, "0"),
    fest("trackingrate", T, "0"), // sidereal
    fest("trackingrates", F, "[0]"),
    nicht("declinationrate", P, {zahl("DeclinationRate")}),
    nicht("rightascensionrate", P, {zahl("RightAscensionRate")}),
    nicht("trackingrate", P, {ganz("TrackingRate")}),
    // The target, per client.
    tat("targetrightascension", G, T, Tat::ZielRekt),
    tat("targetrightascension", P, T, Tat::ZielRektSetzen, {zahl("TargetRightAscension")}),
    tat("targetdeclination", G, T, Tat::ZielDekl),
    tat("targetdeclination", P, T, Tat::ZielDeklSetzen, {zahl("TargetDeclination")}),
    // What a classic can and cannot do.
    fest("canfindhome", F, "false"),
    fest("canpark", F, "false"),
    fest("canpulseguide", F, "false"),
    fest("cansetdeclinationrate", F, "false"),
    fest("cansetguiderates", F, "false"),
    fest("cansetpark", F, "false"),
    fest("cansetpierside", F, "false"),
    fest("cansetrightascensionrate", F, "false"),
    fest("cansettracking", F, "false"),
    fest("canslew", F, "false"), // a synchronous slew would hold the program's event loop
    fest("canslewaltaz", F, "false"),
    fest("canslewaltazasync", F, "false"),
    fest("canslewasync", F, "true"),
    fest("cansync", F, "true"),
    fest("cansyncaltaz", F, "false"),
    fest("canunpark", F, "false"),
    tat("canmoveaxis", G, F, Tat::CanMoveAxis, {ganz("Axis")}),
    tat("axisrates", G, F, Tat::AxisRates, {ganz("Axis")}),
    nicht("aperturearea", G),
    nicht("aperturediameter", G),
    nicht("focallength", G),
    nicht("doesrefraction", G),
    nicht("doesrefraction", P, {wahr("DoesRefraction")}),
    nicht("guideratedeclination", G),
    nicht("guideratedeclination", P, {zahl("GuideRateDeclination")}),
    nicht("guideraterightascension", G),
    nicht("guideraterightascension", P, {zahl("GuideRateRightAscension")}),
    nicht("ispulseguiding", G),
    nicht("sideofpier", G),
    nicht("sideofpier", P, {ganz("SideOfPier")}),
    nicht("siteelevation", G),
    nicht("siteelevation", P, {zahl("SiteElevation")}),
    nicht("slewsettletime", G),
    nicht("slewsettletime", P, {ganz("SlewSettleTime")}),
    nicht("destinationsideofpier", G, {zahl("RightAscension"), zahl("Declination")}),
    nicht("findhome", P),
    nicht("park", P),
    nicht("unpark", P),
    nicht("setpark", P),
    nicht("pulseguide", P, {ganz("Direction"), ganz("Duration")}),
    nicht("slewtoaltaz", P, {zahl("Azimuth"), zahl("Altitude")}),
    nicht("slewtoaltazasync", P, {zahl("Azimuth"), zahl("Altitude")}),
    nicht("synctoaltaz", P, {zahl("Azimuth"), zahl("Altitude")}),
    nicht("slewtocoordinates", P, {zahl("RightAscension"), zahl("Declination")}),
    nicht("slewtotarget", P),
    // The telescope's deeds, through the hub.
    tat("abortslew", P, T, Tat::AbortSlew),
    tat("moveaxis", P, T, Tat::MoveAxis, {ganz("Axis"), zahl("Rate")}),
    tat("slewtocoordinatesasync", P, T, Tat::SlewToCoordinatesAsync,
        {zahl("RightAscension"), zahl("Declination")}),
    tat("slewtotargetasync", P, T, Tat::SlewToTargetAsync),
    tat("synctocoordinates", P, T, Tat::SyncToCoordinates,
        {zahl("RightAscension"), zahl("Declination")}),
    tat("synctotarget", P, T, Tat::SyncToTarget),
};

} // namespace

// The span points into the constant table and stays valid for the whole run.
std::span<const Mitglied> alleMitglieder() {
    return kMitglieder;
}

// A linear search with an exact comparison, so `pfad` must already be in lower case. Path and
// method together form the key: "tracking" has two rows, a deed for GET and an error for PUT.
// Should two rows share a key, the first one wins.
const Mitglied* mitgliedFinden(std::string_view pfad, bool put) {
    for (const Mitglied& m : kMitglieder) {
        if (m.pfad == pfad && m.put == put) {
            return &m;
        }
    }
    return nullptr;
}

// Tells a wrong method from an unknown path. "slewing" has only a GET row, so mitgliedFinden gives
// nullptr for its PUT, yet the path is known here; "slewin" is unknown by both methods.
bool mitgliedBekannt(std::string_view pfad) {
    return mitgliedFinden(pfad, false) || mitgliedFinden(pfad, true);
}

} // namespace vantiro::alpaca
