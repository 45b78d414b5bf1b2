// The shared link's relay and its command cutting, fed by three clients that send arbitrary
// bytes, come and go and fall silent, against a telescope in virtual time that answers every
// command by its shape with a reply of its own. What must hold for every input:
//   - splitting a client's bytes differently never changes what is cut (nor whether it is
//     refused, nor why);
//   - only whole commands of the table reach the telescope, never ":U#", and besides them only
//     the halts;
//   - each reply reaches only the client whose command it answers, whole and in order;
//   - before a client's goto or sync only that client's own earlier target commands go again;
//   - nothing is handed on for a client that has gone;
//   - when a client goes (or is cut off), the halts of the motions it set going and did not stop
//     go out at once, before anything else; a silent client's go out once, and it stays.
//
// Input: operations of one byte each (its low three bits the kind, the next two the client),
// some followed by a length byte and that many bytes for the client.

#include "FuzzSupport.h"

#include "app/VANTIRODEF.h"
#include "control/Drehkreuz.h"
#include "control/Weitergabe.h"
#include "control/Zielbuch.h"
#include "link/Antwortformen.h"
#include "link/Befehlszerlegung.h"
#include "link/SerialPort.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace vantiro;
using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

// A telescope in virtual time: every command gets its reply at once, by its shape, carrying the
// command's number so that a reply handed to the wrong client shows.
class Teleskop : public SerialPort {
public:
    void open(const std::string&) override { offen_ = true; }
    void close() override { offen_ = false; }
    bool isOpen() const override { return offen_; }
    void purge() override { eingang_.clear(); }
    std::size_t write(std::string_view bytes) override {
        befehle.emplace_back(bytes);
        const std::string n = std::to_string(befehle.size());
        std::string antwort;
        if (const auto form = antwortformVon(bytes)) {
            switch (*form) {
            case Antwortform::Keine:
                break;
            case Antwortform::Zeichen:
                antwort = std::string(1, char('a' + befehle.size() % 26));
                break;
            case Antwortform::Text:
                antwort = "T" + n + "#";
                break;
            case Antwortform::Goto:
                antwort = "1Z" + n + "#";
                break;
            case Antwortform::Datum:
                antwort = "1A" + n + "#B" + n + "#";
                break;
            case Antwortform::Genauigkeit:
                antwort = "HIGH PRECISION";
                break;
            }
        }
        antworten.push_back(antwort);
        eingang_ += antwort;
        return bytes.size();
    }
    std::optional<char> readByte(milliseconds timeout) override {
        if (eingang_.empty()) {
            jetzt_ += timeout;
            return std::nullopt;
        }
        jetzt_ += 1ms;
        const char c = eingang_.front();
        eingang_.erase(0, 1);
        return c;
    }
    std::vector<std::string> portNames() const override { return {"COM1"}; }
    std::chrono::steady_clock::time_point now() const override {
        return std::chrono::steady_clock::time_point{} + jetzt_;
    }
    void warten(milliseconds d) { jetzt_ += d; }

    std::vector<std::string> befehle;
    std::vector<std::string> antworten; // to each command, as sent
private:
    std::string eingang_;
    milliseconds jetzt_{0};
    bool offen_ = false;
};

// The halts of what the commands set going and did not stop, as the relay must send them.
struct Bewegungen {
    std::set<std::string> offen;
    void nach(const std::string& befehl) {
        static const std::map<std::string, std::string> kStart = {
            {":Mn#", ":Qn#"}, {":Ms#", ":Qs#"}, {":Me#", ":Qe#"},
            {":Mw#", ":Qw#"}, {":F+#", ":FQ#"}, {":F-#", ":FQ#"}};
        if (const auto s = kStart.find(befehl); s != kStart.end()) {
            offen.insert(s->second);
        } else if (befehl == ":Q#") {
            std::erase_if(offen, [](const std::string& h) { return h != ":FQ#"; });
        } else {
            offen.erase(befehl);
        }
    }
};

