/*
 * Converts telescope replies into doubles and UTC, and turns coordinates and times back into set
 * commands. Hour and angle replies go through the parsers in Antworttexte, while zone, longitude,
 * date and time are worked out here. utcAus and zeitBefehle run in opposite directions over the
 * same count of seconds: one adds the zone to local time, the other subtracts it from UTC. A reply
 * that fails its form gives nullopt, whereas the command builders do not check their arguments.
 */
#include "control/AlpacaUmrechnung.h"

#include "app/Zahltexte.h"
#include "control/Antworttexte.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace vantiro::alpaca {
namespace {

bool istZiffer(char c) {
    return c >= '0' && c <= '9';
}

// The reply without its "#".
std::string_view ohneEnde(std::string_view s) {
    if (!s.empty() && s.back() == '#') {
        s.remove_suffix(1);
    }
    return s;
}

using Sekunden = std::chrono::sys_seconds;

Sekunden alsSekunden(const UtcZeit& z) {
    using namespace std::chrono;
    const sys_days tag =
        year{z.jahr} / month{static_cast<unsigned>(z.monat)} / day{static_cast<unsigned>(z.tag)};
    return tag + hours{z.stunde} + minutes{z.minute} + seconds{z.sekunde};
}

UtcZeit ausSekunden(Sekunden s) {
    using namespace std::chrono;
    // floor, unlike truncation, keeps the time of day non-negative before 1970 too: one second
    // before the epoch is the previous day at 23:59:59.
    const sys_days tag = floor<days>(s);
    const year_month_day ymd{tag};
    const hh_mm_ss<seconds> hms{s - tag};
    return {int(ymd.year()),          int(unsigned(ymd.month())), int(unsigned(ymd.day())),
            int(hms.hours().count()), int(hms.minutes().count()), int(hms.seconds().count())};
}

std::chrono::seconds zoneSekunden(double zoneStunden) {
    return std::chrono::seconds(std::lround(zoneStunden * 3600.0));
}

} // namespace

// The panel's own reading of the replies, as ASCOM's doubles.
std::optional<double> stundenAus(std::string_view antwort) {
    const auto w = rektStundenAusAntwort(std::string(antwort));
    return w ? std::optional<double>(double(w->wert)) : std::nullopt;
}

std::optional<double> gradAus(std::string_view antwort) {
    const auto w = winkelGradAusAntwort(std::string(antwort));
    return w ? std::optional<double>(double(w->wert)) : std::nullopt;
}

std::optional<double> zoneAus(std::string_view antwort) {
    const std::string_view s = ohneEnde(antwort);
    const std::optional<long double> z = dezimalzahl(s);
    if (s.empty() || s.front() == ' ' || !z || std::fabs(*z) > 24) {
        return std::nullopt;
    }
    return static_cast<double>(*z);
}

double laengeOstGrad(double laengeWestGrad) {
    // fmod keeps the dividend's sign and stays within 360 either way, so one correction is enough:
    // 350 west becomes -350, then 10 east, and 180 west becomes -180, then +180.
    double ost = std::fmod(-laengeWestGrad, 360.0);
    if (ost <= -180.0) {
        ost += 360.0;
    } else if (ost > 180.0) {
        ost -= 360.0;
    }
    return ost + 0.0; // no -0
}

double laengeWestGrad(double laengeOstGrad) {
    double west = std::fmod(-laengeOstGrad, 360.0);
    if (west < 0) {
        west += 360.0;
    }
    // Adding 360 to a tiny negative value can round to exactly 360.0, which the half-open range
    // excludes, so that result becomes 0.
    return west >= 360.0 ? 0.0 : west + 0.0;
}

std::optional<UtcZeit> utcAus(std::string_view datum, std::string_view zeit,
                              std::string_view zone) {
    const std::string_view d = ohneEnde(datum);
    const std::string_view t = ohneEnde(zeit);
    const std::optional<double> z = zoneAus(zone);
    if (d.size() != 8 || d[2] != '/' || d[5] != '/' || t.size() != 8 || t[2] != ':' ||
        t[5] != ':' || !z) {
        return std::nullopt;
    }
    const std::string iso = [&] {
        const int jj = (d[6] - '0') * 10 + (d[7] - '0');
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d-%.2s-%.2sT%.8s", jj >= 92 ? 1900 + jj : 2000 + jj,
                      d.data(), d.data() + 3, t.data());
        return std::string(buf);
    }();
    // A non-digit can still add up to a plausible year, "1:" giving 10 + 10 = 20, so the
    // characters themselves are tested before iso is used.
    if (!istZiffer(d[6]) || !istZiffer(d[7])) {
        return std::nullopt;
    }
    const std::optional<UtcZeit> lokal = utcLesen(iso);
    if (!lokal) {
        return std::nullopt;
    }
    // 12/31/99 23:30:00 on zone +05 becomes 2000-01-01 04:30:00; counting in seconds carries the
    // change into day, month and year.
    return ausSekunden(alsSekunden(*lokal) + zoneSekunden(*z));
}

std::string breiteBefehl(double breiteGrad) {
    // Rounding the total before splitting it carries into the degrees: 47.9999 gives 2880 minutes,
    // hence 48 and 00 instead of 47 and 60.
    const long minuten = std::lround(std::fabs(breiteGrad) * 60.0);
    char buf[48];
    std::snprintf(buf, sizeof buf, ":St%c%02ld\xDF%02ld#",
                  breiteGrad < 0 && minuten > 0 ? '-' : '+', minuten / 60, minuten % 60);
    return buf;
}

std::string laengeBefehl(double laengeOstGrad) {
    // Just east of Greenwich is almost 360 west: 0.005 gives 359.995, which rounds to 21600
    // minutes, and the modulo turns that into 000 and 00.
    const long minuten = std::lround(laengeWestGrad(laengeOstGrad) * 60.0) % (360 * 60);
    char buf[48];
    std::snprintf(buf, sizeof buf, ":Sg%03ld\xDF%02ld#", minuten / 60, minuten % 60);
    return buf;
}

ZeitBefehle zeitBefehle(const UtcZeit& utc, double zoneStunden) {
    const UtcZeit lokal = ausSekunden(alsSekunden(utc) - zoneSekunden(zoneStunden));
    char zeit[48], zone[48], datum[48];
    std::snprintf(zeit, sizeof zeit, ":SL %02d:%02d:%02d#", lokal.stunde, lokal.minute,
                  lokal.sekunde);
    // The rounded tenths decide both form and sign: 5.5 gives 55 and "+05.5", -1 gives 10 and
    // "-01", and -0.04 gives 0 and "+00".
    const long zehntel = std::lround(std::fabs(zoneStunden) * 10.0);
    const char vorzeichen = zoneStunden < 0 && zehntel > 0 ? '-' : '+';
    if (zehntel % 10 == 0) {
        std::snprintf(zone, sizeof zone, ":SG %c%02ld#", vorzeichen, zehntel / 10);
    } else {
        std::snprintf(zone, sizeof zone, ":SG %c%02ld.%ld#", vorzeichen, zehntel / 10,
                      zehntel % 10);
    }
    std::snprintf(datum, sizeof datum, ":SC %02d/%02d/%02d#", lokal.monat, lokal.tag,
                  lokal.jahr % 100);
    return {zeit, zone, datum};
}

} // namespace vantiro::alpaca
