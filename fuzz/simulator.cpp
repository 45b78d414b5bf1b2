// The simulated telescope's input: any bytes, sent in pieces at moving times, with faults and
// a configuration taken from the input's first bytes. The session never breaks, its replies come
// in time order and no later than asked for, and what one read takes is gone afterwards.

#include "FuzzSupport.h"

#include "sim/engine/SimSession.h"

using namespace vantiro;
using namespace vantiro::sim;
using namespace std::chrono_literals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes b(data, size);
    const std::uint8_t art = b.byte();
    Faults faults;
    faults.silent = (art & 0x01) != 0 && (art & 0x02) != 0;
    faults.garbageBytes = (art & 0x04) != 0 ? b.byte() % 8 : 0;
    faults.dropEvery = (art & 0x08) != 0 ? b.byte() % 6 : 0;
    faults.split = (art & 0x10) != 0;
    faults.splitGap = std::chrono::milliseconds(b.byte() % 50);
    faults.replyDelay = (art & 0x20) != 0 ? std::chrono::milliseconds(b.byte() * 10) : Duration{};
    faults.baud = (art & 0x40) != 0 ? 9600 : 0;
    faults.latency = std::chrono::milliseconds(b.byte() % 40);
    faults.seed = b.u32();
    EngineConfig config;
    config.alignment = "APL"[b.byte() % 3];
    config.utcOffsetHours = static_cast<int>(b.byte() % 27) - 13;
    config.planetUpdate = std::chrono::milliseconds(b.byte() * 40);

    SimTime jetzt = utcTime(2026, 12, 30, 20) + std::chrono::seconds(b.u32() % (86400 * 366));
    SimSession session(jetzt, config, faults);

    // The rest in pieces: a length byte, a pause byte, then that many bytes of commands.
    std::string_view rest = b.rest();
    std::size_t antwortBytes = 0;
    while (!rest.empty()) {
        const std::size_t laenge =
            std::min<std::size_t>(static_cast<std::uint8_t>(rest[0]) % 64, rest.size() - 1);
        const auto pause = rest.size() > 1 ? static_cast<std::uint8_t>(rest[1]) : 0;
        rest.remove_prefix(std::min<std::size_t>(rest.size(), 2));
        const std::string_view stueck = rest.substr(0, std::min(laenge, rest.size()));
        rest.remove_prefix(stueck.size());

        session.receive(stueck, jetzt);
        jetzt += std::chrono::milliseconds(pause * pause);
        if (pause == 0xFF) {
            session.discardDue(jetzt);
        }
        const std::string genommen = session.takeDue(jetzt);
        antwortBytes += genommen.size();
        const auto naechste = session.nextDue();
        VANTIRO_FUZZ_CHECK(!naechste || *naechste > jetzt);
        VANTIRO_FUZZ_CHECK(session.takeDue(jetzt).empty());
    }
    // Every reply arrives in the end.
    jetzt += std::chrono::hours(1000);
    antwortBytes += session.takeDue(jetzt).size();
    VANTIRO_FUZZ_CHECK(!session.nextDue().has_value());
    if (faults.silent) {
        VANTIRO_FUZZ_CHECK(antwortBytes == 0);
    }
    return 0;
}
