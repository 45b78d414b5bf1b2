// The panel's reply handling: the telescope tick's status poll, and with a catalogue selection
// pending the object information after it, fed arbitrary replies. Every command the panel writes
// is answered by the next piece of the input, its bytes coming a set time apart. What the panel
// read for each command (up to "#", its deadlines, or what was there) must be what the fields
// show, cut at their fixed character positions; no read outlasts the reply deadline, the commands
// are the poll's and the selection's, and no handler ends with an error.
//
// Input: a byte choosing the request (none, Messier, star, CNGC), a byte for the time between
// two reply bytes (20 ms steps), then the replies in turn, each a length byte and its bytes.

#include "FuzzSupport.h"

#include "app/VANTIRODEF.h"
#include "control/Programm.h"
#include "link/SerialPort.h"
#include "panel/MainUnit.h"
#include "toolkit/Headless.h"
#include "toolkit/Platform.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace vantiro;
using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

// The longest an ordinary reply may take from its command on.
constexpr milliseconds kFrist = 3000ms;

// A telescope in virtual time: each write makes the next reply of the input arrive, one byte
// every `abstand`. Records every write, what the reads after it took and how long they waited.
class Antwortgeber : public SerialPort {
public:
    void beginnen(std::string_view antworten, milliseconds abstand) {
        antworten_ = antworten;
        abstand_ = abstand;
        eingang_.clear();
        befehle.clear();
        gelesen.clear();
        dauer.clear();
        jetzt_ = {};
    }

    void open(const std::string&) override { offen_ = true; }
    void close() override { offen_ = false; }
    bool isOpen() const override { return offen_; }
    void purge() override { eingang_.clear(); }
    std::size_t write(std::string_view bytes) override {
        befehle.emplace_back(bytes);
        gelesen.emplace_back();
        dauer.emplace_back(0);
        eingang_ += naechsteAntwort();
        return bytes.size();
    }
    std::optional<char> readByte(milliseconds timeout) override {
        if (eingang_.empty() || abstand_ > timeout) {
            warten(timeout);
            return std::nullopt;
        }
        warten(abstand_);
        const char c = eingang_.front();
        eingang_.erase(0, 1);
        if (!gelesen.empty()) {
            gelesen.back() += c;
        }
        return c;
    }
    std::vector<std::string> portNames() const override { return {"COM1"}; }
    std::chrono::steady_clock::time_point now() const override {
        return std::chrono::steady_clock::time_point{} + jetzt_;
    }

    std::vector<std::string> befehle;
    std::vector<std::string> gelesen; // what the reads after each write took
    std::vector<milliseconds> dauer;  // how long the reads after each write waited

private:
    void warten(milliseconds t) {
        jetzt_ += t;
        if (!dauer.empty()) {
            dauer.back() += t;
        }
    }
    std::string naechsteAntwort() {
        if (antworten_.empty()) {
            return {};
        }
        const std::size_t laenge =
            std::min<std::size_t>(static_cast<std::uint8_t>(antworten_[0]), antworten_.size() - 1);
        const std::string antwort(antworten_.substr(1, laenge));
        antworten_.remove_prefix(1 + laenge);
        return antwort;
    }

    std::string_view antworten_;
    milliseconds abstand_{0};
    std::string eingang_;
    milliseconds jetzt_{0};
    bool offen_ = false;
};

// The program once, headless, its link open as a connect leaves it.
struct Umgebung {
    tk::HeadlessPlatform platform;
    Antwortgeber port;
    std::unique_ptr<Programm> programm;
    TLX200Form* p = nullptr;

    Umgebung() {
        tk::setPlatform(&platform);
        programm = std::make_unique<Programm>(port, fuzz::scratchDir());
        p = &programm->panel();
        port.open("COM1");
        p->TeleskopTimer.setEnabled(true);
    }
};

// Characters `von` to `bis` of `s`, counted from 1; what lies past the end is left out.
std::string teil(const std::string& s, std::size_t von, std::size_t bis) {
    std::string out;
    for (std::size_t i = von; i <= bis && i <= s.size(); ++i) {
        out += s[i - 1];
    }
    return out;
}

bool enthaelt(const std::string& s, const char* text) {
    return s.find(text) != std::string::npos;
}

const std::string kGrad = "\xB0 "; // the degree sign in CP1252

std::string winkel(const std::string& a) {
    return teil(a, 1, 3) + kGrad + teil(a, 5, 6) + "' " + teil(a, 8, 9) + "\"";
}

std::string rekt(const std::string& a) {
    return teil(a, 1, 2) + "h " + teil(a, 4, 5) + "' " + teil(a, 7, 8) + "\"";
}

std::string datum(const std::string& a) {
    const std::string jahr = teil(a, 7, 8);
    return teil(a, 4, 5) + "." + teil(a, 1, 2) + "." + (jahr < "90" ? "20" : "19") + jahr;
}

