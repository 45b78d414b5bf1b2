/*
 * Turns the arguments of vantiro-elements into one Aufruf and builds the help texts. parseAufruf
 * picks the command from the first argument and calls befehlLesen, which has cli::parse fill the
 * Aufruf through the handlers of the command's option table and then refuses combinations that
 * exclude each other. hilfeText uses the same tables, so an option added there is both parsed and
 * described. ordnerAnwenden comes last, once parsing has ended in Request::Run, and puts the
 * folder's path where the command looks for its file.
 */
#include "tools/elements/Optionen.h"

#include "app/Datenordner.h"
#include "app/Start.h"
#include "cli/Values.h"

namespace vantiro::elements {

namespace {

constexpr const char* kDateien = "Bahnelem.dat";

Format formatLesen(const std::string& text) {
    if (text == "comets") {
        return Format::Kometen;
    }
    if (text == "mpcorb") {
        return Format::Kleinplaneten;
    }
    if (text == "auto") {
        return Format::Auto;
    }
    throw cli::BadValue("comets, mpcorb oder auto");
}

// The handlers keep references into `a` and write through them after this function has returned,
// so `a` must outlive the table.
cli::Table importTabelle(Aufruf& a) {
    ImportOptionen& o = a.import;
    using S = const std::string&;
    cli::Table t = {
        {"--out", "DATEI", false,
         [&a](S v) {
             a.import.ausgabe = cli::nonEmpty(v, "ein Dateiname");
             a.ausgabeGenannt = true;
         },
         "Ausgabedatei (sonst Bahnelem.dat im Arbeitsverzeichnis oder im Ordner von --dir "
         "oder --user-dir); sie wird erst ersetzt, wenn die neue Datei vollständig ist; eine "
         "Verknüpfung bleibt und ihr Ziel wird ersetzt, ein Gerät, eine FIFO oder ein Ordner "
         "nicht; \"-\" schreibt die Datensätze auf die Standardausgabe"},
        {"--append", "", false, [&o](S) { o.anhaengen = true; },
         "an die Datensätze der Ausgabedatei anhängen"},
        {"--match", "TEXT", true,
         [&o](S v) { o.muster.push_back(cli::nonEmpty(v, "ein nicht leerer Text")); },
         "nur Körper, deren Bezeichnung oder Name TEXT enthält (ohne Rücksicht auf Groß- und "
         "Kleinschreibung; mehrfach möglich)"},
        {"--limit", "N", false,
         [&o](S v) { o.grenze = static_cast<std::uint64_t>(cli::integer(v, 1, 999999999)); },
         "höchstens N Körper übernehmen; danach wird nicht weitergelesen"},
        {"--format", "F", false, [&o](S v) { o.format = formatLesen(v); },
         "comets, mpcorb oder auto (Standard: Zeile für Zeile erkennen)"},
    };
    cli::addFolderOptions(t, a.ordner, kDateien);
    return t;
}

cli::Table listeTabelle(Aufruf& a) {
    cli::Table t = {
        {"--json", "", false, [&a](const std::string&) { a.liste.json = true; },
         "ein JSON-Objekt je Datensatz statt einer Zeile"},
    };
    cli::addFolderOptions(t, a.ordner, kDateien);
    return t;
}

// Shared by the exclusion tests and ordnerAnwenden, so that they agree on when a folder replaces a
// path. An empty dir counts as not given.
bool ordnerGewaehlt(const cli::Folder& f) {
    return !f.dir.empty() || f.user;
}

void befehlLesen(const std::vector<std::string>& args, Aufruf& a) {
    // args[0] is the command itself. parseAufruf has already ruled out an empty list, for which
    // begin() + 1 would be invalid.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (a.befehl == Befehl::Import) {
        a.anfrage = cli::parse(importTabelle(a), rest,
                               [&a](const std::string& d) { a.import.dateien.push_back(d); });
        // Help and version requests leave before the checks below; otherwise "import --help" would
        // fail for want of an input file.
        if (a.anfrage != cli::Request::Run) {
            return;
        }
        if (a.import.dateien.empty()) {
            throw cli::UsageError(
                "import braucht mindestens eine Eingabedatei (CometEls.txt, MPCORB.DAT)");
        }
        // ordnerAnwenden overwrites ausgabe with the folder's path, so a given --out would be lost
        // without a word if both were let through.
        if (a.ausgabeGenannt && ordnerGewaehlt(a.ordner)) {
            throw cli::UsageError("--out und --dir oder --user-dir schließen sich aus");
        }
        if (a.import.ausgabe == "-" && a.import.anhaengen) {
            throw cli::UsageError("--append braucht eine Ausgabedatei, nicht die Standardausgabe");
        }
    } else {
        a.anfrage = cli::parse(listeTabelle(a), rest, [&a](const std::string& d) {
            if (a.liste.datei) {
                throw cli::UsageError("list liest eine Datei, nicht mehrere: " + d);
            }
            a.liste.datei = d;
        });
        // Import returns early for help and version; here the test for Run does that work, so a
        // help request is not refused over its other arguments.
        if (a.anfrage == cli::Request::Run && a.liste.datei && ordnerGewaehlt(a.ordner)) {
            throw cli::UsageError("eine DATEI und --dir oder --user-dir schließen sich aus");
        }
    }
}

} // namespace

