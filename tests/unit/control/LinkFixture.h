#pragma once
// The program started headless on a scripted port or on the in-process simulator in virtual time,
// with helpers to open the link the way a connect leaves it.

#include "app/VANTIRODEF.h"
#include "link/ScriptedPort.h"
#include "panel/COMPortUnit.h"
#include "panel/Formen.h"
#include "sim/port/SimulatorPort.h"
#include "tests/support/ProgrammFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace vantiro {

// On the scripted port: every write recorded, replies from a table.
struct SkriptFixture : ProgrammFixture {
    ScriptedPort port;

    SkriptFixture() { starten(port); }
    ~SkriptFixture() override { programm.reset(); }

    // The panel as a successful connect leaves it, without its exchanges.
    void verbinden() {
        port.open("COM1");
        V().TeleskopVerbunden = true;
        p->TeleskopTimer.setEnabled(true);
        p->aufbauen1.setEnabled(false);
        p->trennen1.setEnabled(true);
        p->Synchronisieren1.setEnabled(true);
        p->SonderFunktionen1.setEnabled(true);
        p->DatumUhrzeitTeleskop1.setEnabled(true);
        p->PortLabel.setText("COM1");
        p->PortLabel.setColor(tk::kBlue);
        p->AlignmentLabel.setText("Polar");
    }
    // The status poll's replies (the examples of the telescope's manual).
    void statusAntworten() {
        port.respond("#:GT#", "60.1#");
        port.respond("#:GR#", "05:34:12#");
        port.respond("#:GD#", "+22\xDF"
                              "00'52#");
        port.respond("#:GZ#", "105\xDF"
                              "21'00#");
        port.respond("#:GA#", "+45\xDF"
                              "10'05#");
        port.respond("#:GC#", "06/21/01#");
        port.respond("#:GL#", "14:05:09#");
        port.respond("#:GS#", "08:12:33#");
    }
    // The writes since the last call.
    std::vector<std::string> neueWrites() {
        std::vector<std::string> out(port.writes.begin() + static_cast<long>(gelesen_),
                                     port.writes.end());
        gelesen_ = port.writes.size();
        return out;
    }

private:
    std::size_t gelesen_ = 0;
};

inline const std::vector<std::string> kStatusabfrage = {"#:GT#", "#:GR#", "#:GD#", "#:GZ#",
                                                        "#:GA#", "#:GC#", "#:GL#", "#:GS#"};

// On the in-process simulator in virtual time: its reads wait on a manual clock.
struct SimFixture : ProgrammFixture {
    std::shared_ptr<sim::ManualClock> uhr =
        std::make_shared<sim::ManualClock>(sim::utcTime(2001, 6, 21, 12, 5, 9));
    sim::SimulatorPort port{uhr, sim::EngineConfig{}};

    SimFixture() { starten(port); }
    ~SimFixture() override { programm.reset(); }

    // The commands the telescope received, as it framed them, since the last call.
    std::vector<std::string> neueBefehle() {
        std::vector<std::string> out;
        const auto& log = port.session().log().entries();
        for (std::size_t i = gelesen_; i < log.size(); ++i) {
            out.push_back(log[i].command);
        }
        gelesen_ = log.size();
        return out;
    }

private:
    std::size_t gelesen_ = 0;
};

} // namespace vantiro
