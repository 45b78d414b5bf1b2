/*
 * Joins the relay to the TCP door: replies leave through send(), and the destructor calls
 * closeAll() while relay_ still exists.
 */
#include "qt/ShareServer.h"

namespace vantiro::qt {

ShareServer::ShareServer(Drehkreuz& kreuz, TcpAddress address)
    : TcpTuerServer(kreuz, std::move(address),
                    {"Teilen", kMaxUnread, kReadChunk, "liest seine Antworten nicht"}),
      relay_(kreuz, [this](int id, std::string_view piece) { send(id, piece); }) {}

ShareServer::~ShareServer() {
    closeAll();
}

} // namespace vantiro::qt
