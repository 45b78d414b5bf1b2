// The setup page Alpaca clients open in a browser: what the door shows, nothing it changes.

#include "control/AlpacaGeraet.h"
#include "control/AlpacaZustand.h"
#include "control/Antworttexte.h"
#include "text/Cp1252.h"

#include <cstdio>
#include <optional>

namespace vantiro {
namespace {

// Escapes the five characters that have a meaning in HTML, for element text and quoted attributes
// alike. Each character is looked at once, so the "&" of an inserted entity is not escaped again:
// "a<b" becomes "a&lt;b". The bytes of UTF-8 letters pass unchanged through the default case.
std::string html(std::string_view utf8) {
    std::string out;
    for (char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Escapes both cells itself, so callers pass plain text; text escaped before would show its
// entities on the page.
std::string zeile(std::string_view was, std::string_view wert) {
    return "<tr><th>" + html(was) + "</th><td>" + html(wert) + "</td></tr>\n";
}

// A reply of the telescope as the panel's field shows it (CP1252 there).
std::string feld(const std::string& roh, std::string (*anzeige)(const std::string&)) {
    // An empty field gives a dash. Otherwise the display function's CP1252 text is converted, as
    // the page is declared UTF-8.
    return roh.empty() ? "–" : text::toUtf8(anzeige(roh));
}

std::string modusText(const std::string& modus) {
    // A mode that alignmentAnzeige has no text for shows the same dash as an empty one.
    const std::optional<std::string> text = modus.empty() ? std::nullopt : alignmentAnzeige(modus);
    return text ? text::toUtf8(*text) : "–";
}

} // namespace

std::string alpacaSetupSeite(const Drehkreuz& kreuz, const AlpacaEinstellung& einstellung) {
    // The page is put together from what the hub holds at this moment and sends nothing to the
    // telescope.
    const Lage& l = kreuz.lage();
    const bool verbunden = kreuz.leitungOffen();
    // The night look: the panel's steps of red on black (captions, fields).
    const char* const farben = einstellung.nacht ? "background:#000;color:#980000}td{color:#d80000"
                                                 : "background:#f4f4f4;color:#101010";
    std::string s = "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\">"
                    "<title>Vantiro – Alpaca-Teleskop</title>\n<style>body{font-family:sans-serif;";
    s += "margin:2em;";
    // `farben` continues the open body rule. The night string closes that rule itself and opens
    // one for td, so the "}" that follows closes whichever rule is open; a new colour string must
    // leave exactly one open too.
    s += farben;
    s += "}th{text-align:left;padding-right:1.5em}table{border-collapse:collapse}"
         "td,th{padding:.2em .4em}</style></head>\n<body>\n<h1>Vantiro – Alpaca-Teleskop</h1>\n";
    s += "<p>Diese Seite zeigt nur, was ist; eingestellt wird im Bedienfeld.</p>\n<table>\n";
    s += zeile("Port", std::to_string(einstellung.port));
    s += zeile("Teleskop", verbunden ? "verbunden" : "nicht verbunden");
    s += zeile("Montierung", modusText(l.modus));
    s += zeile("Rektaszension", feld(l.rekt, rektAnzeige));
    s += zeile("Deklination", feld(l.dekl, winkelAnzeige));
    s += zeile("Azimut", feld(l.azimut, winkelAnzeige));
    s += zeile("Höhe", feld(l.hoehe, winkelAnzeige));
    s += zeile("Datum", feld(l.datum, teleskopDatumAnzeige));
    s += zeile("Zeit", feld(l.zeit, uhrzeitAnzeige));
    s += "</table>\n<h2>Verbundene Programme</h2>\n";
    const std::vector<int> kunden = kreuz.kunden();
    if (kunden.empty()) {
        s += "<p>Keine.</p>\n";
    } else {
        s += "<ul>\n";
        for (int k : kunden) {
            // The names stem from the clients, so they are escaped like the table's cells.
            s += "<li>" + html(kreuz.nameVon(k)) + "</li>\n";
        }
        s += "</ul>\n";
    }
    return s + "</body></html>\n";
}

} // namespace vantiro
