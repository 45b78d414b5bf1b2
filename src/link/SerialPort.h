#pragma once
// The serial port as the link layer sees it. Implementations: the Qt serial port (real
// hardware), the in-process telescope simulator and a scripted fake for tests.

#include <chrono>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

// An error of the port itself (open, write, read or purge refused by the operating system).
// Its text is shown in an error box by the event dispatcher and ends the running handler.
class PortError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the system knows about a port of the list, so that a user can tell ports apart (texts in
// CP1252, empty where unknown). `name` is what open() takes and the list shows.
struct PortInfo {
    std::string name;
    std::string description;  // the device's own words, e.g. "FT232R USB UART"
    std::string manufacturer; // e.g. "FTDI"
    std::string serialNumber; // of a USB adapter
    std::string byIdPath;     // the name that stays when adapters are replugged (Linux)
    bool usb = false;         // a USB adapter
};

// The most unread input a port holds (in its own buffer; the system's is bounded by itself).
// A reply is at most 1024 bytes; what a peer sends beyond this bound waits in the system, or is
// dropped by the next purge, so that a peer that never stops sending cannot fill the memory.
inline constexpr std::size_t kEingangsgrenze = 4096;

// What the exchanges have seen of the line, kept with the line rather than in the program: the
// telescope's coordinate precision and the patience left for a run of exchanges (see
// LaufBeginnen). A new port object starts with nothing seen.
struct Leitungszustand {
    std::optional<bool> hoheGenauigkeit; // true HH:MM:SS, false HH:MM.T, nullopt not known
    bool abgelaufen = false;             // a reply has timed out in this run
    bool stumm = false;                  // the last read got nothing at all
};

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens the named port with 9600 8N1, no flow control, DTR on, RTS off.
    // Opening an open port does nothing. Throws PortError when the port cannot be opened.
    virtual void open(const std::string& name) = 0;
    // Releases the port; closing a closed port does nothing.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Discards what waits in the input buffer. What was written is kept: a command written just
    // before must still reach the telescope.
    virtual void purge() = 0;
    // As purge(), and gives what it discarded as far as the port sees it (its own buffer and
    // what the system had received), at most about kEingangsgrenze bytes of it.
    virtual std::string purgeAndReport() {
        purge();
        return {};
    }
    // Writes the bytes and waits until they are sent or the write time-out passed;
    // returns how many went out. Throws PortError when the system rejects the write.
    virtual std::size_t write(std::string_view bytes) = 0;
    // Waits at most `timeout` for one byte; nullopt when none came. The wait happens in the
    // operating system, never in a busy loop. Throws PortError when the read fails.
    virtual std::optional<char> readByte(std::chrono::milliseconds timeout) = 0;
    // The reply about to be read is `bytes` long (0: not known, it ends with its "#"). A port may
    // then ask the system for all of it at once and wake when it is there rather than for each
    // byte; readByte() still gives one byte at a time and keeps its time-out. The hint lasts
    // until that many bytes have been read, or until the next write or purge.
    virtual void replyExpected(std::size_t bytes) { (void)bytes; }
    // The names this port can open, as they appear in the port list.
    virtual std::vector<std::string> portNames() const = 0;
    // The same list with what the system knows of each port; by default the names alone.
    virtual std::vector<PortInfo> portInfos() const {
        std::vector<PortInfo> infos;
        for (std::string& name : portNames()) {
            PortInfo info;
            info.name = std::move(name);
            infos.push_back(std::move(info));
        }
        return infos;
    }
    // True once the open port has reported that its device is gone (a USB adapter unplugged, a
    // pseudo-terminal's other end closed, a network peer lost), not merely a failed write. The
    // link then closes without writing; false again after the next successful open.
    virtual bool gone() const { return false; }
    // True for a link over a network (a TCP serial adapter), where a reply may be delayed by
    // more than a serial line ever delays it.
    virtual bool isNetwork() const { return false; }
    // The time the read time-outs pass in. A port with virtual time gives that time, so that a
    // deadline over several reads holds in tests without waiting.
    virtual std::chrono::steady_clock::time_point now() const {
        return std::chrono::steady_clock::now();
    }
    // The line's state as the exchanges follow it; a wrapper gives that of the port it wraps.
    virtual Leitungszustand& leitung() { return leitung_; }

private:
    Leitungszustand leitung_;
};

// A port that passes every call on to another: the base of the wrappers that add one concern
// (the line's use, a recording) and override only the calls that concern touches.
class PortHuelle : public SerialPort {
public:
    explicit PortHuelle(SerialPort& port) : port_(port) {}

    void open(const std::string& name) override { port_.open(name); }
    void close() override { port_.close(); }
    bool isOpen() const override { return port_.isOpen(); }
    void purge() override { port_.purge(); }
    std::string purgeAndReport() override { return port_.purgeAndReport(); }
    std::size_t write(std::string_view bytes) override { return port_.write(bytes); }
    std::optional<char> readByte(std::chrono::milliseconds timeout) override {
        return port_.readByte(timeout);
    }
    void replyExpected(std::size_t bytes) override { port_.replyExpected(bytes); }
    std::vector<std::string> portNames() const override { return port_.portNames(); }
    std::vector<PortInfo> portInfos() const override { return port_.portInfos(); }
    bool gone() const override { return port_.gone(); }
    bool isNetwork() const override { return port_.isNetwork(); }
    std::chrono::steady_clock::time_point now() const override { return port_.now(); }
    Leitungszustand& leitung() override { return port_.leitung(); }

protected:
    SerialPort& port_;
};

} // namespace vantiro
