#include "sim/app/OutputQueue.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace vantiro::sim {

bool OutputQueue::add(std::string_view bytes) {
    if (size() + bytes.size() > limit_) {
        return false;
    }
    if (head_ > 0 && head_ >= buffer_.size() / 2) {
        buffer_.erase(0, head_); // keep the buffer from growing with what is written
        head_ = 0;
    }
    buffer_.append(bytes);
    return true;
}

bool OutputQueue::writeTo(int fd) {
    while (!empty()) {
        // send() where it can: a socket whose client has gone is an error, not SIGPIPE.
        ssize_t n = ::send(fd, buffer_.data() + head_, size(), MSG_NOSIGNAL);
        if (n < 0 && errno == ENOTSOCK) {
            n = ::write(fd, buffer_.data() + head_, size());
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return true; // the client's buffers are full: the rest waits
        }
        if (n <= 0) {
            return false;
        }
        head_ += std::size_t(n);
    }
    clear();
    return true;
}

void OutputQueue::clear() {
    buffer_.clear();
    head_ = 0;
}

} // namespace vantiro::sim
