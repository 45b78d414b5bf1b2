#include "link/Kommunikation.h"

#include "link/ScriptedPort.h"
#include "sim/port/SimulatorPort.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace vantiro {
namespace {

using namespace std::chrono_literals;

struct LinkTest : ::testing::Test {
    ScriptedPort port;
    std::string antwort; // the last reply read
    LinkTest() { port.open("COM1"); }
};

TEST_F(LinkTest, BefehlSendenTellsWhetherAnythingWentOut) {
    EXPECT_TRUE(BefehlSenden(port, "#:GR#"));
    EXPECT_FALSE(BefehlSenden(port, "")); // an empty command writes nothing
    port.writesFail = true;
    EXPECT_FALSE(BefehlSenden(port, "#:GD#"));
    EXPECT_EQ(port.writes, std::vector<std::string>{"#:GR#"});
}

TEST_F(LinkTest, AntwortLesenReadsUpToAndIncludingTheHash) {
    const struct {
        const char* what;
        std::string incoming;
        std::string antwort;
        std::string left;
    } cases[] = {
        {"whole reply", "12:34:56#", "12:34:56#", ""},
        {"next reply stays waiting",
         "12:34:56#+53\xDF"
         "36#",
         "12:34:56#",
         "+53\xDF"
         "36#"},
        {"degree mark stays one byte",
         "+53\xDF"
         "36#",
         "+53\xDF"
         "36#",
         ""},
        {"lone hash", "#", "#", ""},
        {"NUL inside", std::string("A\0B#", 4), std::string("A\0B#", 4), ""},
    };
    for (const auto& c : cases) {
        port.input = c.incoming;
        antwort = AntwortLesen(port);
        EXPECT_EQ(antwort, c.antwort) << c.what;
        EXPECT_EQ(port.input, c.left) << c.what;
    }
    EXPECT_EQ(port.waited, 0ms);
}

TEST_F(LinkTest, StaleBytesBelongToTheReplyUnlessPurgedFirst) {
    port.respond("#:GR#", "12:00:00#");
    port.feed("0");
    BefehlSenden(port, "#:GR#");
    antwort = AntwortLesen(port);
    EXPECT_EQ(antwort, "012:00:00#");

    port.feed("0");
    PufferLeeren(port);
    BefehlSenden(port, "#:GR#");
    antwort = AntwortLesen(port);
    EXPECT_EQ(antwort, "12:00:00#");
    EXPECT_EQ(port.purges, 1);
}

TEST_F(LinkTest, AntwortLesenGivesUpAfterTheTimeOutKeepingWhatCame) {
    port.feed("12:3");
    antwort = AntwortLesen(port);
    EXPECT_EQ(antwort, "12:3");
    EXPECT_EQ(port.waited, kZeichenZeitlimit);

    port.waited = 0ms;
    antwort = AntwortLesen(port, kDatumwechselAntwort);
    EXPECT_EQ(antwort, "");
    EXPECT_EQ(port.waited, 20s);
}

TEST_F(LinkTest, AntwortLesenEndsAStreamWithoutHashAt1024Bytes) {
    port.feed(std::string(5000, 'x'));
    antwort = AntwortLesen(port);
    EXPECT_EQ(antwort, std::string(kAntwortHoechstlaenge, 'x'));
    EXPECT_EQ(port.input.size(), 5000U - 1024U);
    EXPECT_EQ(port.waited, 0ms);
}

TEST_F(LinkTest, ZeichenLesenTakesExactlyOneCharacter) {
    port.feed("10");
    antwort = ZeichenLesen(port);
    EXPECT_EQ(antwort, "1");
    antwort = ZeichenLesen(port);
    EXPECT_EQ(antwort, "0");
    antwort = ZeichenLesen(port);
    EXPECT_EQ(antwort, "");
    EXPECT_EQ(port.waited, kZeichenZeitlimit);
}

TEST_F(LinkTest, PortErrorsReachTheCaller) {
    port.readError = "ReadFile function failed (win error code: 5)";
    EXPECT_THROW(AntwortLesen(port), PortError);
    EXPECT_THROW(ZeichenLesen(port), PortError);
}

// A port in virtual time whose bytes arrive at set moments: a read waits (virtually) for the
// next byte or until its time-out, and now() tells where virtual time stands.
class VirtuellerPort : public SerialPort {
public:
    void open(const std::string&) override {}
    void close() override {}
    bool isOpen() const override { return true; }
    void purge() override { kommend.clear(); }
    std::size_t write(std::string_view bytes) override { return bytes.size(); }
    std::vector<std::string> portNames() const override { return {}; }
    bool isNetwork() const override { return netz; }
    std::chrono::steady_clock::time_point now() const override {
        return std::chrono::steady_clock::time_point(jetzt);
    }
    std::optional<char> readByte(std::chrono::milliseconds timeout) override {
        ++reads;
        if (kommend.empty() || kommend.front().first > jetzt + timeout) {
            jetzt += timeout;
            return std::nullopt;
        }
        jetzt = std::max(jetzt, kommend.front().first);
        const char c = kommend.front().second;
        kommend.pop_front();
        return c;
    }
    // `bytes` arrive one every `abstand`, the first `abstand` from now.
    void traeufeln(const std::string& bytes, std::chrono::milliseconds abstand) {
        auto t = jetzt;
        for (char c : bytes) {
            t += abstand;
            kommend.emplace_back(t, c);
        }
    }

