#pragma once
// The protocol log of the link: every exchange with the telescope and every event of the link, one
// line each in the form of text/Protokollzeile.h, handed to a sink (the file of `vantiro --log`).
// Without a sink nothing is written and nothing costs more than a test.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro::protokoll {

// Where the lines go. Gets each line whole, without its line end.
class Senke {
public:
    virtual ~Senke() = default;
    virtual void zeile(std::string_view zeile) = 0;
};

// Installs the sink (nullptr: none). The record of every error box shown is laid on by the
// handlers' layer (control/Austauschen.h), which knows the boxes.
void setSenke(Senke* senke);
bool aktiv();

// Bytes written to the telescope.
void befehl(std::string_view bytes);
// Bytes read from the telescope as one reply, and how long it took from the start of the read.
void antwort(std::string_view bytes, std::chrono::milliseconds dauer);
// An event of the link (connect, time-out, purge, port gone, an error box, a client cut off, ...):
// a text of the program (CP1252, as every model text), written as UTF-8.
void ereignis(std::string_view text);

// The header: texts (UTF-8) that say who writes the log and where, for the port `port` (empty:
// none named yet); given by the program. Without one there is no header.
using Kopf = std::function<std::vector<std::string>(const std::string& port)>;
void setKopf(Kopf kopf);
// Writes the header as events: at the start, and with the port's name at every connect.
void kopf(const std::string& port);
// The header for the port named last, as whole log lines: a new file of the log begins with them.
std::vector<std::string> kopfzeilen();

} // namespace vantiro::protokoll
