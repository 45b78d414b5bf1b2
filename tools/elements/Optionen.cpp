#include "tools/elements/Optionen.h"

#include <stdexcept>

namespace vantiro::elements {

namespace {

[[noreturn]] void fehler(const std::string& text) {
    throw std::invalid_argument(text);
}

std::uint64_t anzahlLesen(const std::string& text) {
    const std::string hinweis = "ungültige Anzahl für --limit: " + text + " (ganze Zahl ab 1)";
    if (text.empty() || text.size() > 9) {
        fehler(hinweis);
    }
    std::uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            fehler(hinweis);
        }
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (n == 0) {
        fehler(hinweis);
    }
    return n;
}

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
    fehler("unbekanntes Format: " + text + " (comets, mpcorb oder auto)");
}

void importLesen(const std::vector<std::string>& args, std::size_t i, Aufruf& a) {
    ImportOptionen& o = a.import;
    bool hatAusgabe = false, hatGrenze = false, hatFormat = false, nurDateien = false;
    for (; i < args.size(); ++i) {
        const std::string& s = args[i];
        auto wert = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                fehler("Option " + s + " braucht einen Wert");
            }
            return args[++i];
        };
        auto einmal = [&](bool& schon) {
            if (schon) {
                fehler("Option " + s + " doppelt angegeben");
            }
            schon = true;
        };
        if (nurDateien || s == "-" || s.rfind("-", 0) != 0) {
            o.dateien.push_back(s);
        } else if (s == "--") {
            nurDateien = true;
        } else if (s == "--help" || s == "-h") {
            a.hilfe = true;
        } else if (s == "--out") {
            einmal(hatAusgabe);
            o.ausgabe = wert();
            if (o.ausgabe.empty()) {
                fehler("--out braucht einen Dateinamen");
            }
        } else if (s == "--append") {
            o.anhaengen = true;
        } else if (s == "--match") {
            const std::string& m = wert();
            if (m.empty()) {
                fehler("--match braucht einen nicht leeren Text");
            }
            o.muster.push_back(m);
        } else if (s == "--limit") {
            einmal(hatGrenze);
            o.grenze = anzahlLesen(wert());
        } else if (s == "--format") {
            einmal(hatFormat);
            o.format = formatLesen(wert());
        } else {
            fehler("unbekannte Option für import: " + s);
        }
    }
    if (!a.hilfe && o.dateien.empty()) {
        fehler("import braucht mindestens eine Eingabedatei (CometEls.txt, MPCORB.DAT)");
    }
}

void listeLesen(const std::vector<std::string>& args, std::size_t i, Aufruf& a) {
    ListeOptionen& o = a.liste;
    for (; i < args.size(); ++i) {
        const std::string& s = args[i];
        if (s == "--help" || s == "-h") {
            a.hilfe = true;
        } else if (s == "--json") {
            o.json = true;
        } else if (s.rfind("-", 0) == 0) {
            fehler("unbekannte Option für list: " + s);
        } else if (o.datei) {
            fehler("list liest eine Datei, nicht mehrere: " + s);
        } else {
            o.datei = s;
        }
    }
}

} // namespace

Aufruf parseAufruf(const std::vector<std::string>& args) {
    Aufruf a;
    if (args.empty()) {
        fehler("Befehl fehlt: import oder list (--help zeigt die Hilfe)");
    }
    const std::string& befehl = args[0];
    if (befehl == "--help" || befehl == "-h") {
        a.hilfe = true;
    } else if (befehl == "import") {
        a.befehl = Befehl::Import;
        importLesen(args, 1, a);
    } else if (befehl == "list") {
        a.befehl = Befehl::Liste;
        listeLesen(args, 1, a);
    } else {
        fehler("unbekannter Befehl: " + befehl + " (import oder list)");
    }
    return a;
}

const char* hilfeText(Befehl befehl) {
    switch (befehl) {
    case Befehl::Import:
        return "Aufruf: vantiro-elements import DATEI... [--out DATEI] [--append]\n"
               "                        [--match TEXT]... [--limit N]\n"
               "                        [--format comets|mpcorb|auto]\n"
               "Liest Bahnelemente des Minor Planet Center - Kometen aus CometEls.txt,\n"
               "Kleinplaneten aus MPCORB.DAT, eine Zeile je Körper (\"-\" liest die\n"
               "Standardeingabe) - und schreibt sie als Datensätze von \"Bahnelem.dat\".\n"
               "  --out DATEI    Ausgabedatei (sonst Bahnelem.dat im Arbeitsverzeichnis); sie\n"
               "                 wird erst ersetzt, wenn die neue Datei vollständig ist\n"
               "  --append       an die Datensätze der Ausgabedatei anhängen\n"
               "  --match TEXT   nur Körper, deren Bezeichnung oder Name TEXT enthält (ohne\n"
               "                 Rücksicht auf Groß- und Kleinschreibung; mehrfach möglich)\n"
               "  --limit N      höchstens N Körper übernehmen; danach wird nicht weitergelesen\n"
               "  --format F     comets, mpcorb oder auto (Standard: Zeile für Zeile erkennen)\n"
               "Das Programm liest höchstens 1000 Datensätze; mehr ist ein Fehler, und es wird\n"
               "nichts geschrieben. Fehlerhafte Zeilen werden mit ihrer Nummer gemeldet und\n"
               "übersprungen. Die Zeiten des MPC (TT) werden mit einem Modell für Delta T\n"
               "(Espenak und Meeus) in Weltzeit umgerechnet, wie das Programm sie liest.\n"
               "Kometen behalten ihr Helligkeitsgesetz m = H + 5 log d + 2.5 G log r;\n"
               "Kleinplaneten bekommen n = 2 (m = H + 5 log d + 5 log r, ohne Phasenwinkel).\n"
               "Exit-Status: 0 alles übernommen, 1 Zeilen übersprungen, 2 Aufruf- oder\n"
               "Dateifehler (dann bleibt die Ausgabedatei, wie sie war).\n";
    case Befehl::Liste:
        return "Aufruf: vantiro-elements list [DATEI] [--json]\n"
               "Zeigt die Datensätze einer Bahnelementdatei (sonst Bahnelem.dat im\n"
               "Arbeitsverzeichnis), einen je Zeile oder als JSON-Objekt: Nummer, Name, Form\n"
               "(Perihelzeit oder mittlere Anomalie), Epoche (Weltzeit), q oder a, e, i, Knoten,\n"
               "Perihelargument, Äquinoktium, H, n, und ob das Programm eine Position berechnet.\n"
               "Exit-Status: 0 alle berechenbar, 1 Datensätze ohne Bahn oder was das Programm\n"
               "nicht liest, 2 Aufruf- oder Dateifehler.\n";
    case Befehl::Keiner:
        break;
    }
    return "Aufruf: vantiro-elements import DATEI... [Optionen]   Bahnelem.dat erzeugen\n"
           "        vantiro-elements list [DATEI] [--json]       Bahnelem.dat anzeigen\n"
           "        vantiro-elements BEFEHL --help               Hilfe zu einem Befehl\n"
           "Kometen: CometEls.txt, Kleinplaneten: MPCORB.DAT, beide vom Minor Planet Center.\n";
}

} // namespace vantiro::elements
