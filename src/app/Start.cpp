/*
 * Fills the shared state at start-up, writes its settings back, and formats the date and time
 * texts that the dated defaults are cut from. The order matters: startwerteSetzen replaces the
 * whole state, the directory included, so it has to run before programmVerzeichnisSetzen. Both
 * file readers build their paths from that directory and follow it. The settings reader also
 * relies on the defaults being in place, because a number it rejects is simply not overwritten.
 */
#include "app/Start.h"

#include "app/Dateien.h"
#include "text/Zeichen.h"

#include <cmath>

namespace vantiro {
using text::zeichen;
namespace {

// Serves both the first record made without a file and the later write. A new stored field has to
// be added here, in einstellungenLesen and in both conversions of the record.
IniWerte gespeicherteWerte(const VantiroDef& v) {
    IniWerte w;
    w.Laenge = v.Laenge;
    w.Breite = v.Breite;
    w.Zeitzone = v.Zeitzone;
    w.OrtName = v.OrtName;
    w.StartBefehl = v.StartBefehl;
    w.StopBefehl = v.StopBefehl;
    w.StartTermin = v.StartTermin;
    w.StartVerbinden = v.StartVerbinden;
    w.StopTermin = v.StopTermin;
    w.StopTrennen = v.StopTrennen;
    w.Sommerzeit = v.Sommerzeit;
    w.AutoStartStopAktiv = v.AutoStartStopAktiv;
    return w;
}

// A number of the file that is finite and within `grenze` either side of zero; otherwise the
// field keeps its start-up default. The system tick and the site dialog cut these values to
// whole numbers, which a NaN or a huge value would make undefined.
bool brauchbar(long double wert, long double grenze) {
    // The bound itself passes: a latitude of exactly 90 is taken.
    return std::isfinite(wert) && std::fabs(wert) <= grenze;
}

} // namespace

std::string datumTextErweitern(const std::string& datum) {
    if (datum.size() != 8) {
        return datum;
    }
    const std::string jahr = datum.substr(6, 2);
    // "24.12.91" becomes "24.12.1991", while "24.12.90" becomes "24.12.2090".
    return datum.substr(0, 6) + (jahr > "90" ? "19" : "20") + jahr;
}

void startwerteSetzen(VantiroDef& v, const std::string& datumText, const std::string& zeitText) {
    v = VantiroDef{};
    v.Laenge = -10.0L;
    v.Breite = 53.6L;
    v.OrtName = "Hamburg";
    v.Zeitzone = 1.0L;
    v.OrtNummer = 1;
    v.KoordRekt = 12.0L;
    v.KoordDekl = 10.0L;
    v.KometIntervall = kKometIntervallStandard;

    const std::string datum = datumTextErweitern(datumText);
    // The date is cut by position and turned round so that the times compare in order as text:
    // "05.07.2024" gives "20240705". With the time "08:09:10" the start is "20240705080910" and
    // the stop "20240705235959".
    const std::string tag = zeichen(datum, 7, 10) + zeichen(datum, 4, 5) + zeichen(datum, 1, 2);
    v.StopTermin = (tag + "235959").substr(0, 14);
    v.StartTermin =
        (tag + zeichen(zeitText, 1, 2) + zeichen(zeitText, 4, 5) + zeichen(zeitText, 7, 8))
            .substr(0, 14);

    v.StartVerbinden = true;
    v.StopTrennen = true;
    const std::string monat = zeichen(datum, 4, 5);
    // True for the months "04" to "10"; the text comparison works because the month has two
    // digits.
    v.Sommerzeit = monat > "03" && monat < "11";
}

void programmVerzeichnisSetzen(VantiroDef& v, std::string arbeitsverzeichnis) {
    // The file names are appended directly to this path, so it must end in the separator. An empty
    // path becomes "/".
    if (arbeitsverzeichnis.empty() || arbeitsverzeichnis.back() != '/') {
        arbeitsverzeichnis += '/';
    }
    v.ProgrammVerzeichnis = std::move(arbeitsverzeichnis);
}

VerworfeneWerte einstellungenLesen(VantiroDef& v) {
    VerworfeneWerte verworfen;
    const auto satz = readIniFile(v.ProgrammVerzeichnis + kIniDateiName);
    if (!satz) {
        v.IniSatz = IniSatzBytes{};
        encodeIniSatz(gespeicherteWerte(v), v.IniSatz);
        return verworfen;
    }
    // The raw record is kept beside the decoded values, so that einstellungenSchreiben can return
    // its unnamed bytes unchanged.
    v.IniSatz = *satz;
    const IniWerte w = decodeIniSatz(v.IniSatz);
    v.OrtName = w.OrtName;
    // Each number is judged alone: a stored latitude of 91 leaves 53.6 in place while a usable
    // longitude is still taken. The next write then stores that default over the rejected number.
    verworfen.Laenge = !brauchbar(w.Laenge, kIniLaengeGrenze);
    verworfen.Breite = !brauchbar(w.Breite, kIniBreiteGrenze);
    verworfen.Zeitzone = !brauchbar(w.Zeitzone, kIniZeitzoneGrenze);
    if (!verworfen.Laenge) {
        v.Laenge = w.Laenge;
    }
    if (!verworfen.Breite) {
        v.Breite = w.Breite;
    }
    if (!verworfen.Zeitzone) {
        v.Zeitzone = w.Zeitzone;
    }
    v.Sommerzeit = w.Sommerzeit;
    v.StartBefehl = w.StartBefehl;
    v.StopBefehl = w.StopBefehl;
    v.StartTermin = w.StartTermin;
    v.StopTermin = w.StopTermin;
    v.StartVerbinden = w.StartVerbinden;
    v.StopTrennen = w.StopTrennen;
    v.AutoStartStopAktiv = w.AutoStartStopAktiv;
    return verworfen;
}

void bahnelementeLesen(VantiroDef& v) {
    const std::string pfad = v.ProgrammVerzeichnis + kBahnelementDateiName;
    // A FIFO or device of that name would block the open: it counts as a missing file.
    v.Bahnelemente = regulaereDatei(pfad) ? readBahnelementFile(pfad) : std::vector<TBahnelement>{};
    // The file gives at most 1000 records, so the count fits 16 bits.
    v.BahnelementAnzahl = static_cast<std::int16_t>(v.Bahnelemente.size());
    v.BahnelementMeldungGezeigt = false;
}

void einstellungenSchreiben(VantiroDef& v) {
    encodeIniSatz(gespeicherteWerte(v), v.IniSatz);
    writeIniFile(v.ProgrammVerzeichnis + kIniDateiName, v.IniSatz);
}

} // namespace vantiro

namespace vantiro {
namespace {

std::string zweistellig(int n) {
    const std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

} // namespace

std::string datumText(int jahr, int monat, int tag) {
    const std::string j = std::to_string(jahr);
    // The size is unsigned, so for a year of five digits 4 - size would wrap to a huge count; the
    // test prevents that.
    const std::string fuellung(j.size() < 4 ? 4 - j.size() : 0, '0');
    return zweistellig(tag) + "." + zweistellig(monat) + "." + fuellung + j;
}

std::string zeitText(int stunde, int minute, int sekunde) {
    return zweistellig(stunde) + ":" + zweistellig(minute) + ":" + zweistellig(sekunde);
}

} // namespace vantiro
