#pragma once
// The program started headless on a scripted port that can refuse chosen commands, with the link
// open or closed as a test needs it.

#include "app/VANTIRODEF.h"
#include "link/ScriptedPort.h"
#include "panel/Formen.h"
#include "tests/support/ProgrammFixture.h"

#include <string>
#include <vector>

namespace vantiro {

struct ZieleFixture : ProgrammFixture {
    ScriptedPort port;

    ZieleFixture() { starten(port); }
    ~ZieleFixture() override { programm.reset(); }
    // The link as a connect leaves it, without its exchanges and without the tick.
    void verbinden() {
        port.open("COM1");
        V().TeleskopVerbunden = true;
    }
    using Befehle = std::vector<std::string>;
};

} // namespace vantiro
