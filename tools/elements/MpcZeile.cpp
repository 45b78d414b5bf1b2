/*
 * Parses the fixed-column lines of the Minor Planet Center, for comets and for minor planets, and
 * turns them into the fields of a record. formatErkennen tells the two apart by their date
 * columns; kometZeile or kleinplanetZeile then reads the line into an MpcBahn or gives a reason
 * for refusing it. bahnelement converts that into record fields, and ungueltigGrund tests whether
 * they describe an orbit. Columns are counted from 1 with both ends included, as in the published
 * format, and spalten does the conversion to offsets.
 */
#include "tools/elements/MpcZeile.h"

#include "app/Objektposition.h"
#include "astro/KometPosition.h"
#include "text/Cp1252.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vantiro::elements {

namespace {

// Powers of ten up to 10^27, all exact in the 64-bit significand (5^27 < 2^64).
constexpr long double kZehner[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                   1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                   1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                   1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

std::string_view ohneRand(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// `anzahl` characters of UTF-8 text from column `von` (a byte position: what stands before the
// name fields is ASCII).
std::string_view zeichenAb(std::string_view zeile, std::size_t von, std::size_t anzahl) {
    // A line may end before the name field, which then counts as blank. The column must be at
    // least 1, or the subtraction below would wrap around.
    if (von > zeile.size()) {
        return {};
    }
    const std::size_t start = von - 1;
    std::size_t ende = start;
    std::size_t gezaehlt = 0;
    while (ende < zeile.size()) {
        const bool folgeByte = (static_cast<unsigned char>(zeile[ende]) & 0xC0) == 0x80;
        // Stops only at the start of a further character, so a character of several bytes is never
        // cut in half. A name of 56 characters may therefore take more than 56 bytes.
        if (!folgeByte) {
            if (gezaehlt == anzahl) {
                break;
            }
            ++gezaehlt;
        }
        ++ende;
    }
    return zeile.substr(start, ende - start);
}

// Digits with blanks around, nothing else.
std::optional<std::int32_t> ganzzahl(std::string_view feld) {
    feld = ohneRand(feld);
    // Nine digits at most, since 999999999 still fits into 32 bits and ten digits might not.
    if (feld.empty() || feld.size() > 9) {
        return std::nullopt;
    }
    std::int32_t wert = 0;
    for (char c : feld) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        wert = wert * 10 + (c - '0');
    }
    return wert;
}

// One character of a packed date: 1-9 and A-V for 1 to 31.
int gepackteZahl(char c) {
    // 0 is refused because neither a month nor a day can be 0.
    if (c >= '1' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'V') {
        return c - 'A' + 10;
    }
    return -1;
}

// A packed epoch "K2555" (2025 May 5): century I..L for 18..21, two digits of the year, month
// and day as single characters. Checks the form only, not the day of the month.
std::optional<Datum> gepackteEpoche(std::string_view feld) {
    // The digits are tested before any arithmetic, so the year below lies between 1800 and 2199.
    if (feld.size() != 5 || feld[0] < 'I' || feld[0] > 'L' || feld[1] < '0' || feld[1] > '9' ||
        feld[2] < '0' || feld[2] > '9') {
        return std::nullopt;
    }
    const int monat = gepackteZahl(feld[3]);
    const int tag = gepackteZahl(feld[4]);
    if (monat < 1 || monat > 12 || tag < 1) {
        return std::nullopt;
    }
    Datum d;
    // For "K2555", K gives 20, so the year is 2000 + 20 + 5 = 2025.
    d.Jahr = (feld[0] - 'I' + 18) * 100 + (feld[1] - '0') * 10 + (feld[2] - '0');
    d.Monat = monat;
    d.Tag = tag;
    return d;
}

// Exactly four digits.
std::optional<std::int32_t> jahreszahl(std::string_view feld) {
    // Blanks at the edges are refused here because ganzzahl would trim them and accept " 985" as a
    // year.
    if (feld.size() != 4 || feld.front() == ' ' || feld.back() == ' ') {
        return std::nullopt;
    }
    return ganzzahl(feld);
}

// Looks at the perihelion date alone: year, blank, month, blank, day. Index 18 is column 19 and
// index 21 is column 22. The length is tested first, as the indexing relies on it.
bool kometMuster(std::string_view z) {
    return z.size() >= 29 && jahreszahl(spalten(z, 15, 18)) && z[18] == ' ' &&
           ganzzahl(spalten(z, 20, 21)) && z[21] == ' ' && festkomma(spalten(z, 23, 29));
}

// Looks at the packed epoch, the blank in column 26 and the mean anomaly after it; the rest of the
// line is left to kleinplanetZeile.
bool kleinplanetMuster(std::string_view z) {
    return z.size() >= 35 && gepackteEpoche(spalten(z, 21, 25)) && z[25] == ' ' &&
           festkomma(spalten(z, 27, 35));
}

std::string spaltenText(std::size_t von, std::size_t bis) {
    return "Spalten " + std::to_string(von) + "-" + std::to_string(bis);
}

// Why the field of columns von..bis is refused: its name, its columns, `befund` and its text.
std::string feldFehler(std::string_view z, const char* name, std::size_t von, std::size_t bis,
                       const char* befund) {
    std::string grund(name);
    grund.append(" (").append(spaltenText(von, bis)).append(") ").append(befund).append(": \"");
    grund.append(spalten(z, von, bis)).append("\"");
    return grund;
}

// Reads the number of columns von..bis into `ziel`; otherwise names the field in `grund`.
bool zahlLesen(std::string_view z, const char* name, std::size_t von, std::size_t bis,
               long double& ziel, std::string& grund) {
    // A blank field is no number either, so it refuses the line. On failure the target keeps its
    // old value.
    if (const auto wert = festkomma(spalten(z, von, bis))) {
        ziel = *wert;
        return true;
    }
    grund = feldFehler(z, name, von, bis, "ist keine Zahl");
    return false;
}

// The day carries a fraction, so the upper bound is the length of the month plus 1, exclusive:
// June 30.9 passes and June 31.0 does not. Days below 29 exist in every month and need no look at
// the calendar.
bool tagGueltig(const Datum& d) {
    return d.Monat >= 1 && d.Monat <= 12 && d.Tag >= 1.0L &&
           (d.Tag < 29.0L || d.Tag < tageImMonat(d.Jahr, d.Monat) + 1.0L);
}

std::string zuKurz(std::size_t laenge, const char* art, std::size_t noetig) {
    return "Zeile zu kurz für " + std::string(art) + " (" + std::to_string(laenge) +
           " Zeichen, nötig sind " + std::to_string(noetig) + ")";
}

// The designation from columns 1..kennungBis and the name of `zeichen` characters from column
// `nameAb`; a blank name takes the designation. False, with the reason, when both are blank.
bool benennen(MpcBahn& b, std::string_view z, std::size_t kennungBis, std::size_t nameAb,
              std::size_t zeichen, std::string& grund) {
    b.kennung = ohneRand(spalten(z, 1, kennungBis));
    b.name = ohneRand(zeichenAb(z, nameAb, zeichen));
    // Only when the designation is blank too does the name stay empty, and then the line is
    // refused.
    if (b.name.empty()) {
        b.name = b.kennung;
    }
    if (!b.name.empty()) {
        return true;
    }
    grund = "weder Bezeichnung (";
    grund.append(spaltenText(1, kennungBis)).append(") noch Name (");
    grund.append(spaltenText(nameAb, nameAb + zeichen - 1)).append(")");
    return false;
}

std::string zahlText(long double x) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.10Lg", x);
    return buf;
}

} // namespace