    // `bytes` arrive together, `nach` from now.
    void ankommen(const std::string& bytes, std::chrono::milliseconds nach) {
        for (char c : bytes) {
            kommend.emplace_back(jetzt + nach, c);
        }
    }

    bool netz = false;
    std::chrono::milliseconds jetzt{0};
    std::deque<std::pair<std::chrono::milliseconds, char>> kommend;
    int reads = 0;
};

TEST(Antwortfrist, AReplyEndsAtItsDeadlineWhateverTheLineStillSends) {
    const struct {
        const char* what;
        Antwortfristen fristen;
        std::string bytes;
        std::chrono::milliseconds abstand;
        std::string antwort;
        std::chrono::milliseconds dauer;
    } cases[] = {
        {"a byte every 0.99 s", kGewoehnlicheAntwort, std::string(2000, 'x'), 990ms, "xxx", 3s},
        {"after a date change", kDatumwechselAntwort, std::string(2000, 'x'), 990ms,
         std::string(25, 'x'), 25s},
        {"the hash just in time", kGewoehnlicheAntwort, "ab#", 1000ms, "ab#", 3s},
        {"the hash too late", kGewoehnlicheAntwort, "abc#", 999ms, "abc", 3s},
        {"a quick reply is whole", kGewoehnlicheAntwort, "12:34:56#", 100ms, "12:34:56#", 900ms},
        // The time-out per character still ends a reply first.
        {"a pause of 1.5 s", kGewoehnlicheAntwort, "12#", 1500ms, "", 1s},
        {"a pause of 21 s", kDatumwechselAntwort, " #", 21s, "", 20s},
    };
    for (const auto& c : cases) {
        std::string antwort; // the last reply read
        VirtuellerPort port;
        port.traeufeln(c.bytes, c.abstand);
        antwort = AntwortLesen(port, c.fristen);
        EXPECT_EQ(antwort, c.antwort) << c.what;
        EXPECT_EQ(port.jetzt, c.dauer) << c.what;
    }
}

TEST(Antwortfrist, TheDeadlineCountsFromTheStartOfTheRead) {
    std::string antwort; // the last reply read
    VirtuellerPort port;
    port.jetzt = 7s; // earlier exchanges took their time
    port.traeufeln(std::string(10, 'x'), 990ms);
    antwort = AntwortLesen(port);
    EXPECT_EQ(antwort, "xxx");
    EXPECT_EQ(port.jetzt, 10s);
    // The next reply has its own deadline and goes on with the bytes still coming.
    antwort = AntwortLesen(port);
    EXPECT_EQ(antwort, "xxx");
    EXPECT_EQ(port.jetzt, 13s);
}

TEST(Antwortfrist, AStreamStillEndsAt1024Bytes) {
    std::string antwort; // the last reply read
    VirtuellerPort port;
    port.traeufeln(std::string(5000, 'x'), 1ms);
    antwort = AntwortLesen(port);
    EXPECT_EQ(antwort.size(), kAntwortHoechstlaenge);
    EXPECT_EQ(port.jetzt, 1024ms);
}

// Over a network the first character of a reply may take the reply's whole deadline; a serial
// line keeps its wait per character.
TEST(Geduld, ALateFirstCharacterIsWaitedForOnlyOverANetwork) {
    const struct {
        const char* what;
        bool netz;
        bool zeichen; // ZeichenLesen, else AntwortLesen
        std::chrono::milliseconds verzug;
        std::string antwort;
        std::chrono::milliseconds dauer;
    } cases[] = {
        {"TCP, a reply 1.1 s late", true, false, 1100ms, "05:34:12#", 1100ms},
        {"serial, a reply 1.1 s late", false, false, 1100ms, "", 1000ms},
        {"TCP, a reply 3.1 s late", true, false, 3100ms, "", 3000ms},
        {"TCP, an acknowledge 1.1 s late", true, true, 1100ms, "P", 1100ms},
        {"serial, an acknowledge 1.1 s late", false, true, 1100ms, "", 1000ms},
        {"TCP, an acknowledge 3.1 s late", true, true, 3100ms, "", 3000ms},
    };
    for (const auto& c : cases) {
        std::string antwort; // the last reply read
        VirtuellerPort port; // a line of its own: nothing timed out yet
        port.netz = c.netz;
        port.ankommen(c.zeichen ? "P" : "05:34:12#", c.verzug);
        if (c.zeichen) {
            antwort = ZeichenLesen(port);
        } else {
            antwort = AntwortLesen(port);
        }
        EXPECT_EQ(antwort, c.antwort) << c.what;
        EXPECT_EQ(port.jetzt, c.dauer) << c.what;
    }
}

TEST(Geduld, AfterATimeOutTheRunsRepliesWaitOneSecondUntilAReplyComes) {
    std::string antwort; // the last reply read
    VirtuellerPort port;
    port.netz = true;
    const auto lesen = [&](std::chrono::milliseconds verzug) {
        port.kommend.clear();
        const auto beginn = port.jetzt;
        port.ankommen("12:00:00#", verzug);
        antwort = AntwortLesen(port);
        return port.jetzt - beginn;
    };
    LaufBeginnen(port, true); // a connect
    EXPECT_EQ(lesen(1100ms), 1100ms);
    EXPECT_EQ(antwort, "12:00:00#");
    EXPECT_EQ(lesen(5s), 3s); // a silent peer: the first time-out takes the whole deadline
    EXPECT_EQ(lesen(5s), 1s); // then the rest of the run waits as on a serial line
    EXPECT_EQ(lesen(1100ms), 1s);
    LaufBeginnen(port); // the next tick: the last read brought nothing, so still short
    EXPECT_EQ(lesen(1100ms), 1s);
    EXPECT_EQ(lesen(500ms), 500ms); // a reply in time
    LaufBeginnen(port);             // so the next tick is patient again
    EXPECT_EQ(lesen(1100ms), 1100ms);
    EXPECT_EQ(lesen(5s), 3s);
    LaufBeginnen(port, true); // a new connect begins afresh
    EXPECT_EQ(lesen(1100ms), 1100ms);
}

// The in-process simulator on its virtual clock, with that clock as the port's time.
class SimulatorMitUhr : public SerialPort {
public:
    SimulatorMitUhr(std::shared_ptr<sim::ManualClock> uhr, sim::Faults faults)
        : uhr_(uhr), sim_(uhr, sim::EngineConfig{}, faults) {
        sim_.open(sim::SimulatorPort::kPortName);
    }
    void open(const std::string& name) override { sim_.open(name); }
    void close() override { sim_.close(); }
    bool isOpen() const override { return sim_.isOpen(); }
    void purge() override { sim_.purge(); }
    std::size_t write(std::string_view bytes) override { return sim_.write(bytes); }
    std::optional<char> readByte(std::chrono::milliseconds timeout) override {
        return sim_.readByte(timeout);
    }
    std::vector<std::string> portNames() const override { return sim_.portNames(); }
    std::chrono::steady_clock::time_point now() const override {
        return std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                uhr_->now().time_since_epoch()));
    }

