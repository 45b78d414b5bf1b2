/*
 * Refreshes the PC side of the panel on each tick and keeps the values other handlers work from.
 * The tick writes site, zone, time and date into labels and stores the time and the Sun's and
 * Moon's positions behind V(), from where the telescope tick takes them as targets. The label
 * texts are input as well: the site copy and the date and time request cut fixed columns out of
 * them, so a changed format must be changed there too. Actions that may show a box come last, when
 * the values are already fresh.
 */
#include "control/Systemtakt.h"

#include "app/Start.h"
#include "app/VANTIRODEF.h"
#include "app/Zahltexte.h"
#include "astro/MOOLIB.h"
#include "astro/SUNLIB.h"
#include "astro/TIMLIB.h"
#include "control/AutoStartStop.h"
#include "control/Leitungsbelegung.h"
#include "control/Verbindung.h"
#include "panel/MainUnit.h"
#include "text/Cp1252.h"
#include "toolkit/Platform.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace vantiro {
namespace {

// D° MM' SS" from the split of |v|, the degrees in two or three digits.
std::string gradMinutenSekunden(long double v, bool dreiStellen) {
    // The sign is dropped here, so -48.5 and 48.5 give the same digits; the callers add the
    // hemisphere word.
    const Sexagesimal s = sexagesimal(std::fabs(v));
    return (dreiStellen ? dreiStellig(s.ganze) : zweiStellig(s.ganze)) + text::cp("° ") +
           zweiStellig(s.minuten) + "' " + zweiStellig(s.sekunden) + "\" ";
}

const std::array<const char*, 7> kWochentage = {" (So)", " (Mo)", " (Di)", " (Mi)",
                                                " (Do)", " (Fr)", " (Sa)"};

} // namespace

std::string systemBreiteText(long double breite) {
    return gradMinutenSekunden(breite, false) + (breite >= 0 ? "Nord" : text::cp("Süd"));
}

std::string systemLaengeText(long double laenge) {
    // An eastern site taken over from the telescope as 348.5 therefore reads 348° 30' 00" West.
    return gradMinutenSekunden(laenge, true) + (laenge >= 0 ? "West" : "Ost");
}

std::string systemZoneText(long double zone) {
    if (zone == 0) {
        return "UT";
    }
    if (zone == 1) {
        return "MEZ";
    }
    if (zone == 2) {
        return "MESZ";
    }
    char n[64];
    std::snprintf(n, sizeof n, "%2.0Lf", zone);
    return std::string("UT ") + (zone > 0 ? "+" : "") + n;
}

std::optional<long long> systemZoneStunden(std::string_view text) {
    if (text == "UT") {
        return 0;
    }
    if (text == "MEZ") {
        return 1;
    }
    if (text == "MESZ") {
        return 2;
    }
    if (!text.starts_with("UT ")) {
        return std::nullopt;
    }
    text.remove_prefix(3);
    bool negativ = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negativ = text.front() == '-';
        text.remove_prefix(1);
    }
    // The padding of a one-digit zone stands between sign and digit, as in "+ 3".
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    // from_chars itself accepts a minus, so without this check "UT --5" would come out as 5.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    long long stunden = 0;
    const char* ende = text.data() + text.size();
    const auto [bis, fehler] = std::from_chars(text.data(), ende, stunden);
    // An overflowing number or leftover characters, as in "UT +3h", reject the whole text.
    if (fehler != std::errc{} || bis != ende) {
        return std::nullopt;
    }
    return negativ ? -stunden : stunden;
}

std::string sternzeitText(long double stunden) {
    // Taken back once, which suffices below 48 h: 24.5 gives 00:30:00.
    if (stunden >= 24) {
        stunden -= 24;
    }
    const Sexagesimal s = sexagesimal(stunden);
    return zweiStellig(s.ganze) + ":" + zweiStellig(s.minuten) + ":" + zweiStellig(s.sekunden);
}

void SystemTimerTimer(TLX200Form& p) {
    VantiroDef& v = V();
    // The schedule time of the dialog last opened.
    if (v.DatumFormZiel == 'S') {
        p.StartTerminZeigen();
    }
    if (v.DatumFormZiel == 'P') {
        p.StopTerminZeigen();
    }
    // Zone and site.
    const long double zone = astro::effektiveZone(v.Zeitzone, v.Sommerzeit);
    p.SOrtLabel.setText(v.OrtName);
    p.SPhiLabel.setText(systemBreiteText(v.Breite));
    p.SLambdaLabel.setText(systemLaengeText(v.Laenge));
    p.SZoneLabel.setText(systemZoneText(zone));

    // Date and time, of one moment.
    const tk::LocalDateTime jetzt = tk::platform().now();
    p.SZeitLabel.setText(zeitText(jetzt.hour, jetzt.minute, jetzt.second));
    v.SystemStunden = jetzt.hour + jetzt.minute / 60.0L + jetzt.second / 3600.0L;
    const std::string datum = datumText(jetzt.year, jetzt.month, jetzt.day);
    // dayOfWeek 1 is Sunday, so 7 picks index 6, " (Sa)"; the modulo keeps the index inside the
    // table.
    p.SDatumLabel.setText(datum + kWochentage[static_cast<std::size_t>(jetzt.dayOfWeek - 1) % 7]);
    v.SystemJahr = jetzt.year;
    v.SystemMonat = jetzt.month;
    v.SystemTag = jetzt.day;

    // Sidereal time, Sun and Moon.
    const long double mjd =
        astro::DATTOMJD(v.SystemTag, v.SystemMonat, v.SystemJahr, v.SystemStunden);
    // Local time less the zone is UT: at zone 2, 14:00 goes back 2/24 of a day to 12:00.
    const long double mjdUt = mjd - zone / 24;
    const long double t =
        astro::JahrhunderteUT(v.SystemTag, v.SystemMonat, v.SystemJahr, v.SystemStunden, zone);
    p.SSternzeitLabel.setText(sternzeitText(astro::SIDTIME(mjdUt, v.Laenge)));
    const astro::RektDekl sonne = astro::SUNRADEC(t);
    v.SonneRekt = sonne.Rekt;
    v.SonneDekl = sonne.Dekl;
    const astro::RektDekl mond = astro::MOONRADEC(t);
    v.MondRekt = mond.Rekt;
    v.MondDekl = mond.Dekl;

    // Deferred connect, count box, schedule: each once-only action changes its flag before it acts,
    // since later ticks run under the boxes they may show.
    if (v.VerbindenNachPortwahl) {
        v.VerbindenNachPortwahl = false;
        if (!v.TeleskopVerbunden) {
            VerbindungAufbauen(p);
            leitungFreigeben(); // the connect is done: the count box below does not hold the line
        }
    }
    if (!v.BahnelementMeldungGezeigt) {
        v.BahnelementMeldungGezeigt = true;
        tk::showInfoBox("Es wurden " + std::to_string(v.BahnelementAnzahl) +
                        " Bahnelemente eingelesen");
    }
    // In the tick that shows the count box this waits until the box is closed; ticks running under
    // it already check the schedule.
    if (v.AutoStartStopAktiv) {
        AutoStartStopPruefen(p);
    }
}

} // namespace vantiro