// Returns a view into the line, valid as long as the line's text. Columns 2 to 4 of "abcdef" give
// "bcd". A field that runs past the end is shortened, and one that starts beyond it is empty.
std::string_view spalten(std::string_view zeile, std::size_t von, std::size_t bis) {
    if (von < 1 || von > zeile.size() || bis < von) {
        return {};
    }
    return zeile.substr(von - 1, bis - von + 1);
}

// Accepts a sign, digits and one point, with blanks around; exponents and blanks inside the number
// are refused. The digits are gathered as an integer and divided once by a power of ten: "-12.50"
// gives 1250 and two decimals, so 1250 / 100 with the sign put back.
std::optional<long double> festkomma(std::string_view feld) {
    feld = ohneRand(feld);
    std::size_t i = 0;
    bool negativ = false;
    if (i < feld.size() && (feld[i] == '+' || feld[i] == '-')) {
        negativ = feld[i] == '-';
        ++i;
    }
    std::uint64_t mantisse = 0;
    int stellen = 0;   // significant digits in `mantisse`
    int nachkomma = 0; // digits after the point
    bool punkt = false;
    bool ziffer = false;
    bool lang = false; // too many digits for the quick way
    for (; i < feld.size(); ++i) {
        const char c = feld[i];
        if (c == '.') {
            if (punkt) {
                return std::nullopt;
            }
            punkt = true;
            continue;
        }
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        ziffer = true;
        // Counted before leading zeros are skipped, because zeros after the point still move the
        // value: "0.005" gives 5 with three decimals.
        nachkomma += punkt ? 1 : 0;
        if (mantisse == 0 && c == '0') {
            continue;
        }
        // Nineteen digits fit into 64 bits, twenty may not. Further characters are still checked,
        // but the value then comes from strtold.
        if (stellen == 19) {
            lang = true;
            continue;
        }
        mantisse = mantisse * 10 + static_cast<std::uint64_t>(c - '0');
        ++stellen;
    }
    if (!ziffer) {
        return std::nullopt;
    }
    // The table ends at 10^27, so more decimals must not reach the division. strtold needs a
    // terminated string, hence the copy; its text has already been checked and includes the sign.
    if (lang || nachkomma > 27) {
        const std::string text(feld);
        return std::strtold(text.c_str(), nullptr);
    }
    // Both operands are exact, so the one division rounds correctly.
    const long double wert = static_cast<long double>(mantisse) / kZehner[nachkomma];
    return negativ ? -wert : wert;
}

