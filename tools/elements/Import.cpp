/*
 * Reads lines of orbital elements from the inputs, turns the good ones into records and writes
 * them to a file or to standard output. importBefehl loads existing records when appending, lets
 * einlesen read the inputs, and checks the counts before it writes. One Einleser takes the inputs
 * in turn: datei splits an input into lines, zeile parses, checks and counts a line, and melden
 * reports a refused one. Refused lines at the top of an input are held back first, because they
 * may prove to be a header. The counters run across the inputs and decide the report and the exit
 * status.
 */
#include "tools/elements/Import.h"

#include "app/Dateien.h"
#include "text/Cp1252.h"
#include "tools/elements/Ersetzen.h"
#include "tools/elements/ZeilenLeser.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace vantiro::elements {

namespace {

constexpr const char* kProgramm = "vantiro-elements: ";
// Holds for the inputs together, not for each one: melden compares it with a counter that is not
// reset between files.
constexpr std::uint64_t kMaxMeldungen = 100;
// Lines held back while they may still be the header of an MPCORB.DAT; its header is about 40.
constexpr std::size_t kMaxKopfzeilen = 200;
constexpr std::uint64_t kFortschrittTakt = 4096;

// The system's error text is converted because the messages around it are UTF-8.
std::string fehlerText(int e) {
    return text::toUtf8(ioFehlerText(e));
}

// Singular for exactly 1 only, so 0 gives "0 Zeilen".
std::string anzahl(std::uint64_t n, const char* eins, const char* mehrere) {
    return std::to_string(n) + " " + (n == 1 ? eins : mehrere);
}

// CP1252 with upper case folded to lower case, so that "müller" finds "MÜLLER". Into `ziel`,
// whose buffer is reused line after line.
void falten(std::string_view utf8, std::string& ziel) {
    // ASCII bytes are the same in UTF-8 and CP1252, so such text is copied into the existing
    // buffer without a conversion.
    const bool ascii =
        std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii) {
        ziel.assign(utf8);
    } else {
        ziel = text::toCp1252(utf8);
    }
    for (char& c : ziel) {
        const auto b = static_cast<unsigned char>(c);
        // The accented capitals 0xC0 to 0xDE lie 0x20 below their small letters, as in ASCII: Ü is
        // 0xDC and becomes 0xFC. 0xD7 is the multiplication sign and must stay, or it would turn
        // into the division sign 0xF7.
        if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) {
            c = static_cast<char>(b + 0x20);
        } else if (b == 0x8A || b == 0x8C || b == 0x8E) { // S, OE, Z with caron or ligature
            // The distance is 0x10 for these three: 0x8A becomes 0x9A.
            c = static_cast<char>(b + 0x10);
        } else if (b == 0x9F) { // Y with diaeresis
            c = static_cast<char>(0xFF);
        }
    }
}

std::string gefaltet(std::string_view utf8) {
    std::string s;
    falten(utf8, s);
    return s;
}