bool istHalt(const std::string& b) {
    return b == ":Qn#" || b == ":Qs#" || b == ":Qe#" || b == ":Qw#" || b == ":FQ#";
}

constexpr int kKunden = 3;

struct Lauf {
    Teleskop port;
    Drehkreuz kreuz{port};
    Weitergabe relay{kreuz, [this](int kunde, std::string_view teil) { geliefert(kunde, teil); }};
    std::array<bool, kKunden> da{};
    std::array<int, kKunden> nummer{};                // the hub's number of the client in each slot
    std::array<std::set<std::string>, kKunden> ziele; // its target commands that went out
    std::array<std::string, kKunden> erhalten;        // what each client was handed
    std::array<std::string, kKunden> erwartet;        // the replies to its commands, in order
    std::array<Bewegungen, kKunden> bewegungen;       // of the commands the telescope got from it
    std::array<Befehlszerleger, kKunden> einzeln;     // its bytes cut one at a time
    std::array<std::vector<Kundenbefehl>, kKunden> einzelnBefehle;
    // Its last bytes, or its latest motion's start if later.
    std::array<std::chrono::steady_clock::time_point, kKunden> zuletzt{};
    std::size_t gesehen = 0; // the telescope's commands checked so far

    Lauf() {
        port.open("COM1");
        V().TeleskopVerbunden = true;
    }
    ~Lauf() { V().TeleskopVerbunden = false; }

    // The slot of the hub's client `kunde`; -1 for none that is there.
    int slot(int kunde) const {
        for (int k = 0; k < kKunden; ++k) {
            if (da[k] && nummer[k] == kunde) {
                return k;
            }
        }
        return -1;
    }

    void geliefert(int kunde, std::string_view teil) {
        const int k = slot(kunde);
        VANTIRO_FUZZ_CHECK(k >= 0);
        erhalten[k] += teil;
    }

    // The telescope's new commands since the last look.
    std::vector<std::string> neu() {
        std::vector<std::string> out(port.befehle.begin() + long(gesehen), port.befehle.end());
        gesehen = port.befehle.size();
        return out;
    }

    void kommen(int k) {
        if (da[k]) {
            return;
        }
        nummer[k] = relay.kundeNeu();
        da[k] = true;
        ziele[k].clear();
        zuletzt[k] = port.now();
        erhalten[k].clear();
        erwartet[k].clear();
        bewegungen[k] = {};
        einzeln[k] = {};
        einzelnBefehle[k].clear();
    }

    // The client goes: its halts, and nothing else, go out at once.
    void gehen(int k) {
        if (!da[k]) {
            return;
        }
        VANTIRO_FUZZ_CHECK(neu().empty());
        relay.kundeWeg(nummer[k]);
        da[k] = false;
        const std::vector<std::string> halte = neu();
        VANTIRO_FUZZ_CHECK(std::set<std::string>(halte.begin(), halte.end()) ==
                           bewegungen[k].offen);
        VANTIRO_FUZZ_CHECK(halte.size() == bewegungen[k].offen.size());
        bewegungen[k] = {};
    }

    void senden(int k, std::string_view bytes) {
        if (!da[k]) {
            return;
        }
        // The same bytes one at a time: the same commands, the same verdict.
        bool einzelnGut = true;
        for (char c : bytes) {
            einzelnGut = einzeln[k].aufnehmen(std::string_view(&c, 1), einzelnBefehle[k]);
        }
        std::string grund;
        zuletzt[k] = port.now();
        const bool gut = relay.empfangen(nummer[k], bytes, grund);
        if (!einzelnGut) {
            VANTIRO_FUZZ_CHECK(!gut);
            VANTIRO_FUZZ_CHECK(grund == einzeln[k].grund() ||
                               grund.starts_with("sendet schneller"));
        }
        if (!gut) {
            gehen(k); // cut off, as the share server does
        }
    }

