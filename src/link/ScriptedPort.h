#pragma once
// A serial port for tests: records every write, answers from a script, and lets time-outs pass
// without waiting (it adds them to `waited` instead).

#include "link/SerialPort.h"

#include <chrono>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vantiro {

class ScriptedPort : public SerialPort {
public:
    void open(const std::string& name) override;
    void close() override;
    bool isOpen() const override { return open_; }
    void purge() override;
    std::string purgeAndReport() override;
    std::size_t write(std::string_view bytes) override;
    std::optional<char> readByte(std::chrono::milliseconds timeout) override;
    void replyExpected(std::size_t bytes) override { awaited.push_back(bytes); }
    std::vector<std::string> portNames() const override { return names; }
    bool gone() const override { return gone_; }
    bool isNetwork() const override { return network; }
    // Virtual time: what the time-outs let pass.
    std::chrono::steady_clock::time_point now() const override {
        return std::chrono::steady_clock::time_point(waited);
    }

    // The device goes away (a USB adapter pulled): the port reports gone(), releases itself, and
    // every write, read and purge fails with a port error, as opening does until plugIn().
    void unplug();
    void plugIn() { unplugged_ = false; }

    // Bytes that arrive now, ahead of whatever comes next.
    void feed(std::string_view bytes) { input.append(bytes); }
    // Whenever exactly `command` is written, `reply` arrives.
    void respond(std::string command, std::string reply) {
        replies[std::move(command)] = std::move(reply);
    }

    std::vector<std::string> names{"COM1", "COM2"};
    std::string input;                          // bytes waiting to be read
    std::vector<std::string> writes;            // every write, in order
    std::map<std::string, std::string> replies; // command -> reply
    std::vector<std::string> opened;            // names opened, in order
    std::vector<std::size_t> awaited;           // every reply length announced, in order
    std::chrono::milliseconds waited{0};        // time-outs that passed
    int purges = 0;
    bool network = false;          // isNetwork()
    bool writesFail = false;       // write() sends nothing
    std::set<std::string> refused; // writes of exactly these commands send nothing
    std::string openError;         // non-empty: open() throws PortError with it
    std::string readError;         // non-empty: readByte() throws PortError with it

private:
    void checkPresent(const char* what) const;
    bool open_ = false;
    bool gone_ = false;
    bool unplugged_ = false;
};

} // namespace vantiro
