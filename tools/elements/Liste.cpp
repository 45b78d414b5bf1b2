/*
 * Lists the records of an orbital elements file as a table or as one JSON object per line.
 * listeBefehl opens the file once to learn its size, reads the records, and compares the two to
 * report what lies beyond the whole, readable records. It then decodes the records, measures the
 * widest name, and prints each with the verdict of berechenbar. Anything odd raises the status to
 * 1 but does not stop the listing; a file that cannot be opened ends it with an exception.
 */
#include "tools/elements/Liste.h"

#include "app/Dateien.h"
#include "app/Objektposition.h"
#include "app/Start.h"
#include "astro/KometPosition.h"
#include "text/Cp1252.h"
#include "text/Json.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vantiro::elements {

namespace {

using text::jsonText;
using text::jsonZahl;

constexpr const char* kProgramm = "vantiro-elements: ";

std::size_t zeichenAnzahl(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so "Müller"
        // has 7 bytes but 6 characters.
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

// Pads by characters, not bytes, or names with umlauts would push the columns after them to the
// left. Longer text is returned uncut.
std::string aufgefuellt(std::string s, std::size_t breite) {
    for (std::size_t n = zeichenAnzahl(s); n < breite; ++n) {
        s += ' ';
    }
    return s;
}

// The format must hold exactly one conversion for a long double (with L). A result beyond 63
// characters is cut off.
std::string format(const char* f, long double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, x);
    return buf;
}

// Year and month as the panel uses them (truncated), the day with its fraction.
std::string epocheText(const BahnelementFelder& f) {
    // Truncated before printing because %.0Lf rounds: a month of 11.6 would otherwise appear as
    // 12.
    return format("%04.0Lf", std::truncl(f.EpocheJahr)) + "-" +
           format("%02.0Lf", std::truncl(f.EpocheMonat)) + "-" + format("%09.6Lf", f.EpocheTag);
}

// Both forms of a record fill the same widths: "Perihelzeit " takes 12 characters like "M " with
// its ten-place number, and q and a share one column. The widths have to match the heads in
// kopfZeile.
std::string textZeile(std::size_t nr, const BahnelementFelder& f, bool gueltig,
                      std::size_t namensbreite) {
    // A mean anomaly of exactly 0 marks the form with a perihelion time. The epoch is then that
    // time, and q is the distance to show instead of a.
    const bool perihel = f.MittlereAnomalie == 0;
    char nummer[24];
    std::snprintf(nummer, sizeof nummer, "%4zu", nr);
    return std::string(nummer) + "  " + aufgefuellt(text::toUtf8(f.Name), namensbreite) + "  " +
           (perihel ? std::string("Perihelzeit ") : format("M %10.6Lf", f.MittlereAnomalie)) +
           "  " + epocheText(f) + "  " +
           (perihel ? format("q %11.7Lf", f.PerihelDistanz) : format("a %11.7Lf", f.HalbeAchse)) +
           "  " + format("%10.7Lf", f.Exzentrizitaet) + "  " + format("%9.5Lf", f.Inklination) +
           "  " + format("%9.5Lf", f.Knoten) + "  " + format("%9.5Lf", f.Perihelargument) + "  " +
           format("%6.1Lf", f.Aequinoktium) + "  " + format("%6.2Lf", f.AbsHelligkeit) + "  " +
           format("%5.2Lf", f.Steigung) + "  " + (gueltig ? "ja" : "nein");
}

// Needs the same name width as textZeile, and at least 4, or the head "Name" would be wider than
// its column.
std::string kopfZeile(std::size_t namensbreite) {
    return "  Nr  " + aufgefuellt("Name", namensbreite) +
           "  Form          Epoche (UT)        q/a (AE)       e           i (°)      Ω (°)   "
           "   ω (°)   Äquin.       H      n  berechenbar";
}

// The form decides which keys appear: q_au for a perihelion time, a_au with mean_anomaly_deg
// otherwise. Readers have to look at "form" before they ask for either.
std::string jsonZeile(std::size_t nr, const BahnelementFelder& f, bool gueltig) {
    const bool perihel = f.MittlereAnomalie == 0;
    std::string z =
        "{\"index\":" + std::to_string(nr) + ",\"name\":" + jsonText(text::toUtf8(f.Name)) +
        ",\"form\":" + (perihel ? "\"perihelion_time\"" : "\"mean_anomaly\"") +
        ",\"epoch_year\":" + jsonZahl(f.EpocheJahr) +
        ",\"epoch_month\":" + jsonZahl(f.EpocheMonat) + ",\"epoch_day\":" + jsonZahl(f.EpocheTag);
    if (perihel) {
        z += ",\"q_au\":" + jsonZahl(f.PerihelDistanz);
    } else {
        z += ",\"a_au\":" + jsonZahl(f.HalbeAchse) +
             ",\"mean_anomaly_deg\":" + jsonZahl(f.MittlereAnomalie);
    }
    z += ",\"e\":" + jsonZahl(f.Exzentrizitaet) + ",\"i_deg\":" + jsonZahl(f.Inklination) +
         ",\"node_deg\":" + jsonZahl(f.Knoten) + ",\"peri_deg\":" + jsonZahl(f.Perihelargument) +
         ",\"equinox\":" + jsonZahl(f.Aequinoktium) + ",\"H\":" + jsonZahl(f.AbsHelligkeit) +
         ",\"n\":" + jsonZahl(f.Steigung) + ",\"computable\":" + (gueltig ? "true" : "false") + "}";
    return z;
}

} // namespace