Aufruf parseAufruf(const std::vector<std::string>& args) {
    Aufruf a;
    const std::string befehl = args.empty() ? "" : args[0];
    if (befehl.rfind("-", 0) == 0) {
        // Before a command only the program's --help and --version.
        a.anfrage = cli::parse({}, args);
        // If the parse ends in Run, the argument falls through to the checks below and still ends
        // in an error, since no command starts with a dash: "--" is reported as a missing command.
        if (a.anfrage != cli::Request::Run) {
            return a;
        }
    }
    if (befehl.empty() || befehl == "--") {
        throw cli::UsageError("Befehl fehlt: import oder list");
    }
    if (befehl == "import") {
        a.befehl = Befehl::Import;
    } else if (befehl == "list") {
        a.befehl = Befehl::Liste;
    } else {
        throw cli::UsageError("unbekannter Befehl: " + befehl + " (import oder list)");
    }
    // Errors in the command's own arguments are thrown again with "vantiro-elements import" or
    // "vantiro-elements list" as second argument; those raised above, before a command is known,
    // go out without it.
    try {
        befehlLesen(args, a);
    } catch (const cli::UsageError& e) {
        throw cli::UsageError(e.what(), "vantiro-elements " + befehl);
    }
    return a;
}

std::string hilfeText(Befehl befehl) {
    // Stays at its defaults: the tables need an Aufruf to bind their handlers to, and here only
    // their texts are wanted.
    Aufruf a;
    switch (befehl) {
    case Befehl::Import:
        return cli::helpText(
            {"vantiro-elements import DATEI... [--out DATEI | --dir DIR | --user-dir]\n"
             "                        [--append] [--match TEXT]... [--limit N]\n"
             "                        [--format comets|mpcorb|auto]",
             "Liest Bahnelemente des Minor Planet Center - Kometen aus CometEls.txt, "
             "Kleinplaneten aus MPCORB.DAT, eine Zeile je Körper (\"-\" liest die "
             "Standardeingabe) - und schreibt sie als Datensätze von \"Bahnelem.dat\".",
             "Das Programm liest höchstens 1000 Datensätze; mehr ist ein Fehler, und es wird "
             "nichts geschrieben. Fehlerhafte Zeilen werden mit ihrer Nummer gemeldet und "
             "übersprungen. Die Zeiten des MPC (TT) werden mit einem Modell für Delta T "
             "(Espenak und Meeus) in Weltzeit umgerechnet, wie das Programm sie liest. Kometen "
             "behalten ihr Helligkeitsgesetz m = H + 5 log d + 2.5 G log r; Kleinplaneten "
             "bekommen n = 2 (m = H + 5 log d + 5 log r, ohne Phasenwinkel).\n"
             "Für das Panel aus dem Menü: \"vantiro-elements import CometEls.txt --user-dir\".\n"
             "Exit-Status: 0 alles übernommen, 1 Zeilen übersprungen, 2 Aufruf- oder "
             "Dateifehler (dann bleibt die Ausgabedatei, wie sie war)."},
            importTabelle(a));
    case Befehl::Liste:
        return cli::helpText(
            {"vantiro-elements list [DATEI | --dir DIR | --user-dir] [--json]",
             "Zeigt die Datensätze einer Bahnelementdatei (sonst Bahnelem.dat im "
             "Arbeitsverzeichnis oder im Ordner von --dir oder --user-dir), einen je Zeile oder "
             "als JSON-Objekt: Nummer, Name, Form (Perihelzeit oder mittlere Anomalie), Epoche "
             "(Weltzeit), q oder a, e, i, Knoten, Perihelargument, Äquinoktium, H, n, und ob "
             "das Programm eine Position berechnet.",
             "Exit-Status: 0 alle berechenbar, 1 Datensätze ohne Bahn oder was das Programm "
             "nicht liest, 2 Aufruf- oder Dateifehler."},
            listeTabelle(a));
    // parseAufruf leaves Keiner when --help stands before a command; the program's own text below
    // then goes out with an empty option table.
    case Befehl::Keiner:
        break;
    }
    return cli::helpText(
        {"vantiro-elements import DATEI... [OPTIONEN]   Bahnelem.dat erzeugen\n"
         "vantiro-elements list [DATEI] [OPTIONEN]      Bahnelem.dat anzeigen\n"
         "vantiro-elements BEFEHL --help                Hilfe zu einem Befehl",
         "Kometen: CometEls.txt, Kleinplaneten: MPCORB.DAT, beide vom Minor Planet Center.",
         "Eine Option mit Wert lässt sich als \"--out DATEI\" oder \"--out=DATEI\" schreiben."},
        {});
}

void ordnerAnwenden(Aufruf& a) {
    if (!ordnerGewaehlt(a.ordner)) {
        return;
    }
    // parseAufruf has already refused a file given together with a folder, so no path the user
    // named is overwritten here. For list this also fills the optional, which is empty without a
    // DATEI.
    const std::string pfad =
        dateienOrdner(a.ordner.dir, a.ordner.user) + "/" + kBahnelementDateiName;
    if (a.befehl == Befehl::Import) {
        a.import.ausgabe = pfad;
    } else {
        a.liste.datei = pfad;
    }
}

} // namespace vantiro::elements
