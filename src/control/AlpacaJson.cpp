/*
 * Builds the JSON of the Alpaca replies out of plain strings. Numbers, booleans and texts are
 * encoded first; the list and object builders then join these finished pieces without looking into
 * them, and the reply body is one such object.
 */
#include "control/AlpacaJson.h"

#include "text/Json.h"

#include <charconv>
#include <cmath>

namespace vantiro::alpaca {

std::string jsonZahl(double x) {
    if (!std::isfinite(x)) {
        return "null";
    }
    char buf[32];
    // Adding 0.0 turns -0.0 into 0. to_chars writes no terminating zero, so the text ends at
    // r.ptr; the shortest form of a double needs at most 24 characters.
    const auto r = std::to_chars(buf, buf + sizeof buf, x + 0.0);
    return std::string(buf, r.ptr);
}

std::string jsonWahr(bool b) {
    return b ? "true" : "false";
}

std::string jsonText(std::string_view utf8) {
    return text::jsonText(std::string(utf8));
}

std::string jsonListe(const std::vector<std::string>& elemente) {
    std::string out = "[";
    for (std::size_t i = 0; i < elemente.size(); ++i) {
        out += i == 0 ? "" : ",";
        out += elemente[i];
    }
    return out + "]";
}

std::string jsonObjekt(const std::vector<std::pair<std::string_view, std::string>>& felder) {
    std::string out = "{";
    for (std::size_t i = 0; i < felder.size(); ++i) {
        out += i == 0 ? "" : ",";
        out += jsonText(felder[i].first);
        out += ':';
        // The value goes in raw: a text must have passed jsonText already.
        out += felder[i].second;
    }
    return out + "}";
}

std::string antwortText(const Ergebnis& e, std::uint32_t clientTransaktion,
                        std::uint32_t serverTransaktion) {
    std::vector<std::pair<std::string_view, std::string>> felder;
    // An error drops the Value, even when one was set.
    if (e.wert && !e.fehler) {
        felder.emplace_back("Value", *e.wert);
    }
    felder.emplace_back("ClientTransactionID", std::to_string(clientTransaktion));
    felder.emplace_back("ServerTransactionID", std::to_string(serverTransaktion));
    felder.emplace_back("ErrorNumber", std::to_string(e.fehler.nummer));
    felder.emplace_back("ErrorMessage", jsonText(e.fehler.text));
    return jsonObjekt(felder);
}

} // namespace vantiro::alpaca
