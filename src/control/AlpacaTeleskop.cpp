// The Telescope members' deeds: reads from the panel's last tick, and the wishes that carry out
// slews, syncs, aborts, motions and settings through the hub.

#include "control/AlpacaUmrechnung.h"
#include "control/AlpacaZustand.h"
#include "link/Antwortformen.h"

#include <cmath>

namespace vantiro {

namespace alpaca {

namespace {
// A sidereal day has 86164.0905 seconds, which gives about 0.0041781 degrees a second.
constexpr double kSiderisch = 360.0 / 86164.0905; // degrees a second
} // namespace

// The rates a client may move an axis at, each with the command that selects it: about 0.00836,
// 0.1337, 2 and 8 degrees a second. AxisRates reports these same rows and achseBewegen sends their
// commands, so both agree as long as they share this table.
const std::array<Achsrate, 4> kAchsraten = {{
    {2 * kSiderisch, ":RG#"},
    {32 * kSiderisch, ":RC#"},
    {2.0, ":RM#"},
    {8.0, ":RS#"},
}};

// Compares the size only; the sign is left to richtung. The tolerance is a thousandth of the rate,
// so that a client may send back a rounded value: 2.001 and -2.0 find the third row, 2.01 finds
// none.
const Achsrate* achsrate(double rate) {
    for (const Achsrate& r : kAchsraten) {
        if (std::fabs(std::fabs(rate) - r.gradProSekunde) <= r.gradProSekunde * 1e-3) {
            return &r;
        }
    }
    return nullptr;
}

// The sign chooses the direction: positive is east on axis 0 and north on axis 1. A rate of 0
// would come out as west or south, so callers must deal with it first.
Bewegungsart richtung(int achse, double rate) {
    if (achse == 0) {
        return rate > 0 ? Bewegungsart::Ost : Bewegungsart::West;
    }
    return rate > 0 ? Bewegungsart::Nord : Bewegungsart::Sued;
}

std::optional<double> lageRekt(const Lage& l) {
    return stundenAus(l.rekt);
}
std::optional<double> lageDekl(const Lage& l) {
    return gradAus(l.dekl);
}
std::optional<double> lageHoehe(const Lage& l) {
    return gradAus(l.hoehe);
}
std::optional<double> lageAzimut(const Lage& l) {
    return gradAus(l.azimut);
}
std::optional<double> lageSternzeit(const Lage& l) {
    return stundenAus(l.sternzeit);
}
// Needs the date, the time and the zone together, since the telescope's clock is turned into UTC;
// without a result there is no UTC either.
std::optional<std::string> lageUtc(const Lage& l) {
    if (const auto z = utcAus(l.datum, l.zeit, l.zone)) {
        return utcText(*z);
    }
    return std::nullopt;
}
// Derived from the mode alone: in every mode but "L" the mount counts as tracking, also while the
// mode is still empty.
bool lageNachfuehrung(const Lage& l) {
    return l.modus != "L";
}

namespace {

// Turns a value the telescope has not reported into error 0x500, so that a client does not take a
// made-up 0 for a position.
Ergebnis zahlOder(std::optional<double> x) {
    if (!x) {
        return Ergebnis::fehlschlag(0x500, "Das Teleskop hat das noch nicht gemeldet");
    }
    return Ergebnis::mit(jsonZahl(*x));
}

// The member's values, checked against ASCOM's ranges.
std::optional<Ergebnis> rektPruefen(double stunden) {
    // Written as a negated range so that a NaN, for which every comparison is false, is refused as
    // well. 0 is allowed, 24 is not. A returned Ergebnis is the error to send; nullopt means the
    // value is good.
    if (!(stunden >= 0 && stunden < 24)) {
        return Ergebnis::fehlschlag(kUngueltigerWert,
                                    "Rektaszension außerhalb von 0 bis unter 24 Stunden");
    }
    return std::nullopt;
}
std::optional<Ergebnis> deklPruefen(double grad) {
    if (!(grad >= -90 && grad <= 90)) {
        return Ergebnis::fehlschlag(kUngueltigerWert, "Deklination außerhalb von -90° bis +90°");
    }
    return std::nullopt;
}

// Only for the log and its German sentence "nach Osten".
const char* richtungsname(Bewegungsart b) {
    switch (b) {
    case Bewegungsart::Nord:
        return "Norden";
    case Bewegungsart::Sued:
        return "Süden";
    case Bewegungsart::Ost:
        return "Osten";
    case Bewegungsart::West:
        return "Westen";
    case Bewegungsart::Fokus:
        break;
    }
    return "Fokus";
}

// The reply of a wish that needs only to have gone out.
std::function<void(const std::string&, bool, bool)> gesendetAntworten(const Weg& weg) {
    // Holds its own copy of `weg`, because the hub may call it after the request's handler has
    // returned. The telescope gives no answer to these commands, so success means only that the
    // command was sent.
    return [weg](const std::string&, bool, bool gesendet) {
        weg->senden(gesendet ? Ergebnis::ok()
                             : Ergebnis::fehlschlag(0x500, "Der Befehl ging nicht hinaus"));
    };
}

// The reply of a set command: "1" taken, "0" refused.
std::function<void(const std::string&, bool, bool)> gesetztAntworten(const Weg& weg) {
    return [weg](const std::string& antwort, bool, bool gesendet) {
        // An empty answer counts as none. After that only a leading "0" is a refusal; any other
        // character counts as taken.
        if (!gesendet || antwort.empty()) {
            weg->senden(Ergebnis::fehlschlag(0x500, "Das Teleskop hat nicht geantwortet"));
        } else if (antwort.front() == '0') {
            weg->senden(Ergebnis::fehlschlag(kUngueltigerWert, "Das Teleskop lehnt den Wert ab"));
        } else {
            weg->senden(Ergebnis::ok());
        }
    };
}

} // namespace
} // namespace alpaca

using namespace alpaca;

// Answers reads from the hub's last Lage without an exchange. The client matters only for its
// target and for the device state that is built from these same reads; the other values are the
// same for everyone. tun sends here whatever it does not handle itself.
Ergebnis AlpacaGeraet::Impl::lesen(Tat tat, const Kunde& k) const {
    const Lage& l = kreuz.lage();
    switch (tat) {
    case Tat::RightAscension:
        return zahlOder(lageRekt(l));
    case Tat::Declination:
        return zahlOder(lageDekl(l));
    case Tat::Altitude:
        return zahlOder(lageHoehe(l));
    case Tat::Azimuth:
        return zahlOder(lageAzimut(l));
    case Tat::SiderealTime:
        return zahlOder(lageSternzeit(l));
    case Tat::SiteLatitude:
        return zahlOder(gradAus(l.breite));
    case Tat::SiteLongitude: {
        // The telescope's longitude is counted towards the west, ASCOM's SiteLongitude is positive
        // towards the east, so it is converted before it is sent.
        const auto west = gradAus(l.laenge);
        return zahlOder(west ? std::optional<double>(laengeOstGrad(*west)) : std::nullopt);
    }
    case Tat::UtcDate:
        if (const auto utc = lageUtc(l)) {
            return Ergebnis::mit(jsonText(*utc));
        }
        return Ergebnis::fehlschlag(0x500, "Das Teleskop hat Datum, Zeit und Zone noch nicht "
                                           "gemeldet");
    case Tat::AlignmentMode: // algAltAz 0, algPolar 1, algGermanPolar 2; land is alt-azimuth
        // A mode that is neither "P" nor "G" is reported as alt-azimuth, an empty one included.
        return Ergebnis::mit(l.modus == "P" ? "1" : l.modus == "G" ? "2" : "0");
    case Tat::Tracking:
        return Ergebnis::mit(jsonWahr(lageNachfuehrung(l)));
    case Tat::Slewing: {
        // A goto under way or a motion of any Alpaca client on either axis counts. One client
        // therefore sees Slewing as true while another moves the telescope.
        bool bewegt = kreuz.gotoLaeuft();
        for (const auto& [id, andere] : kunden) {
            bewegt = bewegt || andere.achsen[0] || andere.achsen[1];
        }
        return Ergebnis::mit(jsonWahr(bewegt));
    }
    case Tat::ZielRekt:
    case Tat::ZielDekl: {
        // The target belongs to the client, not to the telescope: a client that has set none gets
        // 0x402, even if another one has.
        const std::optional<double>& z = tat == Tat::ZielRekt ? k.zielRekt : k.zielDekl;
        if (!z) {
            return Ergebnis::fehlschlag(kWertNichtGesetzt, "Das Ziel ist noch nicht gesetzt");
        }
        return Ergebnis::mit(jsonZahl(*z));
    }
    case Tat::DeviceState:
        return Ergebnis::mit(geraetezustand(k));
    default:
        return Ergebnis::fehlschlag(kNichtImplementiert, "Kein Lesen");
    }
}

// Every operational state in one call; what the telescope has not reported yet is left out.
std::string AlpacaGeraet::Impl::geraetezustand(const Kunde& k) const {
    std::vector<std::string> eintraege;
    // Leaves out an entry whose read failed instead of failing the whole list. DeviceState itself
    // must not be added below, since lesen would then call this method again without end.
    const auto dazu = [&](std::string_view name, const Ergebnis& e) {
        if (!e.fehler && e.wert) {
            eintraege.push_back(jsonObjekt({{"Name", jsonText(name)}, {"Value", *e.wert}}));
        }
    };
    dazu("Altitude", lesen(Tat::Altitude, k));
    dazu("AtHome", Ergebnis::mit("false"));
    dazu("AtPark", Ergebnis::mit("false"));
    dazu("Azimuth", lesen(Tat::Azimuth, k));
    dazu("Declination", lesen(Tat::Declination, k));
    dazu("RightAscension", lesen(Tat::RightAscension, k));
    dazu("SiderealTime", lesen(Tat::SiderealTime, k));
    dazu("Slewing", lesen(Tat::Slewing, k));
    dazu("Tracking", lesen(Tat::Tracking, k));
    dazu("UTCDate", lesen(Tat::UtcDate, k));
    // The stamp is the telescope's own time, the same value as UTCDate, and is missing together
    // with it.
    dazu("TimeStamp", lesen(Tat::UtcDate, k));
    return jsonListe(eintraege);
}

// Registers the client with the hub. Connecting again is harmless: a client the hub still knows
// keeps its number and simply gets an ok.
void AlpacaGeraet::Impl::verbinden(Kunde& k, const Weg& weg) {
    if (!kreuz.leitungOffen()) {
        weg->senden(Ergebnis::fehlschlag(kNichtVerbunden,
                                         "Das Bedienfeld ist nicht mit dem Teleskop verbunden"));
        return;
    }
    // 0 means not registered yet. The hub may also have dropped a number this side still holds;
    // the client then gets a new one, and its recorded motions are cleared because they belonged
    // to the old one.
    if (k.nummer == 0 || !kreuz.kundeDa(k.nummer)) {
        k.nummer = kreuz.kundeNeu(k.name);
        k.achsen = {};
        kreuz.melden("Alpaca: " + k.name + " ist verbunden");
    }
    weg->senden(Ergebnis::ok());
}

// Sends one or more set commands as the client's wishes and answers the request once, after the
// last of them.
void AlpacaGeraet::Impl::einstellen(Kunde& k, std::vector<std::string> befehle, const Weg& weg) {
    kreuz.melden("Alpaca: " + k.name + " stellt ein");
    // Room for the whole group is checked before the first wish, so that time, zone and date are
    // not queued in part.
    if (kreuz.wartend(k.nummer) + befehle.size() > Drehkreuz::kWartendJeKunde) {
        weg->senden(Ergebnis::fehlschlag(kUngueltigeOperation, "Zu viele Aufträge warten"));
        return;
    }
    for (std::size_t i = 0; i < befehle.size(); ++i) {
        // A command without a known reply form is taken to answer with a single character, as "1"
        // or "0".
        const Antwortform form = antwortformVon(befehle[i]).value_or(Antwortform::Zeichen);
        Kundenwunsch w = Kundenwunsch::ausBefehl(befehle[i], form);
        // Only the last wish carries the reply, as the request may be answered just once. Its
        // answer alone decides what the client hears.
        if (i + 1 == befehle.size()) {
            w.fertig = gesetztAntworten(weg);
        }
        kreuz.wuenschen(k.nummer, std::move(w));
    }
}

// The common path of slews and syncs, with coordinates or with the stored target; callers have
// checked the ranges. The target goes out first and the goto or sync after it, since that command
// refers to the target set before.
void AlpacaGeraet::Impl::anfahren(Kunde& k, double rekt, double dekl, bool sync, const Weg& weg) {
    if (kreuz.wartend(k.nummer) + 3 > Drehkreuz::kWartendJeKunde) {
        weg->senden(Ergebnis::fehlschlag(kUngueltigeOperation, "Zu viele Aufträge warten"));
        return;
    }
    // The coordinates become the client's target too, so a later SlewToTargetAsync or a read of
    // the target uses them. A request turned away above leaves the old target in place.
    k.zielRekt = rekt;
    k.zielDekl = dekl;
    char text[96];
    std::snprintf(text, sizeof text, "%s zu RA %.5f h, Dek %.5f°", sync ? "Sync" : "Goto", rekt,
                  dekl);
    kreuz.melden("Alpaca: " + k.name + ": " + text);
    kreuz.zielWuenschen(k.nummer, rekt, dekl);
    Kundenwunsch w = sync ? Kundenwunsch::sync() : Kundenwunsch::gotoZiel();
    // Captures the hub and a copy of the name, but not `k`: the client may be forgotten before the
    // telescope answers.
    w.fertig = [weg, sync, &kreuz = kreuz, name = k.name](const std::string& antwort, bool,
                                                          bool gesendet) {
        if (!gesendet || antwort.empty()) {
            weg->senden(Ergebnis::fehlschlag(0x500, "Das Teleskop hat nicht geantwortet"));
        } else if (sync || antwort.front() == '0') {
            weg->senden(Ergebnis::ok());
        } else {
            const std::string grund = antwort.front() == '2'
                                          ? "Objekt steht unter dem Höhe-Grenzwert"
                                          : "Objekt steht unter dem Horizont";
            kreuz.melden("Alpaca: " + name + ": Goto abgelehnt: " + grund);
            weg->senden(Ergebnis::fehlschlag(kUngueltigeOperation, grund));
        }
    };
    kreuz.wuenschen(k.nummer, std::move(w));
}

// Starts, changes or halts the motion of one axis; `achse` must be 0 or 1, as it indexes `achsen`.
// That field remembers the direction under way, because the telescope is halted by direction,
// while ASCOM says only "rate 0".
void AlpacaGeraet::Impl::achseBewegen(Kunde& k, int achse, double rate, const Weg& weg) {
    const std::optional<Bewegungsart> bisher = k.achsen[static_cast<std::size_t>(achse)];
    if (rate == 0) {
        k.achsen[static_cast<std::size_t>(achse)].reset();
        // Nothing is moving on this axis by this client's wish, so the answer is ok without a
        // command.
        if (!bisher) {
            weg->senden(Ergebnis::ok());
            return;
        }
        kreuz.melden("Alpaca: " + k.name + ": Achse " + std::to_string(achse) + " hält an");
        Kundenwunsch w = Kundenwunsch::anhalten(*bisher);
        w.fertig = gesendetAntworten(weg);
        kreuz.wuenschen(k.nummer, std::move(w));
        return;
    }
    const Achsrate* r = achsrate(rate);
    if (r == nullptr) {
        weg->senden(Ergebnis::fehlschlag(kUngueltigerWert,
                                         "Diese Rate kennt das LX200 nicht (siehe AxisRates)"));
        return;
    }
    // Three is the most that follows: a halt of the old direction, the rate and the new motion.
    if (kreuz.wartend(k.nummer) + 3 > Drehkreuz::kWartendJeKunde) {
        weg->senden(Ergebnis::fehlschlag(kUngueltigeOperation, "Zu viele Aufträge warten"));
        return;
    }
    const Bewegungsart neu = richtung(achse, rate);
    kreuz.melden("Alpaca: " + k.name + ": Achse " + std::to_string(achse) + " nach " +
                 richtungsname(neu) + " mit " + jsonZahl(r->gradProSekunde) + " °/s");
    // A reversal halts the old direction first. With axis 0 going east and a rate of -2.0, the
    // wishes are: halt east, ":RM#", move west. With the direction unchanged the halt is left out
    // and only the rate and the motion are sent.
    if (bisher && *bisher != neu) {
        kreuz.wuenschen(k.nummer, Kundenwunsch::anhalten(*bisher));
    }
    // The rate goes out before the motion, so that the axis does not start at the rate chosen
    // earlier.
    kreuz.wuenschen(k.nummer, Kundenwunsch::ausBefehl(r->befehl, Antwortform::Keine));
    Kundenwunsch w = Kundenwunsch::bewegen(neu);
    w.fertig = gesendetAntworten(weg);
    kreuz.wuenschen(k.nummer, std::move(w));
    // Recorded for the later halt, and Slewing is true from here on.
    k.achsen[static_cast<std::size_t>(achse)] = neu;
}

// Carries out the deed of one table row. `w` holds the values already read, in the order of the
// row's `felder`, and each case uses the member that fits its parameter's type. Each path either
// answers through `weg` itself or hands it on to a helper or a wish that does.
void AlpacaGeraet::Impl::tun(const Mitglied& m, Kunde& k, const std::array<Wert, 2>& w,
                             const Weg& weg) {
    switch (m.tat) {
    case Tat::Connected:
        weg->senden(Ergebnis::mit(jsonWahr(verbunden(k))));
        return;
    case Tat::ConnectedSetzen:
        if (w[0].wahr) {
            verbinden(k, weg);
        } else {
            trennen(k, "hat sich abgemeldet");
            weg->senden(Ergebnis::ok());
        }
        return;
    case Tat::Connect:
        verbinden(k, weg);
        return;
    case Tat::Disconnect:
        trennen(k, "hat sich abgemeldet");
        weg->senden(Ergebnis::ok());
        return;
    case Tat::CanMoveAxis:
    case Tat::AxisRates: {
        const int achse = w[0].ganz;
        // Axis 2 is a valid question in ASCOM, so it gets "false" and an empty list of rates, not
        // an error; 3 is an invalid value.
        if (achse < 0 || achse > 2) {
            weg->senden(Ergebnis::fehlschlag(kUngueltigerWert, "Achse 0, 1 oder 2"));
        } else if (m.tat == Tat::CanMoveAxis) {
            weg->senden(Ergebnis::mit(jsonWahr(achse < 2)));
        } else {
            std::vector<std::string> raten;
            for (const Achsrate& r : kAchsraten) {
                if (achse < 2) {
                    // Maximum and minimum are equal because the telescope knows single rates, not
                    // ranges between them.
                    raten.push_back(jsonObjekt({{"Maximum", jsonZahl(r.gradProSekunde)},
                                                {"Minimum", jsonZahl(r.gradProSekunde)}}));
                }
            }
            weg->senden(Ergebnis::mit(jsonListe(raten)));
        }
        return;
    }
    case Tat::ZielRektSetzen:
        // A refused value leaves the earlier target as it was.
        if (const auto fehler = rektPruefen(w[0].zahl)) {
            weg->senden(*fehler);
        } else {
            k.zielRekt = w[0].zahl;
            weg->senden(Ergebnis::ok());
        }
        return;
    case Tat::ZielDeklSetzen:
        if (const auto fehler = deklPruefen(w[0].zahl)) {
            weg->senden(*fehler);
        } else {
            k.zielDekl = w[0].zahl;
            weg->senden(Ergebnis::ok());
        }
        return;
    case Tat::SiteLatitudeSetzen:
        // Negated like the checks of the coordinates, so a NaN is refused; both ends of the range
        // are allowed.
        if (!(w[0].zahl >= -90 && w[0].zahl <= 90)) {
            weg->senden(Ergebnis::fehlschlag(kUngueltigerWert, "Breite außerhalb von ±90°"));
        } else {
            einstellen(k, {breiteBefehl(w[0].zahl)}, weg);
        }
        return;
    case Tat::SiteLongitudeSetzen:
        if (!(w[0].zahl >= -180 && w[0].zahl <= 180)) {
            weg->senden(Ergebnis::fehlschlag(kUngueltigerWert, "Länge außerhalb von ±180°"));
        } else {
            einstellen(k, {laengeBefehl(w[0].zahl)}, weg);
        }
        return;
    case Tat::UtcDateSetzen:
        // The telescope keeps local time, so the UTC moment cannot be turned into its clock
        // without the zone. The three commands go out as one group, and the date, being last,
        // gives the reply.
        if (const auto zone = zoneAus(kreuz.lage().zone)) {
            const ZeitBefehle b = zeitBefehle(w[0].zeit, *zone);
            einstellen(k, {b.zeit, b.zone, b.datum}, weg);
        } else {
            weg->senden(
                Ergebnis::fehlschlag(0x500, "Die Zeitzone des Teleskops ist nicht bekannt"));
        }
        return;
    case Tat::AbortSlew: {
        kreuz.melden("Alpaca: " + k.name + ": Abbruch");
        // The abort ends this client's motions, so they no longer count for Slewing and a later
        // rate of 0 has nothing to halt.
        k.achsen = {};
        Kundenwunsch a = Kundenwunsch::abbruch();
        a.fertig = gesendetAntworten(weg);
        // When the hub does not take the wish, its callback will not give the reply, so it is
        // given here.
        if (!kreuz.wuenschen(k.nummer, std::move(a))) {
            weg->senden(Ergebnis::fehlschlag(kUngueltigeOperation, "Zu viele Aufträge warten"));
        }
        return;
    }
    case Tat::MoveAxis:
        // The third axis exists in ASCOM but not on this mount, hence "not implemented"; any other
        // number is an invalid value.
        if (w[0].ganz == 2) {
            weg->senden(
                Ergebnis::fehlschlag(kNichtImplementiert, "Das LX200 hat keine dritte Achse"));
        } else if (w[0].ganz != 0 && w[0].ganz != 1) {
            weg->senden(Ergebnis::fehlschlag(kUngueltigerWert, "Achse 0 oder 1"));
        } else {
            achseBewegen(k, w[0].ganz, w[1].zahl, weg);
        }
        return;
    case Tat::SlewToCoordinatesAsync:
    case Tat::SyncToCoordinates:
        // Both coordinates are checked before anything is queued or stored, and the first error
        // found is the one sent.
        if (const auto fehler = rektPruefen(w[0].zahl)) {
            weg->senden(*fehler);
        } else if (const auto fehler2 = deklPruefen(w[1].zahl)) {
            weg->senden(*fehler2);
        } else {
            anfahren(k, w[0].zahl, w[1].zahl, m.tat == Tat::SyncToCoordinates, weg);
        }
        return;
    case Tat::SlewToTargetAsync:
    case Tat::SyncToTarget:
        // Both halves must have been set; they were checked against their ranges when they were
        // stored.
        if (!k.zielRekt || !k.zielDekl) {
            weg->senden(Ergebnis::fehlschlag(kWertNichtGesetzt, "Das Ziel ist noch nicht gesetzt"));
        } else {
            anfahren(k, *k.zielRekt, *k.zielDekl, m.tat == Tat::SyncToTarget, weg);
        }
        return;
    default:
        // All remaining deeds are reads, answered at once from the last Lage or from the client's
        // own target.
        weg->senden(lesen(m.tat, k));
        return;
    }
}

} // namespace vantiro
