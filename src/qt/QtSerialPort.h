#pragma once
// The serial port on QSerialPort: 9600 baud, 8 data bits, no parity, 1 stop bit, no flow
// control, DTR on, RTS off. Opens a port of the machine's list by name and, on Linux, any
// device by its full path (a pseudo-terminal such as /dev/pts/5 is never listed).
// Used without an event loop: bytes move only inside the waits of write() and readByte().
// readByte() reads from the system directly: one wait and one read take all that has arrived.
// When the awaited reply's length is known (replyExpected), the wait asks the terminal for that
// many bytes (its minimum count) and wakes once, when they are there.
// Needs a QCoreApplication in the thread that uses it.

#include "link/SerialPort.h"

#include <QSerialPort>
#include <memory>
#include <termios.h>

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
    void replyExpected(std::size_t bytes) override { expected_ = bytes; }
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
    // The next byte of arrived_, counted off the awaited reply.
    char take();
    // Sets the terminal's minimum count, so that a wait for input wakes once that many bytes are
    // there; false where the device is no terminal.
    bool setMinimum(std::size_t bytes);

    // Bytes read from the system and not handed out yet; next_ is the next one's index.
    std::string arrived_;
    std::size_t next_ = 0;
    // Bytes of the awaited reply not handed out yet (replyExpected); 0 when not known.
    std::size_t expected_ = 0;
    // When the last command began to go out, and its length: its reply cannot be whole before the
    // line has carried both.
    std::chrono::steady_clock::time_point lastWrite_{};
    std::size_t lastWriteBytes_ = 0;
    // The terminal's settings as the open left them, and its minimum count as set now (0 when the
    // device is no terminal).
    termios settings_{};
    std::size_t minimum_ = 0;
    // One character at 9600 baud: 10 bits.
    static constexpr std::chrono::nanoseconds kCharacterTime{1041667};
    // How long past the earliest moment a reply of known length could be whole the wait goes on
    // for all of it: a telescope's time to think, or a reply shorter than awaited (another
    // model's form), costs at most this before the bytes that came are taken.
    static constexpr std::chrono::milliseconds kPatience{10};
};

} // namespace vantiro::qt
