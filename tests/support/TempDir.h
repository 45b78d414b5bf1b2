/*
 * Each object owns one fresh directory: the constructor creates it under the system's temporary
 * path, the helpers resolve names inside it, and the destructor deletes it with everything in it.
 */
#pragma once
// A temporary working directory for tests that touch files; removed again afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vantiro::testing {

class TempDir {
public:
    TempDir() {
        // mkdtemp writes the unique name over the six X in the buffer it is given, so the pattern
        // must be a modifiable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "vantiro-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        // A test may have taken write access from the directory, and its entries could then not be
        // removed. Errors go into ec and are ignored.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same directory a second time, while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // The directory with a trailing separator, as the program keeps it.
    std::string dir() const { return path_.string() + "/"; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

private:
    std::filesystem::path path_;
};

} // namespace vantiro::testing
