#pragma once
// Whether the telescope line is taken by the panel: from a handler's first use of the port until
// that handler ends. A handler suspended under a modal box (whose nested event loop lets ticks
// and sockets run) still holds the line, so nothing comes between the steps it has yet to take.
// The panel talks through a BelegungsPort, which marks the running handler at each use.

#include "link/SerialPort.h"

namespace vantiro {

// The panel's port, passed through, marking the running handler as one that uses the line.
class BelegungsPort : public PortHuelle {
public:
    using PortHuelle::PortHuelle;

    void open(const std::string& name) override;
    void close() override;
    void purge() override;
    std::string purgeAndReport() override;
    std::size_t write(std::string_view bytes) override;
    std::optional<char> readByte(std::chrono::milliseconds timeout) override;
};

// A handler that used the line runs now, or waits under a box.
bool leitungBelegt();
// The running handler's exchanges are complete and it does not go on with them: what it does
// next (a box that waits for the user) does not hold the line. Its next use takes it again.
void leitungFreigeben();

} // namespace vantiro
