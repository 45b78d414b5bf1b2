#pragma once
// Lines of a text file, read in large blocks: memory stays bounded however long the file is.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vantiro::elements {

class ZeilenLeser {
public:
    // Reads from an open file descriptor; the caller closes it.
    explicit ZeilenLeser(int fd, std::size_t puffer = std::size_t{1} << 20);

    // The next line without its end ("\n" or "\r\n"); valid until the next call. A line longer
    // than the buffer comes back cut to the buffer's size with `zuLang` set, and its rest is
    // dropped. False at the end of the input. Throws std::system_error on a read error.
    bool naechste(std::string_view& zeile, bool& zuLang);

    // Bytes read from the file so far.
    std::uint64_t gelesen() const { return gelesen_; }

private:
    bool nachladen();

    int fd_;
    std::vector<char> puffer_;
    std::size_t anfang_ = 0, ende_ = 0;
    bool dateiende_ = false;
    bool verwerfen_ = false; // the rest of a line that was too long
    std::uint64_t gelesen_ = 0;
};

} // namespace vantiro::elements