private:
    std::shared_ptr<sim::ManualClock> uhr_;
    sim::SimulatorPort sim_;
};

TEST(Antwortfrist, HoldsAgainstTheSimulatorSendingByteByByte) {
    std::string antwort; // the last reply read
    auto uhr = std::make_shared<sim::ManualClock>(sim::utcTime(2026, 12, 30, 20));
    sim::Faults faults;
    faults.split = true;
    faults.splitGap = 990ms;
    SimulatorMitUhr port(uhr, faults);
    ASSERT_TRUE(BefehlSenden(port, "#:GR#")); // a right ascension, HH:MM.T# or HH:MM:SS#
    const auto beginn = uhr->now();
    antwort = AntwortLesen(port);
    EXPECT_LE(uhr->now() - beginn, kAntwortFrist);
    EXPECT_GE(uhr->now() - beginn, kAntwortFrist - 1ms);
    EXPECT_GE(antwort.size(), 3U);
    EXPECT_EQ(antwort.find('#'), std::string::npos) << antwort;

    // Without the fault the same reply is whole.
    faults.split = false;
    SimulatorMitUhr schnell(uhr, faults);
    ASSERT_TRUE(BefehlSenden(schnell, "#:GR#"));
    antwort = AntwortLesen(schnell);
    EXPECT_EQ(antwort.back(), '#') << antwort;
}

} // namespace
} // namespace vantiro