// An empty line counts as blank too, since all_of is true for an empty range.
bool leer(std::string_view z) {
    return std::all_of(z.begin(), z.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The line under the column heads of MPCORB.DAT.
bool strichzeile(std::string_view z) {
    // Trailing blanks are ignored, leading ones are not: the dashes must start in column 1, and
    // fewer than ten of them do not end a header.
    while (!z.empty() && (z.back() == ' ' || z.back() == '\t')) {
        z.remove_suffix(1);
    }
    return z.size() >= 10 && std::all_of(z.begin(), z.end(), [](char c) { return c == '-'; });
}

// Carries the state of one import over its inputs. The counters in z_ and the folded patterns last
// for the whole run; name_, kopfMoeglich_, datenGesehen_ and offen_ belong to the current input
// and are set anew by datei. It keeps references to the options, the record vector, the stream and
// the progress display, so these must outlive it.
class Einleser {
public:
    Einleser(const ImportOptionen& o, std::size_t platz, std::vector<TBahnelement>& saetze,
             std::ostream& meldungen, Fortschritt& fortschritt)
        : o_(o), platz_(platz), saetze_(saetze), meldungen_(meldungen), fortschritt_(fortschritt) {
        for (const std::string& m : o.muster) {
            // Folded once here in the same way as the fields in passt, so that the search there is
            // a plain comparison of bytes.
            muster_.push_back(gefaltet(m));
        }
    }

    void datei(const std::string& pfad) {
        name_ = pfad == "-" ? std::string("Standardeingabe") : pfad;
        const int fd = pfad == "-" ? 0 : ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            throw std::runtime_error(name_ + ": nicht lesbar (" + fehlerText(errno) + ")");
        }
        // Closed on every way out; standard input stays open.
        const struct Schliessen {
            int fd;
            ~Schliessen() {
                if (fd != 0) {
                    ::close(fd);
                }
            }
        } schliessen{fd};
        struct stat st {};
        // The size is known for a regular file only, which includes standard input redirected from
        // one. For a pipe or a terminal the progress display gets 0.
        const std::uint64_t groesse = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)
                                          ? static_cast<std::uint64_t>(st.st_size)
                                          : 0;
        // A header is expected unless the format is fixed to comets; in that case a malformed
        // first line is reported at once instead of being held back.
        kopfMoeglich_ = o_.format != Format::Kometen;
        datenGesehen_ = false;
        offen_.clear();
        ZeilenLeser leser(fd);
        std::uint64_t nummer = 0;
        try {
            std::string_view z;
            bool zuLang = false;
            // The limit is tested before the next line is fetched, so nothing more is asked of the
            // reader once it is reached.
            while (!z_.grenzeErreicht && leser.naechste(z, zuLang)) {
                ++nummer;
                ++z_.zeilen;
                if (nummer == 1 && z.substr(0, 3) == "\xEF\xBB\xBF") {
                    // Left in place, it would shift the fixed columns of the first line by three
                    // bytes.
                    z.remove_prefix(3); // byte order mark
                }
                zeile(z, nummer, zuLang);
                if (nummer % kFortschrittTakt == 0) {
                    fortschritt_.melden(name_, nummer, leser.gelesen(), groesse);
                }
            }
        } catch (const std::system_error& e) {
            throw std::runtime_error(name_ + ":" + std::to_string(nummer + 1) + ": Lesefehler (" +
                                     fehlerText(e.code().value()) + ")");
        }
        // The input ended with neither a line of dashes nor a good record, so the lines held back
        // were no header and are reported now, while name_ still names their file.
        offeneMelden();
    }

    const ImportZaehler& zaehler() const { return z_; }

private:
    // Decides what becomes of one line, in an order that matters: too long, blank, end of the
    // header, then format, parsing and the orbit check, and only for a good record the pattern and
    // the limit. A refused line goes through fehlerhaft, which may hold it back.
    void zeile(std::string_view z, std::uint64_t nummer, bool zuLang) {
        if (zuLang) {
            fehlerhaft(nummer, "Zeile ohne Ende (länger als der Lesepuffer)");
            return;
        }
        if (leer(z)) {
            return;
        }
        // Taken as the end of a header only before the first good record. Later in the data, a
        // line of dashes is handled like any other line.
        if (kopfMoeglich_ && !datenGesehen_ && strichzeile(z)) {
            offen_.clear(); // all that came before was the header
            kopfMoeglich_ = false;
            return;
        }
        Format f = o_.format;
        // Recognised line by line, so one input may mix comet and minor planet lines.
        if (f == Format::Auto) {
            const auto erkannt = formatErkennen(z);
            if (!erkannt) {
                fehlerhaft(nummer, "weder eine Kometenzeile (Periheldatum in Spalten 15-29) noch "
                                   "eine MPCORB-Zeile (Epoche in Spalten 21-25)");
                return;
            }
            f = *erkannt;
        }
        grund_.clear();
        const auto bahn =
            f == Format::Kometen ? kometZeile(z, grund_) : kleinplanetZeile(z, grund_);
        if (!bahn) {
            fehlerhaft(nummer, grund_);
            return;
        }
        // The name only for a record that is kept.
        BahnelementFelder felder = bahnelement(*bahn, false);
        // Fields that can be read may still describe no orbit. The test comes before the line
        // counts as data, so such a line can also be part of a header.
        if (auto grund = ungueltigGrund(felder, *bahn)) {
            fehlerhaft(nummer, *grund);
            return;
        }
        // The first good record proves that the lines held back were not a header, even if no
        // pattern fits this record. They are reported before anything later, which keeps the
        // messages in line order.
        if (!datenGesehen_) {
            datenGesehen_ = true;
            offeneMelden();
        }
        if (!muster_.empty() && !passt(*bahn)) {
            ++z_.ohneTreffer;
            return;
        }
        // Counted before the test for room, so the number can exceed that of the records kept;
        // importBefehl needs it for its check of the total.
        ++z_.gefunden;
        if (saetze_.size() < platz_) {
            felder.Name = satzName(bahn->name);
            saetze_.push_back(encodeBahnelement(felder));
        }
        // Compared with the records that passed the patterns, not with the lines read. The flag
        // ends the loop in datei and keeps einlesen from opening further inputs.
        if (o_.grenze && z_.gefunden >= *o_.grenze) {
            z_.grenzeErreicht = true;
        }
    }

    // One pattern found in the designation or in the name is enough. Both are folded into member
    // buffers that are reused for the next record.
    bool passt(const MpcBahn& b) {
        falten(b.kennung, gefalteteKennung_);
        falten(b.name, gefalteterName_);
        return std::any_of(muster_.begin(), muster_.end(), [&](const std::string& m) {
            return gefalteteKennung_.find(m) != std::string::npos ||
                   gefalteterName_.find(m) != std::string::npos;
        });
    }

    // While a header is still possible the line is only noted, not counted as skipped; the count
    // rises in melden, so lines of a real header leave no trace in the exit status.
    void fehlerhaft(std::uint64_t nummer, const std::string& grund) {
        if (kopfMoeglich_ && !datenGesehen_) {
            // The first 200 refused lines wait. The 201st gives up the idea of a header: the
            // waiting ones are reported, then this one, and later ones go straight to melden.
            if (offen_.size() < kMaxKopfzeilen) {
                offen_.emplace_back(nummer, grund);
                return;
            }
            kopfMoeglich_ = false; // too long for a header
            offeneMelden();
        }
        melden(nummer, grund);
    }

    void offeneMelden() {
        for (const auto& [nummer, grund] : offen_) {
            melden(nummer, grund);
        }
        offen_.clear();
    }

    // Counts every skipped line but prints a limited number of them: 1 to 100 in full, the 101st
    // as a single notice that the rest is not listed, and nothing from the 102nd on.
    void melden(std::uint64_t nummer, const std::string& grund) {
        ++z_.uebersprungen;
        if (z_.uebersprungen > kMaxMeldungen + 1) {
            return;
        }
        // The progress display is cleared first, so that the message does not run into it.
        fortschritt_.loeschen();
        if (z_.uebersprungen == kMaxMeldungen + 1) {
            meldungen_ << kProgramm
                       << "weitere übersprungene Zeilen werden nicht einzeln gemeldet\n";
            return;
        }
        meldungen_ << kProgramm << name_ << ':' << nummer << ": Zeile übersprungen: " << grund
                   << '\n';
    }

    const ImportOptionen& o_;
    std::size_t platz_;
    std::vector<TBahnelement>& saetze_;
    std::ostream& meldungen_;
    Fortschritt& fortschritt_;
    std::vector<std::string> muster_;
    ImportZaehler z_;
    std::string name_; // of the file, for messages
    std::string grund_;
    std::string gefalteteKennung_, gefalteterName_; // for --match
    // True while refused lines may still belong to a header. It ends at the line of dashes or when
    // too many lines have been held.
    bool kopfMoeglich_ = false;
    // Set by the first good record of the input; from then on refused lines are reported directly.
    bool datenGesehen_ = false;
    // Line number and reason of the refused lines held back, in the order they were read.
    std::vector<std::pair<std::uint64_t, std::string>> offen_;
};

