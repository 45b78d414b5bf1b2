#pragma once
// The program started headless in a temporary working directory, on a scripted port.

#include "app/Start.h"
#include "app/VANTIRODEF.h"
#include "control/Programm.h"
#include "link/ScriptedPort.h"
#include "panel/MainUnit.h"
#include "tests/support/TempDir.h"
#include "toolkit/Headless.h"

#include <gtest/gtest.h>

#include <memory>

namespace vantiro {

struct PanelFixture : ::testing::Test {
    tk::HeadlessPlatform platform;
    ScriptedPort port;
    testing::TempDir dir;
    std::unique_ptr<Programm> programm;

    PanelFixture() { tk::setPlatform(&platform); }
    ~PanelFixture() override {
        programm.reset();
        tk::setPlatform(nullptr);
    }
    TLX200Form& start() {
        programm = std::make_unique<Programm>(port, dir.path().string());
        return programm->panel();
    }
    std::vector<std::string> errorBoxes() const {
        std::vector<std::string> out;
        for (const auto& b : platform.boxes) {
            if (b.kind == tk::HeadlessPlatform::Box::Kind::Error) {
                out.push_back(b.text);
            }
        }
        return out;
    }
};

} // namespace vantiro
