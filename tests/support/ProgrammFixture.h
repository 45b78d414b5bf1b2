#pragma once
// The program started headless in a temporary working directory, on whatever port a test gives
// it, with helpers to read its boxes.

#include "control/Programm.h"
#include "link/SerialPort.h"
#include "panel/MainUnit.h"
#include "tests/support/TempDir.h"
#include "toolkit/Headless.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vantiro {

struct ProgrammFixture : ::testing::Test {
    tk::HeadlessPlatform platform;
    testing::TempDir dir;
    std::unique_ptr<Programm> programm;
    TLX200Form* p = nullptr;

    ProgrammFixture() { tk::setPlatform(&platform); }
    // A fixture that owns the port resets `programm` in its own destructor, before the port goes.
    ~ProgrammFixture() override {
        programm.reset();
        tk::setPlatform(nullptr);
    }
    void starten(SerialPort& port) {
        programm = std::make_unique<Programm>(port, dir.path().string());
        p = &programm->panel();
    }
    std::vector<std::string> boxes(tk::HeadlessPlatform::Box::Kind kind) const {
        std::vector<std::string> out;
        for (const auto& b : platform.boxes) {
            if (b.kind == kind) {
                out.push_back(b.text);
            }
        }
        return out;
    }
    std::vector<std::string> errorBoxes() const {
        return boxes(tk::HeadlessPlatform::Box::Kind::Error);
    }
    std::vector<std::string> infoBoxes() const {
        return boxes(tk::HeadlessPlatform::Box::Kind::Info);
    }
    // One telescope tick, through the dispatcher as the timer runs it.
    void takt() { p->TeleskopTimer.fire(); }
};

} // namespace vantiro
