/*
 * Appends log lines to a file and begins a new one when the next line would pass the size limit,
 * keeping the former under the name with ".1". oeffnen hands the checked descriptor and the
 * present size to the object, which closes the descriptor in its destructor. A negative `fd_`
 * means there is no file any more, and zeile then drops its lines.
 */
#include "link/Protokolldatei.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantiro::protokoll {
namespace {

int oeffnenZumAnhaengen(const std::string& pfad) {
    return ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

} // namespace

std::unique_ptr<Protokolldatei> Protokolldatei::oeffnen(const std::string& pfad,
                                                        std::string& fehler, std::size_t grenze) {
    const int fd = oeffnenZumAnhaengen(pfad);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // errno is saved before close and the string work can change it. EINVAL marks a path that
        // did open but is no regular file, such as a terminal.
        const int grund = fd < 0 ? errno : EINVAL;
        if (fd >= 0) {
            ::close(fd);
        }
        fehler = "Protokolldatei " + pfad + " kann nicht geöffnet werden: " +
                 (grund == EINVAL ? std::string("keine gewöhnliche Datei") : std::strerror(grund));
        return nullptr;
    }
    return std::unique_ptr<Protokolldatei>(
        new Protokolldatei(pfad, fd, static_cast<std::size_t>(info.st_size), grenze));
}

Protokolldatei::Protokolldatei(std::string pfad, int fd, std::size_t groesse, std::size_t grenze)
    : pfad_(std::move(pfad)), fd_(fd), groesse_(groesse), grenze_(grenze) {}

Protokolldatei::~Protokolldatei() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void Protokolldatei::weiterschalten() {
    ::close(fd_);
    // An older ".1" is replaced, so one former file is kept. Should the rename fail, the old file
    // is opened again with its content, which is why the size is read afresh and not taken as 0.
    std::rename(pfad_.c_str(), (pfad_ + ".1").c_str());
    fd_ = oeffnenZumAnhaengen(pfad_);
    struct stat info {};
    groesse_ = fd_ >= 0 && ::fstat(fd_, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    if (fd_ < 0) {
        std::fprintf(stderr, "vantiro: Protokolldatei %s kann nicht neu begonnen werden: %s\n",
                     pfad_.c_str(), std::strerror(errno));
    }
}

void Protokolldatei::zeile(std::string_view zeile) {
    if (fd_ < 0) {
        return;
    }
    std::string text(zeile);
    text += '\n';
    // An empty file takes a line of any length, as switching would gain no room. With a limit of
    // 100 and 90 bytes written, a line of 10 bytes makes 101 with its line end and goes to a new
    // file.
    if (groesse_ > 0 && groesse_ + text.size() > grenze_) {
        weiterschalten();
        if (fd_ < 0) {
            return;
        }
    }
    // One write per line: appended whole, and in the system's hands at once.
    const ssize_t n = ::write(fd_, text.data(), text.size());
    if (n > 0) {
        groesse_ += static_cast<std::size_t>(n);
    }
}

} // namespace vantiro::protokoll
