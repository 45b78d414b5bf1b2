#pragma once
// The program started headless in a temporary working directory, on whatever port a test gives
// it, with helpers to read its boxes.

#include "app/VANTIRODEF.h"
#include "control/Programm.h"
#include "link/SerialPort.h"
#include "panel/MainUnit.h"
#include "tests/support/Austauschmitschrift.h"
#include "tests/support/TempDir.h"
#include "toolkit/Headless.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vantiro {

struct ProgrammFixture : ::testing::Test {
    tk::HeadlessPlatform platform;
    testing::TempDir dir;
    // The program's port, noting each exchange: at the end of every test, each command the panel
    // wrote must have a shape in the table and its reply must have been read by that shape.
    std::vector<std::unique_ptr<testing::MitschreibenderPort>> mitschriften;
    std::unique_ptr<Programm> programm;
    TLX200Form* p = nullptr;

    ProgrammFixture() { tk::setPlatform(&platform); }
    // A fixture that owns the port resets `programm` in its own destructor, before the port goes.
    ~ProgrammFixture() override {
        programm.reset();
        tk::setPlatform(nullptr);
    }
    void starten(SerialPort& port) {
        programm.reset();
        mitschriften.push_back(
            std::make_unique<testing::MitschreibenderPort>(port, nichtDesPanels));
        programm = std::make_unique<Programm>(*mitschriften.back(), dir.path().string());
        p = &programm->panel();
    }
    void TearDown() override {
        for (const auto& m : mitschriften) {
            EXPECT_THAT(testing::formFehler(m->mitschrift), ::testing::IsEmpty());
        }
    }
    // The user's own start and stop commands, and what a relay passes on for a client (without
    // the panel's leading "#"), are not the panel's to read by the table.
    static bool nichtDesPanels(std::string_view befehl) {
        const bool desPanels = befehl.starts_with("#:") || befehl == "\x06";
        return !desPanels || befehl == V().StartBefehl || befehl == V().StopBefehl;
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