// The records already in the output file, for --append: whole and at most the table's size,
// or an error.
std::vector<TBahnelement> vorhandeneLesen(const std::string& pfad) {
    struct stat st {};
    if (::stat(pfad.c_str(), &st) != 0) {
        // A missing file is no error: appending then starts with an empty list.
        if (errno == ENOENT) {
            return {};
        }
        throw std::runtime_error(pfad + ": nicht lesbar (" + fehlerText(errno) + ")");
    }
    if (!S_ISREG(st.st_mode)) {
        throw std::runtime_error(pfad + ": keine Datei");
    }
    const auto groesse = static_cast<std::uint64_t>(st.st_size);
    // With part of a record at the end, new records would start at the wrong offset and be read
    // wrongly, so appending is refused.
    if (groesse % kBahnelementBytes != 0) {
        throw std::runtime_error(pfad + ": beschädigt (" + std::to_string(groesse) +
                                 " Bytes sind keine ganze Zahl von Datensätzen zu " +
                                 std::to_string(kBahnelementBytes) +
                                 " Bytes); --append nicht möglich");
    }
    const std::uint64_t n = groesse / kBahnelementBytes;
    // Keeps the subtraction from kBahnelementMax in importBefehl from going below zero.
    if (n > kBahnelementMax) {
        throw std::runtime_error(pfad + " enthält schon " + std::to_string(n) +
                                 " Datensätze, das Programm liest höchstens " +
                                 std::to_string(kBahnelementMax) + "; nichts geschrieben");
    }
    auto saetze = readBahnelementFile(pfad);
    // Fewer records than the size promised must not pass, because the output file is later
    // replaced and the missing ones would be lost.
    if (saetze.size() != n) {
        throw std::runtime_error(pfad + ": nicht lesbar");
    }
    return saetze;
}

} // namespace

