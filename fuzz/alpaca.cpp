// The Alpaca door's request parameters: form and query decoding, the value forms, the
// transaction ids and the telescope's replies as numbers, then whole requests to the device on a
// hub whose telescope is not connected. What must hold for every input:
//   - re-encoding the decoded pairs and decoding again gives the same pairs;
//   - an id is non-zero only for the decimal digits of an unsigned 32-bit number, and is it;
//   - numbers are finite; a date that reads back writes the same date;
//   - right ascensions and sidereal times lie in [0, 24), angles within a turn;
//   - every request is answered exactly once, with a known status, and a JSON reply echoes the
//     id the rules give (a PUT's only when written exactly).
//
// Input: a first byte choosing the method and path, then the parameter text.

#include "FuzzSupport.h"

#include "control/AlpacaGeraet.h"
#include "control/AlpacaParameter.h"
#include "control/AlpacaUmrechnung.h"
#include "control/Drehkreuz.h"
#include "link/SerialPort.h"

#include <cmath>
#include <string>

using namespace vantiro;
using namespace vantiro::alpaca;

namespace {

// A port that is never open: the hub's line is closed.
class Zu : public SerialPort {
public:
    void open(const std::string&) override {}
    void close() override {}
    bool isOpen() const override { return false; }
    void purge() override {}
    std::size_t write(std::string_view) override { return 0; }
    std::optional<char> readByte(std::chrono::milliseconds) override { return std::nullopt; }
    std::vector<std::string> portNames() const override { return {}; }
};

std::string kodieren(std::string_view s) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

const char* const kPfade[] = {
    "/api/v1/telescope/0/connected",      "/api/v1/telescope/0/targetrightascension",
    "/api/v1/telescope/0/moveaxis",       "/api/v1/telescope/0/slewtocoordinatesasync",
    "/api/v1/telescope/0/utcdate",        "/api/v1/telescope/0/axisrates",
    "/api/v1/telescope/0/rightascension", "/api/v1/telescope/0/pulseguide",
    "/management/v1/configureddevices",   "/setup",
    "/api/v1/telescope/1/name",           "/api/v1/telescope/0/Name",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes b(data, size);
    const std::uint8_t wahl = b.byte();
    const std::string_view text = b.rest();

    const std::vector<Parameter> paare = formLesen(text);
    std::string wieder;
    for (const Parameter& p : paare) {
        wieder += (wieder.empty() ? "" : "&") + kodieren(p.name) + "=" + kodieren(p.wert);
    }
    const std::vector<Parameter> zurueck = formLesen(wieder);
    VANTIRO_FUZZ_CHECK(zurueck.size() == paare.size());
    for (std::size_t i = 0; i < paare.size(); ++i) {
        VANTIRO_FUZZ_CHECK(zurueck[i].name == paare[i].name);
        VANTIRO_FUZZ_CHECK(zurueck[i].wert == paare[i].wert);
    }

    for (const Parameter& p : paare) {
        const std::uint32_t id = kennung(p.wert);
        if (id != 0) {
            VANTIRO_FUZZ_CHECK(p.wert.size() <= 10);
            VANTIRO_FUZZ_CHECK(p.wert.find_first_not_of("0123456789") == std::string::npos);
            VANTIRO_FUZZ_CHECK(std::stoull(p.wert) == id);
        }
        if (const auto z = zahl(p.wert)) {
            VANTIRO_FUZZ_CHECK(std::isfinite(*z));
        }
        ganzeZahl(p.wert);
        wahrheitswert(p.wert);
        if (const auto t = utcLesen(p.wert)) {
            VANTIRO_FUZZ_CHECK(utcLesen(utcText(*t)) == t);
        }
        if (const auto h = stundenAus(p.wert)) {
            VANTIRO_FUZZ_CHECK(*h >= 0 && *h < 24);
        }
        if (const auto g = gradAus(p.wert)) {
            VANTIRO_FUZZ_CHECK(std::fabs(*g) <= 361);
        }
    }

    static Zu port;
    static Drehkreuz kreuz(port);
    static AlpacaGeraet geraet(kreuz, AlpacaEinstellung{"id", "Ort", 11111, false});
    AlpacaAnfrage a;
    const bool put = wahl & 1;
    a.methode = (wahl & 2) ? "POST" : put ? "PUT" : "GET";
    a.pfad = kPfade[(wahl >> 2) % std::size(kPfade)];
    (put ? a.body : a.query) = std::string(text);
    a.contentType = put ? "application/x-www-form-urlencoded" : "";
    a.peer = "127.0.0.1:1";
    int antworten = 0;
    AlpacaAntwort antwort;
    geraet.bearbeiten(a, [&](AlpacaAntwort r) {
        ++antworten;
        antwort = std::move(r);
    });
    VANTIRO_FUZZ_CHECK(antworten == 1);
    VANTIRO_FUZZ_CHECK(antwort.status == 200 || antwort.status == 400 || antwort.status == 404 ||
                       antwort.status == 405);
    if (antwort.status == 200 && antwort.contentType.starts_with("application/json")) {
        const Parameterliste liste(paare, !put);
        const std::string echo =
            "\"ClientTransactionID\":" + std::to_string(kennung(liste.wert("ClientTransactionID")));
        VANTIRO_FUZZ_CHECK(antwort.body.find(echo) != std::string::npos);
    }
    return 0;
}
