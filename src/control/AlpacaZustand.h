#pragma once
// The Alpaca device's state, shared by its routing (AlpacaGeraet.cpp) and its members' deeds
// (AlpacaTeleskop.cpp): the clients by their ClientID, and the reply of one request.

#include "control/AlpacaGeraet.h"
#include "control/AlpacaJson.h"
#include "control/AlpacaMitglieder.h"
#include "control/AlpacaParameter.h"
#include "control/Drehkreuz.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace vantiro {

namespace alpaca {

// One client, by its ClientID (0 for those that send none).
struct Kunde {
    std::uint32_t id = 0;
    std::string name;               // for the hub and the log
    int nummer = 0;                 // the hub's number while it is connected, else 0
    std::optional<double> zielRekt; // hours of date
    std::optional<double> zielDekl; // degrees of date
    // The direction MoveAxis set going on axis 0 and 1, until it is stopped.
    std::array<std::optional<Bewegungsart>, 2> achsen;
    std::chrono::steady_clock::time_point gehoert{};
};

// The parsed values of a member's parameters, in the row's order.
struct Wert {
    double zahl = 0;
    std::int32_t ganz = 0;
    bool wahr = false;
    std::string text;
    UtcZeit zeit;
};

// The reply of one request, sent exactly once: by `senden`, or, when every holder forgot it
// (a wish the hub dropped), as an error.
class Antwortweg {
public:
    Antwortweg(AlpacaGeraet::Antworten antworten, std::uint32_t client, std::uint32_t server,
               std::string wer, const Drehkreuz& kreuz)
        : antworten_(std::move(antworten)), client_(client), server_(server), wer_(std::move(wer)),
          kreuz_(kreuz) {}
    ~Antwortweg();
    Antwortweg(const Antwortweg&) = delete;
    Antwortweg& operator=(const Antwortweg&) = delete;
    void senden(const Ergebnis& e);

private:
    AlpacaGeraet::Antworten antworten_;
    std::uint32_t client_, server_;
    std::string wer_; // "127.0.0.1:5000 PUT slewtotargetasync", for the log
    const Drehkreuz& kreuz_;
};
using Weg = std::shared_ptr<Antwortweg>;

// Reads of the panel's last tick (nullopt: not read yet, or not of its form).
std::optional<double> lageRekt(const Lage& l);
std::optional<double> lageDekl(const Lage& l);
std::optional<double> lageHoehe(const Lage& l);
std::optional<double> lageAzimut(const Lage& l);
std::optional<double> lageSternzeit(const Lage& l);
std::optional<std::string> lageUtc(const Lage& l); // ASCOM's text
bool lageNachfuehrung(const Lage& l);              // tracking: every mode but "Land"

// The four speeds of the LX200's move commands in degrees a second (guide 2x sidereal, centre
// 32x sidereal, find 2 deg/s, slew 8 deg/s, as the classic's manual gives them), and the
// command that selects each.
struct Achsrate {
    double gradProSekunde;
    const char* befehl;
};
extern const std::array<Achsrate, 4> kAchsraten;
// The rate whose speed |rate| is (within a part in a thousand), or nullptr.
const Achsrate* achsrate(double rate);
// The direction a non-zero rate moves axis 0 (positive: east) or 1 (positive: north).
Bewegungsart richtung(int achse, double rate);

} // namespace alpaca

struct AlpacaGeraet::Impl {
    Drehkreuz& kreuz;
    AlpacaEinstellung einstellung;
    std::uint32_t serverTransaktion = 0;
    std::map<std::uint32_t, alpaca::Kunde> kunden;

    // Carries out a member whose parameters are checked and whose needs are met.
    void tun(const alpaca::Mitglied& m, alpaca::Kunde& k, const std::array<alpaca::Wert, 2>& w,
             const alpaca::Weg& weg);
    bool verbunden(const alpaca::Kunde& k) const {
        return k.nummer != 0 && kreuz.kundeDa(k.nummer) && kreuz.leitungOffen();
    }
    void trennen(alpaca::Kunde& k, std::string_view warum);
    std::string info(std::string_view pfad) const;

private:
    alpaca::Ergebnis lesen(alpaca::Tat tat, const alpaca::Kunde& k) const;
    std::string geraetezustand(const alpaca::Kunde& k) const;
    void verbinden(alpaca::Kunde& k, const alpaca::Weg& weg);
    void einstellen(alpaca::Kunde& k, std::vector<std::string> befehle, const alpaca::Weg& weg);
    void anfahren(alpaca::Kunde& k, double rekt, double dekl, bool sync, const alpaca::Weg& weg);
    void achseBewegen(alpaca::Kunde& k, int achse, double rate, const alpaca::Weg& weg);
};

} // namespace vantiro
