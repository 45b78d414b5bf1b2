#pragma once
// The program started headless in a temporary working directory, on a scripted port.

#include "app/Start.h"
#include "app/VANTIRODEF.h"
#include "link/ScriptedPort.h"
#include "tests/support/ProgrammFixture.h"

namespace vantiro {

struct PanelFixture : ProgrammFixture {
    ScriptedPort port;

    ~PanelFixture() override { programm.reset(); }
    TLX200Form& start() {
        starten(port);
        return *p;
    }
};

} // namespace vantiro
