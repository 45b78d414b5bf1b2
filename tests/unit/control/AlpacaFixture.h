#pragma once
// The Alpaca device on the program's hub against the simulated telescope in virtual time: a
// request in, the hub served until its reply came, the reply's fields picked out.
#include "tests/unit/control/LinkFixture.h"

#include "control/AlpacaGeraet.h"
#include "control/Drehkreuz.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace vantiro {

struct AlpacaTest : SimFixture {
    Drehkreuz& kreuz = programm->kreuz();
    std::vector<std::string> meldungen; // before the device, which reports as it ends
    AlpacaGeraet geraet{kreuz, AlpacaEinstellung{"a1b2-uid", "Sternwarte <Nord>", 11111, false}};

    AlpacaTest() {
        kreuz.setMelden([this](std::string_view z) { meldungen.emplace_back(z); });
    }
    ~AlpacaTest() override { kreuz.setMelden({}); }
    void verbinden() {
        p->aufbauen1.click();
        ASSERT_TRUE(V().TeleskopVerbunden);
        takt();
        neueBefehle();
    }
    // One request; the hub serves its wishes until the reply came.
    AlpacaAntwort rufen(const std::string& methode, const std::string& pfad,
                        const std::string& parameter = "") {
        AlpacaAnfrage a;
        a.methode = methode;
        a.pfad = pfad.starts_with("/") ? pfad : "/api/v1/telescope/0/" + pfad;
        (methode == "PUT" ? a.body : a.query) = parameter;
        a.contentType = methode == "PUT" ? "application/x-www-form-urlencoded" : "";
        a.peer = "127.0.0.1:50000";
        std::optional<AlpacaAntwort> antwort;
        int aufrufe = 0;
        geraet.bearbeiten(a, [&](AlpacaAntwort r) {
            antwort = std::move(r);
            ++aufrufe;
        });
        for (int i = 0; i < 50 && !antwort; ++i) {
            if (!kreuz.ausfuehren()) {
                uhr->advance(std::chrono::milliseconds(100));
            }
        }
        EXPECT_EQ(aufrufe, 1) << pfad;
        return antwort.value_or(AlpacaAntwort{});
    }
    AlpacaAntwort get(const std::string& pfad, const std::string& q = "") {
        return rufen("GET", pfad, "ClientID=7&ClientTransactionID=3" + (q.empty() ? "" : "&" + q));
    }
    AlpacaAntwort put(const std::string& pfad, const std::string& form = "") {
        return rufen("PUT", pfad,
                     "ClientID=7&ClientTransactionID=3" + (form.empty() ? "" : "&" + form));
    }
    void anmelden() { ASSERT_EQ(fehler(put("connected", "Connected=true")), 0); }

    // A field of a JSON reply, as its text ("Value", "ErrorNumber", ...).
    static std::string feld(const AlpacaAntwort& a, const std::string& name) {
        std::smatch m;
        const std::regex r("\"" + name + "\":(\"(?:[^\"\\\\]|\\\\.)*\"|\\[[^\\]]*\\]|[^,}]*)");
        return std::regex_search(a.body, m, r) ? m[1].str() : std::string("<keins>");
    }
    static int fehler(const AlpacaAntwort& a) {
        const std::string f = feld(a, "ErrorNumber");
        return f == "<keins>" ? -1 : std::stoi(f);
    }
    static double zahl(const AlpacaAntwort& a) { return std::stod(feld(a, "Value")); }
};

} // namespace vantiro
