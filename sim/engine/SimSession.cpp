/*
 * Puts a simulated serial line around the engine, working on timestamps alone and never sleeping.
 * receive() gives each incoming byte an arrival time and passes it to the engine; schedule() turns
 * the replies into single bytes with due times in out_, and takeDue() hands them over once the
 * caller's time has reached them. inputFree_ and outputFree_ carry the occupied time of each
 * direction from one call to the next, which keeps out_ in time order, so looking at its front is
 * enough.
 */
#include "sim/engine/SimSession.h"

#include <algorithm>
#include <vector>

namespace vantiro::sim {

Duration byteTime(int baud) {
    if (baud <= 0) {
        return Duration::zero();
    }
    // At 9600 baud this is 1,041,666 ns, the fraction of a nanosecond being cut off.
    return Duration(std::chrono::seconds(10)) / baud;
}

SimSession::SimSession(SimTime start, EngineConfig config, Faults faults)
    : engine_(start, std::move(config)), faults_(faults), inputFree_(start), outputFree_(start),
      random_(faults.seed == 0 ? 1 : faults.seed) {}

void SimSession::receive(std::string_view bytes, SimTime now) {
    const Duration perByte = byteTime(faults_.baud);
    std::vector<Reply> replies;
    for (char c : bytes) {
        // With pacing a byte reaches the telescope once the ones before it are through.
        SimTime arrival = std::max(now, inputFree_) + perByte;
        inputFree_ = arrival;
        replies.clear();
        engine_.receive(c, arrival, replies);
        for (const Reply& r : replies) {
            schedule(r, arrival);
        }
    }
}

char SimSession::garbageByte() {
    // xorshift32: repeatable noise; "#" is left out so a garbled reply still needs its own end.
    while (true) {
        random_ ^= random_ << 13;
        random_ ^= random_ >> 17;
        random_ ^= random_ << 5;
        char c = static_cast<char>(random_ & 0xFF);
        if (c != '#') {
            return c;
        }
    }
}

void SimSession::schedule(const Reply& reply, SimTime commandTime) {
    // The engine has already carried out the command; just the answer is lost, and it does not
    // count toward delayedReplies.
    if (faults_.silent) {
        return;
    }
    const Duration perByte = byteTime(faults_.baud);
    std::string bytes;
    for (int i = 0; i < faults_.garbageBytes; ++i) {
        bytes += garbageByte();
    }
    bytes += reply.bytes;
    // With delayedReplies at 2, the replies numbered 0 and 1 wait and the third does not.
    const bool delayed = faults_.delayedReplies == 0 ||
                         replies_ < static_cast<std::uint64_t>(faults_.delayedReplies);
    ++replies_;
    Duration wait = reply.delay + (delayed ? faults_.replyDelay : Duration{}) +
                    (faults_.baud > 0 ? faults_.latency : Duration{});
    // A reply starts no earlier than the end of the one before it, even if its own wait is
    // shorter.
    SimTime at = std::max(commandTime + wait, outputFree_);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (faults_.split && i > 0) {
            at += faults_.splitGap;
        }
        at += perByte;
        // The count runs on across replies and clients and includes garbage bytes, so with
        // dropEvery at 3 the bytes 3, 6 and 9 are lost wherever a reply begins.
        ++replyBytes_;
        if (faults_.dropEvery > 0 && replyBytes_ % std::uint64_t(faults_.dropEvery) == 0) {
            continue; // lost on the wire; the line was busy all the same
        }
        out_.push_back({at, bytes[i]});
    }
    outputFree_ = at;
}

std::optional<SimTime> SimSession::nextDue() const {
    if (out_.empty()) {
        return std::nullopt;
    }
    return out_.front().first;
}

std::string SimSession::takeDue(SimTime now, std::size_t max) {
    std::string bytes;
    while (!out_.empty() && out_.front().first <= now && bytes.size() < max) {
        bytes += out_.front().second;
        out_.pop_front();
    }
    return bytes;
}

void SimSession::discardDue(SimTime now) {
    takeDue(now);
}

void SimSession::newClient(SimTime now) {
    out_.clear();
    replies_ = 0;
    engine_.resetFraming();
    // Time reserved beyond now by the previous client's traffic is released; a line already free
    // keeps its earlier time.
    inputFree_ = std::min(inputFree_, now);
    outputFree_ = std::min(outputFree_, now);
}

} // namespace vantiro::sim
