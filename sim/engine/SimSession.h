#pragma once
// One conversation with the simulated telescope: the engine behind a wire that can be made
// faulty. Bytes go in with the moment they were sent; reply bytes come out at the moment they
// would arrive, so a caller waits (really or virtually) for the next due byte.

#include "sim/engine/Lx200Engine.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace vantiro::sim {

struct Faults {
    bool silent = false;  // answer nothing at all
    int garbageBytes = 0; // that many stray bytes before every reply
    int dropEvery = 0;    // lose every n-th reply byte (0: none)
    bool split = false;   // reply bytes one by one, `splitGap` apart
    Duration splitGap = std::chrono::milliseconds(5);
    Duration replyDelay{};  // extra wait before every reply
    int delayedReplies = 0; // only each client's first n replies wait replyDelay (0: every one)
    int baud = 0;           // pace both directions at this rate (0: no pacing)
    Duration latency{};     // the telescope's think time per reply while pacing
    std::uint32_t seed = 1; // garbage bytes are pseudo-random but repeatable
};

// The time one byte takes at `baud` with 8N1 framing: ten bits.
Duration byteTime(int baud);

class SimSession {
public:
    SimSession(SimTime start, EngineConfig config = {}, Faults faults = {});

    // Bytes the client sent at `now`.
    void receive(std::string_view bytes, SimTime now);
    // When the next reply byte arrives; nullopt when none is on its way.
    std::optional<SimTime> nextDue() const;
    // The reply bytes that have arrived by `now`, in order.
    std::string takeDue(SimTime now, std::size_t max = SIZE_MAX);
    // Forgets the reply bytes that have arrived by `now` (a purge of the input buffer).
    void discardDue(SimTime now);
    // A new client on the line at `now`: no reply of the previous one reaches it, neither the
    // ones waiting nor those still to come, and its first command starts afresh. The
    // telescope itself keeps its state.
    void newClient(SimTime now);

    Faults& faults() { return faults_; }
    const Faults& faults() const { return faults_; }
    Lx200Engine& engine() { return engine_; }
    const Lx200Engine& engine() const { return engine_; }
    CommandLog& log() { return engine_.log(); }

private:
    void schedule(const Reply& reply, SimTime commandTime);
    char garbageByte();

    Lx200Engine engine_;
    Faults faults_;
    std::deque<std::pair<SimTime, char>> out_;
    SimTime inputFree_{};  // when the line toward the telescope is free again
    SimTime outputFree_{}; // when the line back is free again
    std::uint64_t replyBytes_ = 0;
    std::uint64_t replies_ = 0; // of the present client
    std::uint32_t random_;
};

} // namespace vantiro::sim
