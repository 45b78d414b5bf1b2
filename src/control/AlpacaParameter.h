#pragma once
// The parameters of an Alpaca request: the query of a GET and the form body of a PUT, both
// application/x-www-form-urlencoded, and the value forms the members take (numbers, whole
// numbers, booleans, the transaction ids, an ISO 8601 UTC date). A GET's names match in any
// case; a PUT's must be written exactly, so that a client that misspells a required name hears
// of it (HTTP 400) instead of having it taken for missing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro::alpaca {

struct Parameter {
    std::string name;
    std::string wert;
};

// `roh` cut at "&" into name=value pairs, each percent-decoded ("+" is a blank). A pair without
// "=" has an empty value; empty pairs are left out. An escape that is not "%" and two hex digits
// stays as it is.
std::vector<Parameter> formLesen(std::string_view roh);

class Parameterliste {
public:
    // `jedeSchreibung`: names match in any case (GET); else only as written (PUT).
    Parameterliste(std::vector<Parameter> parameter, bool jedeSchreibung)
        : parameter_(std::move(parameter)), jedeSchreibung_(jedeSchreibung) {}

    // The value of the first parameter named `name` by the list's rule.
    std::optional<std::string> wert(std::string_view name) const;
    // A parameter of that name differs only by case (and so does not count in a PUT).
    bool andersGeschrieben(std::string_view name) const;

private:
    std::vector<Parameter> parameter_;
    bool jedeSchreibung_;
};

// A ClientID or ClientTransactionID: decimal digits of an unsigned 32-bit number; anything else
// (missing, empty, blanks, a sign, too large) is 0.
std::uint32_t kennung(const std::optional<std::string>& text);

// A finite decimal number ("." as the separator, an optional exponent); nullopt otherwise.
std::optional<double> zahl(std::string_view text);
// A whole decimal number in the signed 32-bit range.
std::optional<std::int32_t> ganzeZahl(std::string_view text);
// "true" or "false" in any case.
std::optional<bool> wahrheitswert(std::string_view text);

// A moment in UTC, to the second (fractions are dropped).
struct UtcZeit {
    int jahr = 2000, monat = 1, tag = 1, stunde = 0, minute = 0, sekunde = 0;
    bool operator==(const UtcZeit&) const = default;
};
// "YYYY-MM-DDTHH:MM:SS", optionally a fraction of a second and "Z" (ASCOM's form); a real
// calendar date and time, years 1900 to 2099.
std::optional<UtcZeit> utcLesen(std::string_view text);
// ASCOM's form: "YYYY-MM-DDTHH:MM:SS.0000000Z".
std::string utcText(const UtcZeit& z);

} // namespace vantiro::alpaca
