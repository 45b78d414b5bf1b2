#pragma once
// The Telescope device's members as data: each path (lower case) with its method, the
// parameters it requires, whether it needs the telescope (the panel connected and the client
// too), and what it does: a fixed Value, an ASCOM error a classic LX200 must give (it cannot
// park, guide by pulses, ...), or one of the device's own deeds.

#include <array>
#include <span>
#include <string_view>

namespace vantiro::alpaca {

// How a parameter's value is read; a value that is not of its form is HTTP 400.
enum class Typ { Zahl, Ganz, Wahr, Text, Zeit };

struct Feld {
    std::string_view name; // as Alpaca spells it (a PUT must use exactly this)
    Typ typ = Typ::Text;
};

// The device's own deeds (the others are fixed).
enum class Tat {
    Fest,  // the row's Value
    Nicht, // the row's error
    Info,  // Name, Description, DriverInfo, DriverVersion
    Connected,
    ConnectedSetzen,
    Connect,
    Disconnect,
    DeviceState,
    AlignmentMode,
    Altitude,
    Azimuth,
    Declination,
    RightAscension,
    SiderealTime,
    SiteLatitude,
    SiteLatitudeSetzen,
    SiteLongitude,
    SiteLongitudeSetzen,
    UtcDate,
    UtcDateSetzen,
    Slewing,
    Tracking,
    ZielRekt,
    ZielRektSetzen,
    ZielDekl,
    ZielDeklSetzen,
    AxisRates,
    CanMoveAxis,
    AbortSlew,
    MoveAxis,
    SlewToCoordinatesAsync,
    SlewToTargetAsync,
    SyncToCoordinates,
    SyncToTarget,
};

struct Mitglied {
    std::string_view pfad; // "rightascension"
    bool put = false;      // PUT, else GET
    std::array<Feld, 2> felder{};
    bool teleskop = false; // 0x407 unless the panel and the client are connected
    Tat tat = Tat::Fest;
    std::string_view fest{}; // Tat::Fest: the Value as JSON
    int fehler = 0;          // Tat::Nicht: the ASCOM error
};

std::span<const Mitglied> alleMitglieder();
// The row of `pfad` for the method; nullptr when there is none.
const Mitglied* mitgliedFinden(std::string_view pfad, bool put);
// `pfad` is a member by some method.
bool mitgliedBekannt(std::string_view pfad);

// The interface version served (ITelescopeV4: Connect, Disconnect, Connecting, DeviceState).
constexpr int kInterfaceVersion = 4;

} // namespace vantiro::alpaca