// One Einleser serves all the inputs, which is why the counters, the limit and the cap on messages
// span them.
ImportZaehler einlesen(const ImportOptionen& o, std::size_t platz,
                       std::vector<TBahnelement>& saetze, std::ostream& meldungen,
                       Fortschritt& fortschritt) {
    Einleser e(o, platz, saetze, meldungen, fortschritt);
    for (const std::string& d : o.dateien) {
        if (e.zaehler().grenzeErreicht) {
            break;
        }
        e.datei(d);
    }
    fortschritt.loeschen();
    return e.zaehler();
}

int importBefehl(const ImportOptionen& o, std::ostream& aus, std::ostream& meldungen,
                 bool fortschrittZeigen) {
    const bool standardausgabe = o.ausgabe == "-";
    if (!standardausgabe) {
        // Done before any input is read, so that a target refused here does not cost a long import
        // first.
        zielPruefen(o.ausgabe);
    }
    std::vector<TBahnelement> saetze;
    if (o.anhaengen) {
        saetze = vorhandeneLesen(o.ausgabe);
    }
    const std::size_t vorhanden = saetze.size();
    Fortschritt fortschritt(meldungen, fortschrittZeigen);
    const ImportZaehler z =
        einlesen(o, kBahnelementMax - vorhanden, saetze, meldungen, fortschritt);

    const std::string ungelesen =
        z.uebersprungen > 0 ? " (" + anzahl(z.uebersprungen, "Zeile", "Zeilen") + " übersprungen)"
                            : "";
    // Stops before the output is touched, also when appending. The message blames --match as soon
    // as one good line was turned away by it.
    if (z.gefunden == 0) {
        throw std::runtime_error(std::string(z.ohneTreffer > 0
                                                 ? "keine Zeile passt zu --match"
                                                 : "keine Bahnelemente in den Eingaben") +
                                 ungelesen + "; " +
                                 (standardausgabe ? std::string("nichts geschrieben")
                                                  : o.ausgabe + " bleibt unverändert"));
    }
    // Built from the records found, not from those kept: 990 present and 25 found give 1015, and
    // the message can name the true number.
    const std::uint64_t gesamt = vorhanden + z.gefunden;
    if (gesamt > kBahnelementMax) {
        const std::string davon = vorhanden > 0
                                      ? " (" + std::to_string(vorhanden) + " vorhandene, " +
                                            std::to_string(z.gefunden) + " neue)"
                                      : "";
        throw std::runtime_error(std::to_string(gesamt) + " Datensätze" + davon +
                                 ", das Programm liest höchstens " +
                                 std::to_string(kBahnelementMax) +
                                 "; nichts geschrieben (mit --match oder --limit auswählen)");
    }
    // On standard output the records are the output, and the report goes with the messages.
    std::ostream& bericht = standardausgabe ? meldungen : aus;
    if (standardausgabe) {
        for (const TBahnelement& satz : saetze) {
            aus.write(reinterpret_cast<const char*>(satz.bytes.data()),
                      static_cast<std::streamsize>(satz.bytes.size()));
        }
        // Flushed before the test, since a failed write may show only when the buffer is emptied.
        aus.flush();
        if (!aus) {
            throw std::runtime_error("Standardausgabe: Schreiben fehlgeschlagen");
        }
        bericht << anzahl(gesamt, "Datensatz", "Datensätze")
                << " auf die Standardausgabe geschrieben";
    } else {
        dateiErsetzen(o.ausgabe, saetze);
        bericht << anzahl(gesamt, "Datensatz", "Datensätze") << " in " << o.ausgabe
                << " geschrieben";
    }
    if (vorhanden > 0) {
        bericht << " (" << vorhanden << " vorhandene, " << z.gefunden << " neue)";
    }
    bericht << ", " << anzahl(z.uebersprungen, "Zeile", "Zeilen") << " übersprungen";
    if (z.ohneTreffer > 0) {
        bericht << ", " << anzahl(z.ohneTreffer, "Zeile", "Zeilen") << " ohne Treffer für --match";
    }
    if (z.grenzeErreicht) {
        bericht << "; --limit erreicht, der Rest der Eingaben wurde nicht gelesen";
    }
    bericht << '\n';
    // Skipped lines change the status although the records have been written.
    return z.uebersprungen > 0 ? 1 : 0;
}

} // namespace vantiro::elements
