#pragma once
// What the machine knows about its serial ports: QSerialPortInfo's description, manufacturer and
// serial number, and the stable names udev keeps in /dev/serial/by-id.

#include "link/SerialPort.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vantiro::qt {

// The machine's serial ports, USB adapters first, each group sorted by name.
std::vector<PortInfo> machinePortInfos();

// The links of a by-id folder: the device each one leads to (its canonical path) -> the link's
// path. A missing folder gives none; a device with several links keeps the first by name.
std::map<std::string, std::string>
byIdLinks(const std::filesystem::path& folder = "/dev/serial/by-id");

// USB adapters first, otherwise by name; the order of equal names stays.
void sortUsbFirst(std::vector<PortInfo>& ports);

} // namespace vantiro::qt
