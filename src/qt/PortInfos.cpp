/*
 * Builds the machine's serial port list by joining what Qt reports for each port with udev's
 * stable link to the same device. Both sides are reduced to canonical device paths first, since
 * that path is the key they are matched on. The finished entries are sorted last, once each one's
 * USB flag is known.
 */
#include "qt/PortInfos.h"

#include "qt/QtSerialPort.h"
#include "qt/QtText.h"

#include <QSerialPortInfo>
#include <algorithm>
#include <system_error>

namespace vantiro::qt {

std::map<std::string, std::string> byIdLinks(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    // Folder order is unspecified, so the links are gathered and sorted before any is resolved:
    // emplace then keeps the first name for a device.
    std::vector<fs::path> links;
    std::error_code ec;
    // A missing folder sets ec at once and the loop never runs; an error midway keeps the links
    // found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        links.push_back(it->path());
    }
    std::sort(links.begin(), links.end());
    std::map<std::string, std::string> devices;
    for (const fs::path& link : links) {
        // A dangling link fails here and is skipped alone.
        std::error_code broken;
        const fs::path device = fs::canonical(link, broken);
        if (!broken) {
            devices.emplace(device.string(), link.string());
        }
    }
    return devices;
}

void sortUsbFirst(std::vector<PortInfo>& ports) {
    std::stable_sort(ports.begin(), ports.end(), [](const PortInfo& a, const PortInfo& b) {
        // Names compare as text, so ttyUSB10 comes before ttyUSB2.
        return a.usb != b.usb ? a.usb : a.name < b.name;
    });
}

std::vector<PortInfo> machinePortInfos() {
    const std::map<std::string, std::string> links = byIdLinks();
    std::vector<PortInfo> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        PortInfo p;
        p.name = fromQString(info.portName());
        if (std::any_of(ports.begin(), ports.end(),
                        [&p](const PortInfo& known) { return known.name == p.name; })) {
            continue;
        }
        p.description = fromQString(info.description());
        p.manufacturer = fromQString(info.manufacturer());
        p.serialNumber = fromQString(info.serialNumber());
        std::error_code ec;
        // If the path cannot be resolved, the lookup below uses Qt's location as it stands.
        const std::string device =
            std::filesystem::canonical(info.systemLocation().toStdString(), ec).string();
        if (const auto it = links.find(ec ? info.systemLocation().toStdString() : device);
            it != links.end()) {
            p.byIdPath = fromQString(QString::fromStdString(it->second));
        }
        // USB serial drivers name their devices ttyUSB (converters) and ttyACM (modems, Arduinos).
        p.usb = info.hasVendorIdentifier() || info.portName().startsWith("ttyUSB") ||
                info.portName().startsWith("ttyACM") ||
                p.byIdPath.find("/usb-") != std::string::npos;
        ports.push_back(std::move(p));
    }
    sortUsbFirst(ports);
    return ports;
}

std::vector<PortInfo> QtSerialPort::portInfos() const {
    return machinePortInfos();
}

} // namespace vantiro::qt
