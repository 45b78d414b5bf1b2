#pragma once
// The shared link against the simulated telescope in virtual time, with two clients (1 and 2):
// what each was handed, the relay's log lines, and the panel's own state of the shared link
// (its target, the marks of what to read again) in the program's hub, fresh for every test.
#include "tests/unit/control/LinkFixture.h"

#include "control/Drehkreuz.h"
#include "control/GotoSync.h"
#include "control/Leitungsbelegung.h"
#include "control/Weitergabe.h"
#include "toolkit/Form.h"
#include "toolkit/Platform.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace vantiro {

struct WeitergabeTest : SimFixture {
    // The program's own hub, fresh with the program; the LX200 door on it.
    Drehkreuz& kreuz = programm->kreuz();
    std::map<int, std::string> erhalten;
    std::vector<std::string> meldungen;
    Weitergabe relay{kreuz, [this](int kunde, std::string_view teil) { erhalten[kunde] += teil; }};

    WeitergabeTest() {
        kreuz.setMelden([this](std::string_view z) { meldungen.emplace_back(z); });
        EXPECT_EQ(relay.kundeNeu(), 1);
        EXPECT_EQ(relay.kundeNeu(), 2);
    }
    void warten(std::chrono::milliseconds d) { uhr->advance(d); }
    // The lines that hold `text`.
    long meldungenMit(std::string_view text) const {
        return std::count_if(meldungen.begin(), meldungen.end(), [&](const std::string& m) {
            return m.find(text) != std::string::npos;
        });
    }
    void verbinden() {
        p->aufbauen1.click();
        ASSERT_TRUE(V().TeleskopVerbunden);
        neueBefehle();
    }
    void senden(int kunde, std::string_view bytes) {
        std::string grund;
        ASSERT_TRUE(relay.empfangen(kunde, bytes, grund)) << grund;
    }
    // Serves until nothing waits; how many exchanges ran.
    int alleAusfuehren() {
        int n = 0;
        while (kreuz.ausfuehren()) {
            ++n;
        }
        return n;
    }
    // The hub's look at the clocks and the door's: the clients the door cuts off.
    std::vector<std::pair<int, std::string>> pruefen() {
        kreuz.pruefen();
        return relay.pruefen();
    }
};

} // namespace vantiro
