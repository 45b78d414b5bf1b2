#pragma once
// The ASCOM Alpaca door's device: Telescope number 0 and the management API, as plain requests
// and replies, below Qt. The HTTP server (src/qt) hands each request here and sends the reply
// it is given; it knows nothing of Alpaca's members. Everything runs on the program thread.
// Reads come from the hub's Lage (the panel's last tick) at no telescope cost; slews, syncs,
// aborts and motions are the hub's wishes, so its rules hold for Alpaca clients too.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace vantiro {

class Drehkreuz;

// One HTTP request as the server received it (bounded there).
struct AlpacaAnfrage {
    std::string methode;     // "GET" or "PUT" (others are refused by the server)
    std::string pfad;        // the path without its query: "/api/v1/telescope/0/rightascension"
    std::string query;       // the raw query string without "?" (percent-encoded)
    std::string body;        // the raw body (a PUT's application/x-www-form-urlencoded form)
    std::string contentType; // the request's Content-Type, as sent
    std::string peer;        // HOST:PORT of the client, for the log
};

// The reply to send: status, content type and body (UTF-8).
struct AlpacaAntwort {
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;
};

struct AlpacaEinstellung {
    std::string uniqueId; // stays the same across starts (kept in the data folder)
    std::string ort;      // "Location" of the management description
    int port = 0;         // the HTTP port (for discovery and the setup page)
    bool nacht = false;   // the night look: the setup page in its colours
};

class AlpacaGeraet {
public:
    using Antworten = std::function<void(AlpacaAntwort)>;

    AlpacaGeraet(Drehkreuz& kreuz, AlpacaEinstellung einstellung);
    ~AlpacaGeraet();
    AlpacaGeraet(const AlpacaGeraet&) = delete;
    AlpacaGeraet& operator=(const AlpacaGeraet&) = delete;

    // Answers the request through `antworten`, at once for reads and errors, or once the
    // telescope has answered for what needs an exchange (a slew's refusal is its reply).
    // `antworten` is called exactly once.
    void bearbeiten(const AlpacaAnfrage& anfrage, Antworten antworten);

    // Looks at the clients' clocks (every so often): forgets clients long gone.
    void pruefen();

    // A client silent this long is forgotten (its Connected ends, its motions are halted).
    static constexpr std::chrono::minutes kVergessenNach{5};
    // The most ClientIDs kept at once; a new one beyond them makes the longest silent forgotten.
    static constexpr std::size_t kHoechstKunden = 64;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The setup page (German HTML, every text escaped): the link, the telescope's last position and
// mode, the programs connected through every door.
std::string alpacaSetupSeite(const Drehkreuz& kreuz, const AlpacaEinstellung& einstellung);

} // namespace vantiro
