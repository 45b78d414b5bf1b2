#pragma once
// Reply bytes on their way to a client that may read slowly or not at all. Writes never block
// and the bytes that wait are bounded, so a client that stops reading cannot wedge the
// simulator: past the bound the caller drops the client or the waiting replies.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantiro::sim {

class OutputQueue {
public:
    static constexpr std::size_t kDefaultLimit = 64 * 1024;

    explicit OutputQueue(std::size_t limit = kDefaultLimit) : limit_(limit) {}

    // Appends `bytes`; false, and nothing appended, when more than the limit would wait.
    bool add(std::string_view bytes);
    // Writes as much as the non-blocking descriptor takes now; false when it failed (the
    // client is gone). What it does not take stays for the next call.
    bool writeTo(int fd);
    void clear();
    bool empty() const { return size() == 0; }
    std::size_t size() const { return buffer_.size() - head_; }

private:
    std::size_t limit_;
    std::string buffer_;
    std::size_t head_ = 0; // bytes before it are written
};

} // namespace vantiro::sim
