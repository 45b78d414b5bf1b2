#pragma once
// The serial port on QSerialPort: 9600 baud, 8 data bits, no parity, 1 stop bit, no flow
// control, DTR on, RTS off. Opens a port of the machine's list by name and, on Linux, any
// device by its full path (a pseudo-terminal such as /dev/pts/5 is never listed).
// Used without an event loop: bytes move only inside the waits of write() and readByte().
// readByte() reads from the system directly: one wait and one read take all that has arrived.
// Needs a QCoreApplication in the thread that uses it.

#include "link/SerialPort.h"

#include <QSerialPort>
#include <memory>

namespace vantiro::qt {

class QtSerialPort : public SerialPort {
public:
    QtSerialPort();
    ~QtSerialPort() override;

    void open(const std::string& name) override;
    void close() override;
    bool isOpen() const override;
    // Discards what came in and was not read yet; bytes written are not taken back.
    void purge() override;
    std::string purgeAndReport() override;
    std::size_t write(std::string_view bytes) override;
    std::optional<char> readByte(std::chrono::milliseconds timeout) override;
    // The machine's serial ports, sorted as text (COM1, COM10, COM2, ...).
    std::vector<std::string> portNames() const override;
    std::vector<PortInfo> portInfos() const override; // PortInfos.cpp
    // The device went away: a read reported ReadError or ResourceError (a pty's peer hanging up
    // shows as ReadError), or a failed write or purge found the device hung up. The port is
    // then closed; the next successful open clears it.
    bool gone() const override { return gone_; }

    // How long a write may take: 1000 ms plus 100 ms per character.
    static std::chrono::milliseconds writeTimeout(std::size_t characters);

private:
    [[noreturn]] void fail(const char* what, int savedErrno);
    [[noreturn]] void portGone(const char* what, int savedErrno);
    // After a failed write or purge: gone when the device reports a hang-up or an error.
    [[noreturn]] void failOrGone(const char* what, int savedErrno);

    std::unique_ptr<QSerialPort> port_;
    bool gone_ = false;
    // Bytes read from the system and not handed out yet; next_ is the next one's index.
    std::string arrived_;
    std::size_t next_ = 0;
    // Reads from the system that brought bytes since the last write or purge.
    int chunks_ = 0;
    // One character at 9600 baud: 10 bits.
    static constexpr std::chrono::microseconds kCharacterTime{1042};
};

} // namespace vantiro::qt
