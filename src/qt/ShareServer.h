#pragma once
// The panel's link offered to other programs (planetarium software through INDI's LX200 drivers,
// SkySafari, any program that speaks LX200 over TCP) as an LX200 telescope on a TCP port: the
// LX200 door of the hub. Each client's bytes go to the relay (control/Weitergabe), which cuts
// them into commands and hands them to the hub as the client's wishes; each reply goes back to
// its client alone. A client whose input is no LX200, that sends faster than it reads, or that
// idles, is cut off (qt/TcpTuerServer does the rest of a TCP door).

#include "control/Weitergabe.h"
#include "qt/TcpTuerServer.h"

namespace vantiro::qt {

class ShareServer : public TcpTuerServer {
public:
    // Reply bytes a client may leave untaken (beyond what the system buffers for it).
    static constexpr qint64 kMaxUnread = 4096;
    // What is taken from a client's socket at a time; bounds what waits in this program.
    static constexpr qint64 kReadChunk = 512;

    // Serves `address` as a door of `kreuz`; lines about clients go to the hub's report.
    ShareServer(Drehkreuz& kreuz, TcpAddress address);
    ~ShareServer() override;

protected:
    int joined(const std::string& peer) override { return relay_.kundeNeu(peer); }
    bool received(int id, std::string_view bytes, std::string& reason) override {
        return relay_.empfangen(id, bytes, reason);
    }
    void left(int id, std::string_view why) override { relay_.kundeWeg(id, why); }
    std::vector<std::pair<int, std::string>> due() override { return relay_.pruefen(); }

private:
    Weitergabe relay_;
};

} // namespace vantiro::qt