// Judges the date columns only. A line cut off further right is still recognised, and its parser
// then gives the exact reason, such as its length.
std::optional<Format> formatErkennen(std::string_view zeile) {
    if (kleinplanetMuster(zeile)) {
        return Format::Kleinplaneten;
    }
    if (kometMuster(zeile)) {
        return Format::Kometen;
    }
    return std::nullopt;
}

// Fills zeit with the time of perihelion and reads q, not a; M is not set here. The length is
// tested first, so the numeric columns up to 100 exist, while the name from column 103 may be
// missing.
std::optional<MpcBahn> kometZeile(std::string_view z, std::string& grund) {
    constexpr std::size_t kLaenge = 100; // through the slope parameter
    if (z.size() < kLaenge) {
        grund = zuKurz(z.size(), "eine Kometenzeile", kLaenge);
        return std::nullopt;
    }
    MpcBahn b;
    b.format = Format::Kometen;
    const auto jahr = jahreszahl(spalten(z, 15, 18));
    const auto monat = ganzzahl(spalten(z, 20, 21));
    // The blanks between the parts are required too, or a shifted line could be read with wrong
    // digits.
    if (!jahr || !monat || z[18] != ' ' || z[21] != ' ') {
        grund = feldFehler(z, "Datum des Periheldurchgangs", 15, 21, "ungültig");
        return std::nullopt;
    }
    b.zeit.Jahr = *jahr;
    b.zeit.Monat = *monat;
    if (!zahlLesen(z, "Tag des Periheldurchgangs", 23, 29, b.zeit.Tag, grund)) {
        return std::nullopt;
    }
    // Needs all three parts, as the length of the month depends on the year.
    if (!tagGueltig(b.zeit)) {
        grund = feldFehler(z, "Datum des Periheldurchgangs", 15, 29, "ungültig");
        return std::nullopt;
    }
    if (!zahlLesen(z, "q", 31, 39, b.q, grund) || !zahlLesen(z, "e", 42, 49, b.e, grund) ||
        !zahlLesen(z, "Perihelargument", 52, 59, b.Perihelargument, grund) ||
        !zahlLesen(z, "Knoten", 62, 69, b.Knoten, grund) ||
        !zahlLesen(z, "Inklination", 72, 79, b.Inklination, grund) ||
        !zahlLesen(z, "H", 92, 95, b.H, grund) || !zahlLesen(z, "G", 97, 100, b.G, grund)) {
        return std::nullopt;
    }
    if (!benennen(b, z, 12, 103, 56, grund)) {
        return std::nullopt;
    }
    return b;
}

// Fills zeit with the epoch of the mean anomaly and reads a, not q. The name starts at column 167,
// far beyond the required length; without it the designation from columns 1 to 7 is used.
std::optional<MpcBahn> kleinplanetZeile(std::string_view z, std::string& grund) {
    constexpr std::size_t kLaenge = 103; // through the semi-major axis
    if (z.size() < kLaenge) {
        grund = zuKurz(z.size(), "eine MPCORB-Zeile", kLaenge);
        return std::nullopt;
    }
    MpcBahn b;
    b.format = Format::Kleinplaneten;
    if (!zahlLesen(z, "H", 9, 13, b.H, grund)) {
        return std::nullopt;
    }
    const auto epoche = gepackteEpoche(spalten(z, 21, 25));
    // The packed form lets day 31 through for every month, so the calendar is checked separately:
    // "K252V" is 2025 February 31 and is refused.
    if (!epoche || !tagGueltig(*epoche)) {
        grund = feldFehler(z, "Epoche", 21, 25, "ungültig");
        return std::nullopt;
    }
    b.zeit = *epoche;
    if (!zahlLesen(z, "M", 27, 35, b.M, grund) ||
        !zahlLesen(z, "Perihelargument", 38, 46, b.Perihelargument, grund) ||
        !zahlLesen(z, "Knoten", 49, 57, b.Knoten, grund) ||
        !zahlLesen(z, "Inklination", 60, 68, b.Inklination, grund) ||
        !zahlLesen(z, "e", 71, 79, b.e, grund) || !zahlLesen(z, "a", 93, 103, b.a, grund)) {
        return std::nullopt;
    }
    if (!benennen(b, z, 7, 167, 28, grund)) {
        return std::nullopt;
    }
    return b;
}

