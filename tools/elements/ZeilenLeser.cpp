/*
 * Cuts the input into lines inside one fixed buffer, handing out views into it instead of copies.
 * The unread bytes lie between anfang_ and ende_. naechste looks for a line end there, then for
 * the end of the input, then for a full buffer, and only then has nachladen read more.
 */
#include "tools/elements/ZeilenLeser.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace vantiro::elements {

namespace {

std::string_view ohneWagenruecklauf(std::string_view z) {
    if (!z.empty() && z.back() == '\r') {
        z.remove_suffix(1);
    }
    return z;
}

} // namespace

ZeilenLeser::ZeilenLeser(int fd, std::size_t puffer) : fd_(fd), puffer_(puffer) {}

// Moves the unread bytes to the front to make room, which overwrites lines handed out earlier. The
// buffer must not be full of unread bytes: read would get a length of 0, return 0 and pass for the
// end of the input.
bool ZeilenLeser::nachladen() {
    if (anfang_ > 0) {
        std::memmove(puffer_.data(), puffer_.data() + anfang_, ende_ - anfang_);
        ende_ -= anfang_;
        anfang_ = 0;
    }
    for (;;) {
        const ssize_t n = ::read(fd_, puffer_.data() + ende_, puffer_.size() - ende_);
        if (n > 0) {
            ende_ += static_cast<std::size_t>(n);
            gelesen_ += static_cast<std::uint64_t>(n);
            return true;
        }
        if (n == 0) {
            dateiende_ = true;
            return false;
        }
        if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category());
        }
    }
}

bool ZeilenLeser::naechste(std::string_view& zeile, bool& zuLang) {
    zuLang = false;
    for (;;) {
        const char* start = puffer_.data() + anfang_;
        const void* nl = std::memchr(start, '\n', ende_ - anfang_);
        if (nl != nullptr) {
            const char* p = static_cast<const char*>(nl);
            const std::string_view z(start, static_cast<std::size_t>(p - start));
            anfang_ += z.size() + 1;
            if (verwerfen_) {
                verwerfen_ = false;
                continue;
            }
            zeile = ohneWagenruecklauf(z);
            return true;
        }
        if (dateiende_) {
            if (anfang_ == ende_) {
                return false;
            }
            const std::string_view z(start, ende_ - anfang_);
            anfang_ = ende_;
            if (verwerfen_) {
                verwerfen_ = false;
                return false;
            }
            zeile = ohneWagenruecklauf(z);
            return true;
        }
        if (anfang_ == 0 && ende_ == puffer_.size()) {
            // A full buffer without a line end.
            const bool schonGemeldet = verwerfen_;
            // Marks the whole buffer as used, so that the next read has room. With a buffer of 8,
            // "abcdefghij" gives "abcdefgh" with zuLang; the next call drops "ij" and goes on with
            // the following line.
            verwerfen_ = true;
            anfang_ = ende_;
            if (!schonGemeldet) {
                zeile = std::string_view(puffer_.data(), puffer_.size());
                zuLang = true;
                return true;
            }
            continue;
        }
        nachladen();
    }
}

} // namespace vantiro::elements
