/*
 * Joins the translator to the TCP door: positions leave through send(), and the destructor calls
 * closeAll() while door_ still exists.
 */
#include "qt/StellariumServer.h"

namespace vantiro::qt {

StellariumServer::StellariumServer(Drehkreuz& kreuz, TcpAddress address)
    : TcpTuerServer(kreuz, std::move(address),
                    {"Stellarium", kMaxUnread, kReadChunk, "liest seine Positionen nicht"}),
      door_(kreuz, [this](int id, std::string_view bytes) { send(id, bytes); }) {}

StellariumServer::~StellariumServer() {
    closeAll();
}

} // namespace vantiro::qt
