#pragma once
// Stellarium's door on a TCP port (control/StellariumTuer speaks the protocol): what Stellarium
// calls "External software or a remote computer". A client is kept however long it is silent
// (Stellarium sends nothing between gotos); one whose input cannot be Stellarium's, or that
// leaves more than kMaxUnread bytes of positions untaken, is cut off (qt/TcpTuerServer does the
// rest of a TCP door).

#include "control/StellariumTuer.h"
#include "qt/TcpTuerServer.h"

namespace vantiro::qt {

class StellariumServer : public TcpTuerServer {
public:
    // Position bytes a client may leave untaken (beyond what the system buffers for it): some
    // seconds' worth.
    static constexpr qint64 kMaxUnread = 1024;
    // What is taken from a client's socket at a time; bounds what waits in this program.
    static constexpr qint64 kReadChunk = 256;

    // Serves `address` as a door of `kreuz`; lines go to the hub's report.
    StellariumServer(Drehkreuz& kreuz, TcpAddress address);
    ~StellariumServer() override;

protected:
    int joined(const std::string& peer) override { return door_.kundeNeu(peer); }
    void welcome(int id) override { door_.begruessen(id); }
    bool received(int id, std::string_view bytes, std::string& reason) override {
        return door_.empfangen(id, bytes, reason);
    }
    void left(int id, std::string_view why) override { door_.kundeWeg(id, why); }

private:
    StellariumTuer door_;
};

} // namespace vantiro::qt