    // One exchange, checked: whose it was, what reached the telescope, who got the reply.
    bool ausfuehren() {
        VANTIRO_FUZZ_CHECK(neu().empty());
        const auto kunde = kreuz.ausfuehren();
        const std::vector<std::string> befehle = neu();
        if (!kunde) {
            VANTIRO_FUZZ_CHECK(befehle.empty());
            return false;
        }
        VANTIRO_FUZZ_CHECK(!befehle.empty());
        const std::string& b = befehle.back();
        VANTIRO_FUZZ_CHECK(antwortformVon(b).has_value());
        VANTIRO_FUZZ_CHECK(b != ":U#");
        const int k = slot(*kunde);
        VANTIRO_FUZZ_CHECK(k >= 0);
        // What went before it: the client's own target again, and only before its goto or sync.
        if (befehle.size() > 1) {
            VANTIRO_FUZZ_CHECK(b == ":MS#" || b == ":CM#");
            for (std::size_t i = 0; i + 1 < befehle.size(); ++i) {
                VANTIRO_FUZZ_CHECK(ziele[k].contains(befehle[i]));
            }
        }
        if (istZielbefehl(b)) {
            ziele[k].insert(b);
        }
        // It is the client's next command as it cut them one at a time.
        auto& eigene = einzelnBefehle[k];
        while (!eigene.empty() && (!eigene.front().bekannt || eigene.front().text == ":U#")) {
            eigene.erase(eigene.begin());
        }
        VANTIRO_FUZZ_CHECK(!eigene.empty() && eigene.front().text == b);
        eigene.erase(eigene.begin());
        erwartet[k] += port.antworten.back();
        VANTIRO_FUZZ_CHECK(erhalten[k] == erwartet[k]);
        const std::size_t vorher = bewegungen[k].offen.size();
        bewegungen[k].nach(b);
        if (bewegungen[k].offen.size() > vorher) {
            zuletzt[k] = port.now(); // silence counts from the motion's start
        }
        return true;
    }

    // Time passes: a silent client's motions are halted once; an idle one is cut off.
    void warten(milliseconds d) {
        port.warten(d);
        VANTIRO_FUZZ_CHECK(neu().empty());
        kreuz.pruefen();
        const auto trennen = relay.pruefen();
        for (const std::string& h : neu()) {
            VANTIRO_FUZZ_CHECK(istHalt(h));
        }
        for (int k = 0; k < kKunden; ++k) {
            if (da[k] && port.now() - zuletzt[k] >= Drehkreuz::kStilleBisHalt) {
                bewegungen[k] = {}; // silent that long: halted
            }
        }
        for (const auto& [kunde, grund] : trennen) {
            VANTIRO_FUZZ_CHECK(!grund.empty());
            if (const int k = slot(kunde); k >= 0) {
                gehen(k);
            }
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes b(data, size);
    Lauf lauf;
    for (int k = 0; k < kKunden; ++k) {
        lauf.kommen(k);
    }
    int schritte = 0;
    while (!b.empty() && ++schritte < 400) {
        const std::uint8_t op = b.byte();
        const int k = (op >> 3) % kKunden;
        switch (op & 7) {
        case 0:
        case 1:
        case 2: {
            const std::size_t n = b.byte() % 48;
            lauf.senden(k, b.take(n));
            break;
        }
        case 3:
            lauf.ausfuehren();
            break;
        case 4:
            lauf.gehen(k);
            break;
        case 5:
            lauf.kommen(k);
            break;
        case 6:
            lauf.warten(milliseconds(((op >> 5) & 7) * 1000));
            break;
        case 7:
            while (lauf.ausfuehren()) {
            }
            break;
        }
    }
    while (lauf.ausfuehren()) {
    }
    for (int k = 0; k < kKunden; ++k) {
        lauf.gehen(k);
    }
    return 0;
}
