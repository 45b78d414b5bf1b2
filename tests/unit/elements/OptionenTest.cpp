// The command line of vantiro-elements, read in process: both forms of every option.

#include "tools/elements/Optionen.h"

#include <gtest/gtest.h>

namespace vantiro::elements {
namespace {

// The fields the call sets, for comparing with a line of the table.
std::string zusammenfassung(const Aufruf& a) {
    // The three arrays are indexed by the numeric values of the enumerators, so their order must
    // follow the enums. A new enumerator needs an entry here, or the index runs past the end. The
    // "-" stands for a call without a command.
    const char* befehl[] = {"-", "import", "list"};
    const char* anfrage[] = {"run", "help", "version"};
    const char* format[] = {"comets", "mpcorb", "auto"};
    std::string s = std::string(befehl[static_cast<int>(a.befehl)]) + " " +
                    anfrage[static_cast<int>(a.anfrage)];
    // Only the options of the chosen command are printed; with neither command, as for a bare
    // --help, the text goes straight on to the folder.
    if (a.befehl == Befehl::Import) {
        const ImportOptionen& o = a.import;
        // A missing limit is printed as "-", which no number can be confused with.
        s += " out=" + o.ausgabe + (o.anhaengen ? " append" : "") +
             " format=" + format[static_cast<int>(o.format)] +
             " limit=" + (o.grenze ? std::to_string(*o.grenze) : "-") + " match=";
        // Each pattern is closed by a semicolon, so order and boundaries stay visible: C/ and P/
        // give "C/;P/;", and an empty list gives nothing.
        for (const std::string& m : o.muster) {
            s += m + ";";
        }
        s += " files=";
        for (const std::string& d : o.dateien) {
            s += d + ";";
        }
    } else if (a.befehl == Befehl::Liste) {
        s += std::string(" file=") + a.liste.datei.value_or("-") + (a.liste.json ? " json" : "");
    }
    // The folder options belong to both commands and are printed for each call, set or not.
    return s + " dir=" + a.ordner.dir + (a.ordner.user ? " user" : "");
}

// Every entry goes through parseAufruf without starting a program. Among the edges: "--" ends the
// options, so --a.txt after it is a file; "-" alone is an input; 1000000000 is one above the
// highest limit; and import --help passes although import alone is refused for its missing file.
TEST(ElementsOptionen, BeideFormenUndJederFehler) {
    // The part of the summary that shows the defaults for format and limit, shared by entries that
    // set neither.
    const std::string ohne = " format=auto limit=-";
    const struct {
        // The arguments without the program name; an empty list is a call with nothing after it.
        std::vector<std::string> args;
        std::string erwartet; // the summary, or the message of the mistake
    } faelle[] = {
        {{"import", "a.txt", "-", "--out", "x.dat", "--match", "C/", "--match=P/", "--limit", "5",
          "--format=comets", "--append"},
         "import run out=x.dat append format=comets limit=5 match=C/;P/; files=a.txt;-; dir="},
        {{"import", "--out=x.dat", "--limit=5", "--format", "mpcorb", "--", "--a.txt"},
         "import run out=x.dat format=mpcorb limit=5 match= files=--a.txt; dir="},
        {{"import", "a.txt", "--dir", "."},
         "import run out=Bahnelem.dat" + ohne + " match= files=a.txt; dir=."},
        {{"import", "a.txt", "--dir=/"},
         "import run out=Bahnelem.dat" + ohne + " match= files=a.txt; dir=/"},
        {{"import", "a.txt", "--user-dir"},
         "import run out=Bahnelem.dat" + ohne + " match= files=a.txt; dir= user"},
        {{"list"}, "list run file=- dir="},
        {{"list", "b.dat", "--json"}, "list run file=b.dat json dir="},
        {{"list", "--dir=.", "--json"}, "list run file=- json dir=."},
        {{"list", "--user-dir"}, "list run file=- dir= user"},
        {{"--help"}, "- help dir="},
        {{"-h"}, "- help dir="},
        {{"--version"}, "- version dir="},
        {{"import", "--help"}, "import help out=Bahnelem.dat" + ohne + " match= files= dir="},
        {{"list", "--version"}, "list version file=- dir="},
        {{}, "Befehl fehlt: import oder list"},
        {{"--"}, "Befehl fehlt: import oder list"},
        {{"--json"}, "unbekannte Option: --json"},
        {{"liste"}, "unbekannter Befehl: liste (import oder list)"},
        {{"import"}, "import braucht mindestens eine Eingabedatei (CometEls.txt, MPCORB.DAT)"},
        {{"import", "a", "--limit"}, "Option --limit braucht einen Wert (--limit N)"},
        {{"import", "a", "--limit=1000000000"},
         "ungültiger Wert für --limit: „1000000000“ (ganze Zahl von 1 bis 999999999)"},
        {{"import", "a", "--format=xephem"},
         "ungültiger Wert für --format: „xephem“ (comets, mpcorb oder auto)"},
        {{"import", "a", "--out="}, "ungültiger Wert für --out: „“ (ein Dateiname)"},
        {{"import", "a", "--append=1"}, "Option --append nimmt keinen Wert: --append=1"},
        {{"import", "a", "--user-dir", "--dir=."}, "--dir und --user-dir schließen sich aus"},
        {{"import", "a", "--out=b", "--user-dir"},
         "--out und --dir oder --user-dir schließen sich aus"},
        {{"list", "--json=1"}, "Option --json nimmt keinen Wert: --json=1"},
        {{"list", "a", "b"}, "list liest eine Datei, nicht mehrere: b"},
        {{"list", "a", "--dir=."}, "eine DATEI und --dir oder --user-dir schließen sich aus"},
    };
    for (const auto& f : faelle) {
        // args collects the call only for the failure message; ist receives the result.
        std::string ist, args;
        for (const std::string& a : f.args) {
            args += " " + a;
        }
        // Summary and error message end in the same string, so one comparison covers both
        // outcomes: a call wrongly accepted shows its summary where the message was expected, and
        // the other way round. Any exception not caught here fails the test.
        try {
            ist = zusammenfassung(parseAufruf(f.args));
        } catch (const cli::UsageError& e) {
            ist = e.what();
        }
        EXPECT_EQ(ist, f.erwartet) << "vantiro-elements" << args;
    }
}

} // namespace
} // namespace vantiro::elements
