#pragma once
// Small helpers of the fuzz targets: a check that stops the run with a message, a private
// scratch folder in memory, and a reader of the fuzzer's bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace vantiro::fuzz {

// A property that must hold for every input; a violation is a finding like a crash.
#define VANTIRO_FUZZ_CHECK(cond)                                                                   \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);          \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// A folder of this process for the files a target writes; in memory where the system has
// /dev/shm, so that a file's sync costs nothing. Ends in "/"; removed when the process ends.
inline const std::string& scratchDir() {
    // Never destroyed, so that the removal at the end still knows the name.
    static const std::string& dir = *new std::string([] {
        const char* const basen[] = {"/dev/shm", std::getenv("TMPDIR"), "/tmp"};
        for (const char* base : basen) {
            if (base == nullptr) {
                continue;
            }
            std::string pattern = std::string(base) + "/vantiro-fuzz-XXXXXX";
            if (::mkdtemp(pattern.data()) != nullptr) {
                return pattern + "/";
            }
        }
        std::abort();
    }());
    static const bool entfernen =
        std::atexit([] { std::filesystem::remove_all(scratchDir()); }) == 0;
    (void)entfernen;
    return dir;
}

inline void writeFile(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    VANTIRO_FUZZ_CHECK(f != nullptr);
    VANTIRO_FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    VANTIRO_FUZZ_CHECK(std::fclose(f) == 0);
}

inline std::string readFile(const std::string& path) {
    std::string out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    VANTIRO_FUZZ_CHECK(f != nullptr);
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) {
        out.append(buf, n);
    }
    std::fclose(f);
    return out;
}

// Takes values off the front of the input; past its end every value is zero.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v = v << 8 | byte();
        }
        return v;
    }
    // The next `n` bytes (fewer at the end), as a text.
    std::string_view take(std::size_t n) {
        const std::string_view r = rest().substr(0, n);
        pos_ += r.size();
        return r;
    }
    bool empty() const { return pos_ >= size_; }
    // What is left, as a text.
    std::string_view rest() const {
        return {reinterpret_cast<const char*>(data_) + pos_, size_ - pos_};
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

} // namespace vantiro::fuzz