struct Auswahl {
    Auftrag auftrag;
    const char* befehl;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Umgebung& u = *new Umgebung; // never destroyed: the process ends with it
    TLX200Form& p = *u.p;
    VantiroDef& v = V();

    fuzz::Bytes b(data, size);
    static const Auswahl kAuswahl[] = {{Auftrag::MessierWaehlen, "#:LM 031#"},
                                       {Auftrag::SternWaehlen, "#:LS 007#"},
                                       {Auftrag::CngcWaehlen, "#:LC 0042#"}};
    const int art = b.byte() % 4;
    const milliseconds abstand = (b.byte() % 64) * 20ms;
    u.port.beginnen(b.rest(), abstand);
    u.platform.boxes.clear();
    v.TeleskopVerbunden = true;
    v.TeleskopAuftraege = Auftraege{};
    v.MessierNummer = 31;
    v.SternNummer = 7;
    v.CngcNummer = 42;
    const Auswahl* auswahl = art > 0 ? &kAuswahl[art - 1] : nullptr;
    if (auswahl != nullptr) {
        v.TeleskopAuftraege.setzen(auswahl->auftrag);
    }

    p.TeleskopTimer.fire();

    VANTIRO_FUZZ_CHECK(u.platform.boxes.empty());
    std::vector<std::string> erwartet = {"#:GT#", "#:GR#", "#:GD#", "#:GZ#",
                                         "#:GA#", "#:GC#", "#:GL#", "#:GS#"};
    if (auswahl != nullptr) {
        erwartet.insert(erwartet.end(), {auswahl->befehl, "#:LI#", "#:Gr#", "#:Gd#"});
        VANTIRO_FUZZ_CHECK(!v.TeleskopAuftraege.enthaelt(auswahl->auftrag));
    }
    const auto& befehle = u.port.befehle;
    VANTIRO_FUZZ_CHECK(befehle == erwartet);
    for (const milliseconds d : u.port.dauer) {
        VANTIRO_FUZZ_CHECK(d <= kFrist);
    }

    const auto& g = u.port.gelesen;
    VANTIRO_FUZZ_CHECK(p.TrackingLabel.text() == teil(g[0], 1, 4) + " Hz");
    VANTIRO_FUZZ_CHECK(p.RektLabel.text() == rekt(g[1]));
    VANTIRO_FUZZ_CHECK(p.DeklLabel.text() == winkel(g[2]));
    VANTIRO_FUZZ_CHECK(p.AzimutLabel.text() == winkel(g[3]));
    VANTIRO_FUZZ_CHECK(p.HoeheLabel.text() == winkel(g[4]));
    VANTIRO_FUZZ_CHECK(p.DatumLabel.text() == datum(g[5]));
    VANTIRO_FUZZ_CHECK(p.ZeitLabel.text() == teil(g[6], 1, 8));
    VANTIRO_FUZZ_CHECK(p.SternzeitLabel.text() == teil(g[7], 1, 8));
    if (auswahl == nullptr) {
        return 0;
    }

    // The selection reads nothing: what came for it is the start of the object information.
    VANTIRO_FUZZ_CHECK(g[8].empty());
    const std::string& info = g[9];
    std::string name = teil(info, 1, 9), rating = teil(info, 10, 12), typ = teil(info, 13, 16),
                hell = teil(info, 20, 24), groesse = teil(info, 27, 32), bemerkung;
    const auto unbekannt = [&](const char* warum) {
        rating = typ = hell = groesse = "?";
        bemerkung = warum;
    };
    if (enthaelt(info, "Coordinates")) {
        unbekannt("Nur Koordinaten");
    } else {
        if (enthaelt(info, "efinded")) {
            unbekannt("benutzerdefiniert");
            name = "?";
        }
        if (enthaelt(info, "matching")) {
            unbekannt("Suche erfolglos");
            name = "?";
        }
    }
    VANTIRO_FUZZ_CHECK(p.ObjektNameLabel.text() == name);
    VANTIRO_FUZZ_CHECK(p.RatingLabel.text() == rating);
    VANTIRO_FUZZ_CHECK(p.TypLabel.text() == typ);
    VANTIRO_FUZZ_CHECK(p.HelligkeitsLabel.text() == hell);
    VANTIRO_FUZZ_CHECK(p.GroesseLabel.text() == groesse);
    VANTIRO_FUZZ_CHECK(p.BemerkungLabel.text() == bemerkung);
    VANTIRO_FUZZ_CHECK(p.ORektLabel.text() == rekt(g[10]));
    VANTIRO_FUZZ_CHECK(p.ODeklLabel.text() == teil(g[11], 1, 3) + kGrad + teil(g[11], 5, 6) + "'");
    return 0;
}
