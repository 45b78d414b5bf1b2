#pragma once
// The protocol log as a file: each line appended with one write of its own, so that what was
// written survives a crash of the program. Bounded: when the next line would take the file past
// its limit, the file becomes FILE.1 (replacing an older one) and a new FILE begins.

#include "link/Protokoll.h"

#include <cstddef>
#include <memory>
#include <string>

namespace vantiro::protokoll {

class Protokolldatei : public Senke {
public:
    static constexpr std::size_t kGrenze = 4 * 1024 * 1024;

    // Opens FILE for appending; nullptr and the reason (German, UTF-8) when it cannot.
    static std::unique_ptr<Protokolldatei> oeffnen(const std::string& pfad, std::string& fehler,
                                                   std::size_t grenze = kGrenze);
    ~Protokolldatei() override;
    Protokolldatei(const Protokolldatei&) = delete;
    Protokolldatei& operator=(const Protokolldatei&) = delete;

    void zeile(std::string_view zeile) override;

private:
    Protokolldatei(std::string pfad, int fd, std::size_t groesse, std::size_t grenze);
    void weiterschalten();

    std::string pfad_;
    int fd_;
    std::size_t groesse_;
    std::size_t grenze_;
};

} // namespace vantiro::protokoll
