#pragma once
// The program-wide shared state. Every part reads and writes these values directly, on the one
// program thread, so nothing is locked. Angles in degrees, right ascensions and times of day in
// decimal hours; longitudes west positive, latitudes north positive, zones in hours east of
// Greenwich.

#include "app/Bahnelement.h"
#include "app/IniSatz.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace vantiro {

// Pending telescope requests, in the order the telescope tick carries them out.
enum class Auftrag {
    PlanetWaehlen,
    SternWaehlen,
    KometAnfahren,
    SonneAnfahren,
    MondAnfahren,
    KoordinatenAnfahren,
    MessierWaehlen,
    CngcWaehlen,
    StandortWechseln,
    DatumZeitSetzen,
    FindParameterSetzen,
    GotoAusfuehren,
};
inline constexpr int kAuftragAnzahl = 12;

class Auftraege {
public:
    bool enthaelt(Auftrag a) const { return bits_.test(static_cast<std::size_t>(a)); }
    void setzen(Auftrag a) { bits_.set(static_cast<std::size_t>(a)); }
    void loeschen(Auftrag a) { bits_.reset(static_cast<std::size_t>(a)); }
    void alleLoeschen() { bits_.reset(); }
    bool leer() const { return bits_.none(); }

private:
    std::bitset<kAuftragAnzahl> bits_;
};

struct VantiroDef {
    // PC site, zone and automation (stored in the settings file).
    std::string OrtName;
    long double Laenge = 0;
    long double Breite = 0;
    long double Zeitzone = 0;
    bool Sommerzeit = false;
    std::string StartBefehl;
    std::string StopBefehl;
    std::string StartTermin; // YYYYMMDDhhmmss
    std::string StopTermin;
    bool StartVerbinden = false;
    bool StopTrennen = false;
    bool AutoStartStopAktiv = false;

    // Automation state (not stored).
    bool AutoStartErfolgt = false;
    bool AutoStopErfolgt = false;
    char DatumFormZiel = '\0'; // 'S', 'P' or none

    // Link to the telescope.
    bool TeleskopVerbunden = false;
    std::string Antwort; // last reply, its closing "#" included when complete
    bool VerbindenNachPortwahl = false;

    // Pending requests and their parameters.
    Auftraege TeleskopAuftraege;
    std::uint8_t OrtNummer = 1; // 1..4
    std::uint8_t PlanetNummer = 0;
    std::int32_t SternNummer = 0;
    std::int32_t MessierNummer = 0;
    std::int32_t CngcNummer = 0;
    long double KoordRekt = 0; // hours
    long double KoordDekl = 0; // degrees
    std::int16_t KometIndex = 0;

    // Positions and PC clock values computed on the PC.
    long double SonneRekt = 0, SonneDekl = 0;
    long double MondRekt = 0, MondDekl = 0;
    long double KometRekt = 0, KometDekl = 0, KometHelligkeit = 0;
    std::int32_t SystemJahr = 0, SystemMonat = 0, SystemTag = 0;
    long double SystemStunden = 0;

    // Orbital elements and files.
    std::vector<TBahnelement> Bahnelemente; // record k of the file at index k - 1
    std::int16_t BahnelementAnzahl = 0;
    bool BahnelementMeldungGezeigt = false;
    std::uint32_t KometIntervall = 0; // ms
    // The tracking period in minutes that the comet dialog last accepted; re-arming the tracking
    // uses it, never a text left unchecked in the dialog.
    std::uint32_t KometPeriodeMinuten = 10;
    std::string ProgrammVerzeichnis; // ends in the directory separator
    IniSatzBytes IniSatz{};

    // Record `index` (from 1); nullptr outside 1..BahnelementAnzahl.
    const TBahnelement* bahnelement(int index) const;
};

// The one shared state of the running program.
VantiroDef& V();

} // namespace vantiro