std::string satzName(std::string_view utf8) {
    std::string name = text::toCp1252(utf8);
    // CP1252 has one byte per character, so cutting after the conversion cannot split one. Cutting
    // the UTF-8 text could.
    if (name.size() > kBahnelementNameMax) {
        name.resize(kBahnelementNameMax);
    }
    return name;
}

// Without mitName the name stays unset, and the caller has to fill it through satzName before
// encoding.
BahnelementFelder bahnelement(const MpcBahn& b, bool mitName) {
    BahnelementFelder f;
    if (mitName) {
        f.Name = satzName(b.name);
    }
    // Year, month and day are all taken from the converted date, because the small shift from TT
    // to UT can cross midnight: 2025 January 1.0 TT falls on 2024 December 31 in UT.
    const Datum ut = ttNachUt(b.zeit);
    f.EpocheJahr = ut.Jahr;
    f.EpocheMonat = ut.Monat;
    f.EpocheTag = ut.Tag;
    f.Exzentrizitaet = b.e;
    f.Knoten = b.Knoten;
    f.Perihelargument = b.Perihelargument;
    f.Inklination = b.Inklination;
    f.Aequinoktium = 2000.0L;
    f.AbsHelligkeit = b.H;
    // The distance the form does not read carries the derived value, for readers that show it.
    if (b.format == Format::Kometen) {
        // Zero marks the form with a perihelion time, so the epoch above is the time of
        // perihelion.
        f.MittlereAnomalie = 0;
        f.PerihelDistanz = b.q;
        // From q = a (1 - e): q 0.5 and e 0.5 give a = 1. A parabola or hyperbola gets 0, which
        // also avoids dividing by zero at e = 1.
        f.HalbeAchse = b.e < 1 ? b.q / (1 - b.e) : 0;
        f.Steigung = b.G;
    } else {
        // A mean anomaly of exactly 0 would read as the perihelion-time form: the epoch is
        // then the perihelion time, which gives the same orbit.
        f.MittlereAnomalie = b.M == 0 ? 0 : b.M;
        f.HalbeAchse = b.a;
        // More than a value for display: when M is 0 the record is read in the perihelion form,
        // and this is the distance that counts.
        f.PerihelDistanz = b.a * (1 - b.e);
        f.Steigung = 2.0L; // 5 log r, the usual law for asteroids without phase
    }
    return f;
}

// Returns nothing for a usable orbit. Otherwise it looks for the most telling cause and names its
// columns, which differ between the two formats.
std::optional<std::string> ungueltigGrund(const BahnelementFelder& f, const MpcBahn& b) {
    if (astro::elementeGueltig(kometElemente(f))) {
        return std::nullopt;
    }
    const bool komet = b.format == Format::Kometen;
    const std::string eSpalten = komet ? spaltenText(42, 49) : spaltenText(71, 79);
    if (f.Exzentrizitaet < 0) {
        return "e (" + eSpalten + ") ist negativ: " + zahlText(f.Exzentrizitaet);
    }
    // Written as a negated comparison so that a value that is not a number would be caught as
    // well.
    if (komet && !(f.PerihelDistanz > 0)) {
        return "q (" + spaltenText(31, 39) + ") muss größer als 0 sein: " + zahlText(b.q);
    }
    if (!komet && !(b.a > 0)) {
        return "a (" + spaltenText(93, 103) + ") muss größer als 0 sein: " + zahlText(b.a);
    }
    // Comets may have e of 1 or more, since their form gives q and the time of perihelion.
    if (!komet && f.Exzentrizitaet >= 1) {
        return "e (" + eSpalten + ") = " + zahlText(f.Exzentrizitaet) +
               ": Elemente mit mittlerer Anomalie brauchen eine Ellipse (e < 1)";
    }
    // Reached when elementeGueltig refuses for a reason that none of the cases above covers.
    return std::string("die Elemente beschreiben keine Bahn");
}

} // namespace vantiro::elements
