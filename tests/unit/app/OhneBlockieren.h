#pragma once
// For tests with a FIFO in place of a data file: runs a step and tells whether it blocked on the
// FIFO. A watch opens the FIFO's other end after a generous wait, which releases an open that
// waits for a peer, so a faulty step fails the test instead of hanging it.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace vantiro::testing {

// True when `schritt` had to be released from `fifo`.
inline bool blockiertAn(const std::string& fifo, const std::function<void()>& schritt) {
    std::atomic<bool> fertig{false};
    std::atomic<bool> befreit{false};
    std::thread wache([&] {
        const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fertig && std::chrono::steady_clock::now() < bis) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        while (!fertig) {
            befreit = true;
            for (const int flags : {O_WRONLY | O_NONBLOCK, O_RDONLY | O_NONBLOCK}) {
                const int fd = ::open(fifo.c_str(), flags);
                if (fd >= 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    ::close(fd);
                }
            }
        }
    });
    schritt();
    fertig = true;
    wache.join();
    return befreit;
}

} // namespace vantiro::testing
