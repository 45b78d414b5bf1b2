#pragma once
// The ASCOM Alpaca door put together: the device of the handlers (control/AlpacaGeraet) behind
// the HTTP server, the setup page, the discovery, and the UniqueID from the data folder. Serves
// from its start to the program's end, connected or not (the device then answers "not
// connected"). Lines about its clients go to the hub's sink. Lives on the program thread.

#include "control/AlpacaGeraet.h"
#include "qt/AlpacaDiscovery.h"
#include "qt/AlpacaServer.h"
#include "qt/QtTcpPort.h"

#include <memory>
#include <string>

namespace vantiro::qt {

class AlpacaTuer {
public:
    // Listens on `adresse`; the UniqueID is kept in `ordner`, `ort` (UTF-8) is the Location the
    // management API names. Throws std::runtime_error (German, CP1252) when the address cannot
    // be had. The discovery's port taken by a program that does not share it is said on stderr
    // and in the log; the door then works with its address alone.
    AlpacaTuer(Drehkreuz& kreuz, const TcpAddress& adresse, const std::string& ordner,
               std::string ort);
    ~AlpacaTuer();
    AlpacaTuer(const AlpacaTuer&) = delete;
    AlpacaTuer& operator=(const AlpacaTuer&) = delete;

    // Looks at the clients' clocks (call it every so often).
    void pruefen();
    AlpacaServer& server() { return *server_; }
    AlpacaDiscovery& suche() { return *suche_; }
    const AlpacaEinstellung& einstellung() const { return einstellung_; }

private:
    Drehkreuz& kreuz_;
    AlpacaEinstellung einstellung_;
    std::unique_ptr<AlpacaGeraet> geraet_;
    std::unique_ptr<AlpacaServer> server_;
    std::unique_ptr<AlpacaDiscovery> suche_;
};

} // namespace vantiro::qt
