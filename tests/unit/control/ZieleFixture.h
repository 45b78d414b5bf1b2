#pragma once
// The program started headless on a scripted port that can refuse chosen commands, with the link
// open or closed as a test needs it.

#include "app/VANTIRODEF.h"
#include "control/Programm.h"
#include "link/ScriptedPort.h"
#include "panel/Formen.h"
#include "panel/MainUnit.h"
#include "tests/support/TempDir.h"
#include "toolkit/Headless.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vantiro {

// Writes of the commands in `verweigert` send nothing, as on a port whose line is gone.
struct PruefPort : ScriptedPort {
    std::set<std::string> verweigert;
    std::size_t write(std::string_view bytes) override {
        return verweigert.contains(std::string(bytes)) ? 0 : ScriptedPort::write(bytes);
    }
};

struct ZieleFixture : ::testing::Test {
    tk::HeadlessPlatform platform;
    PruefPort port;
    testing::TempDir dir;
    std::unique_ptr<Programm> programm;
    TLX200Form* p = nullptr;

    ZieleFixture() {
        tk::setPlatform(&platform);
        programm = std::make_unique<Programm>(port, dir.path().string());
        p = &programm->panel();
    }
    ~ZieleFixture() override {
        programm.reset();
        tk::setPlatform(nullptr);
    }
    // The link as a connect leaves it, without its exchanges and without the tick.
    void verbinden() {
        port.open("COM1");
        V().TeleskopVerbunden = true;
    }
    std::vector<std::string> fehlerboxen() const {
        std::vector<std::string> out;
        for (const auto& b : platform.boxes) {
            if (b.kind == tk::HeadlessPlatform::Box::Kind::Error) {
                out.push_back(b.text);
            }
        }
        return out;
    }
    using Befehle = std::vector<std::string>;
};

} // namespace vantiro