// The import puts its fields through the same kometElemente and elementeGueltig before it encodes
// them; here the test runs on the decoded record.
bool berechenbar(const TBahnelement& satz) {
    return astro::elementeGueltig(kometElemente(decodeBahnelement(satz)));
}

int listeBefehl(const ListeOptionen& o, std::ostream& aus, std::ostream& meldungen) {
    const std::string pfad = o.datei.value_or(kBahnelementDateiName);
    struct stat st {};
    // A directory or a device gets its own message. When stat itself fails, the code goes on, and
    // the open below supplies the reason.
    if (::stat(pfad.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        throw std::runtime_error("Bahnelementdatei nicht lesbar: " + pfad + " (keine Datei)");
    }
    // Opened as the panel opens it: a FIFO of that name never holds the listing up.
    const int fd = regulaereDateiOeffnen(pfad, O_RDONLY);
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        // Saved first, because close may change errno.
        const int e = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        throw std::runtime_error("Bahnelementdatei nicht lesbar: " + pfad + " (" +
                                 text::toUtf8(ioFehlerText(e)) + ")");
    }
    ::close(fd);
    const std::vector<TBahnelement> saetze = readBahnelementFile(pfad);
    int status = 0;
    const auto groesse = static_cast<std::uint64_t>(st.st_size);
    // Whole records by file size, which can be more than were read; the remainder is the partial
    // one. A file of three records and 10 further bytes gives 3 here and a message about 10 bytes.
    const std::uint64_t ganze = groesse / kBahnelementBytes;
    if (groesse % kBahnelementBytes != 0) {
        meldungen << kProgramm << pfad << ": endet mit einem unvollständigen Datensatz ("
                  << groesse % kBahnelementBytes << " Bytes), den das Programm übergeht\n";
        status = 1;
    }
    if (ganze > kBahnelementMax) {
        meldungen << kProgramm << pfad << ": enthält " << ganze
                  << " Datensätze, das Programm liest nur die ersten " << kBahnelementMax << "\n";
        status = 1;
    }
    // An empty file returns 0 with a message; one that holds nothing but a partial record returns
    // the 1 set above.
    if (saetze.empty()) {
        meldungen << kProgramm << pfad << ": keine Datensätze\n";
        return status;
    }

    std::vector<BahnelementFelder> felder;
    // The first pass decodes everything, since the width of the name column must be known before
    // the first line is printed.
    felder.reserve(saetze.size());
    std::size_t breite = 4; // "Name"
    for (const TBahnelement& s : saetze) {
        felder.push_back(decodeBahnelement(s));
        breite = std::max(breite, zeichenAnzahl(text::toUtf8(felder.back().Name)));
    }
    // Left out for JSON, so that every line of that output is an object.
    if (!o.json) {
        aus << kopfZeile(breite) << '\n';
    }
    for (std::size_t k = 0; k < saetze.size(); ++k) {
        const bool gueltig = berechenbar(saetze[k]);
        if (!gueltig) {
            status = 1;
        }
        // The first byte of a record is the length of its name. A value above the limit is
        // reported, but the record is still listed.
        if (saetze[k].bytes[0] > kBahnelementNameMax) {
            meldungen << kProgramm << pfad << ": Datensatz " << k + 1 << ": Namenslänge "
                      << static_cast<int>(saetze[k].bytes[0]) << " ungültig (höchstens "
                      << kBahnelementNameMax << "), gelesen werden " << kBahnelementNameMax
                      << " Zeichen\n";
            status = 1;
        }
        aus << (o.json ? jsonZeile(k + 1, felder[k], gueltig)
                       : textZeile(k + 1, felder[k], gueltig, breite))
            << '\n';
    }
    return status;
}

} // namespace vantiro::elements
