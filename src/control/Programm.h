#pragma once
// Start-up: brings the program from nothing to its created forms. The caller has installed the
// platform (the toolkit is initialised) and runs the event loop afterwards.

#include "link/SerialPort.h"
#include "toolkit/Form.h"

#include <memory>
#include <string>
#include <vector>

namespace vantiro {

class Drehkreuz;
class TLX200Form;

class Programm {
public:
    // Sets the shared state to its defaults, reads "Vantiro.ini" and "Bahnelem.dat" from
    // `workingDirectory`, and creates every form, the main panel first. `port` is the serial
    // port the panel talks through; it must outlive the program.
    Programm(SerialPort& port, std::string workingDirectory);
    ~Programm();
    Programm(const Programm&) = delete;
    Programm& operator=(const Programm&) = delete;

    TLX200Form& panel();
    // The hub of the shared link, inert until a door joins it.
    Drehkreuz& kreuz();
    // Every form in creation order; the first is the main panel.
    std::vector<tk::Form*> forms() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace vantiro
