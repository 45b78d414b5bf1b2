#pragma once
// The JSON replies of the Alpaca API: every one carries the client's and the server's
// transaction ids, the ASCOM error number and its message (UTF-8), and a read's Value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro::alpaca {

// ASCOM's error numbers (sent with HTTP 200).
enum Fehlernummer : int {
    kKeinFehler = 0,
    kNichtImplementiert = 0x400,
    kUngueltigerWert = 0x401,
    kWertNichtGesetzt = 0x402,
    kNichtVerbunden = 0x407,
    kUngueltigeOperation = 0x40B,
    kAktionNichtImplementiert = 0x40C,
};

struct Fehler {
    int nummer = kKeinFehler;
    std::string text; // UTF-8
    explicit operator bool() const { return nummer != kKeinFehler; }
};

// What a member gives back: a Value (as JSON) or nothing, or an error.
struct Ergebnis {
    std::optional<std::string> wert;
    Fehler fehler;

    static Ergebnis ok() { return {}; }
    static Ergebnis mit(std::string json) { return {std::move(json), {}}; }
    static Ergebnis fehlschlag(int nummer, std::string text) {
        return {{}, {nummer, std::move(text)}};
    }
};

// Value forms.
std::string jsonZahl(double x); // shortest form that reads back the same; null when not finite
std::string jsonWahr(bool b);
std::string jsonText(std::string_view utf8);
// A JSON array of already encoded elements.
std::string jsonListe(const std::vector<std::string>& elemente);
// {"Name":json,...} from name and encoded value pairs, in order.
std::string jsonObjekt(const std::vector<std::pair<std::string_view, std::string>>& felder);

// The whole reply body: Value (when given and no error), ClientTransactionID,
// ServerTransactionID, ErrorNumber, ErrorMessage.
std::string antwortText(const Ergebnis& e, std::uint32_t clientTransaktion,
                        std::uint32_t serverTransaktion);

} // namespace vantiro::alpaca
