// The COM port dialog's list, from a fake port list: each entry is the port's name, with what
// the system knows of it as the entry's hint; an empty list says where adapters appear.

#include "panel/COMPortUnit.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

using text::cp;

PortInfo port(std::string name, std::string description = {}, std::string manufacturer = {},
              std::string serialNumber = {}, std::string byIdPath = {}, bool usb = false) {
    PortInfo p;
    p.name = std::move(name);
    p.description = std::move(description);
    p.manufacturer = std::move(manufacturer);
    p.serialNumber = std::move(serialNumber);
    p.byIdPath = std::move(byIdPath);
    p.usb = usb;
    return p;
}

// A port that lists what it is given and opens nothing.
class FakePortList : public SerialPort {
public:
    std::vector<PortInfo> ports;

    void open(const std::string&) override {}
    void close() override {}
    bool isOpen() const override { return false; }
    void purge() override {}
    std::size_t write(std::string_view) override { return 0; }
    std::optional<char> readByte(std::chrono::milliseconds) override { return std::nullopt; }
    std::vector<std::string> portNames() const override {
        std::vector<std::string> names;
        for (const PortInfo& p : ports) {
            names.push_back(p.name);
        }
        return names;
    }
    std::vector<PortInfo> portInfos() const override { return ports; }
};

TEST(PortBeschreibung, SaysWhatTheSystemKnowsOneLineEach) {
    struct Case {
        PortInfo port;
        std::string wanted;
    };
    const std::string byId = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    const Case cases[] = {
        {port("ttyUSB0", "FT232R USB UART", "FTDI", "A50285BI", byId, true),
         "USB-Adapter: FT232R USB UART (FTDI)\nSeriennummer: A50285BI\n" + byId},
        // The maker named in the description already is not named twice.
        {port("ttyACM0", "Arduino Uno", "Arduino (www.arduino.cc)", "", "", true),
         "USB-Adapter: Arduino Uno (Arduino (www.arduino.cc))"},
        {port("ttyUSB1", "Prolific USB-Serial", "Prolific", "", "", true),
         "USB-Adapter: Prolific USB-Serial"},
        {port("ttyUSB2", "", "", "", "", true), "USB-Adapter"},
        {port("ttyUSB3", "", "FTDI", "", "", true), "USB-Adapter: FTDI"},
        {port("ttyS0"), ""},
        {port("rfcomm0", "Bluetooth", ""), "Bluetooth"},
        {port("ttyS4", "", "", "", "/dev/serial/by-id/pci-serial"), "/dev/serial/by-id/pci-serial"},
        {port("ttyUSB4", cp("Gerät"), "", "", "", true), cp("USB-Adapter: Gerät")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(portBeschreibung(c.port), c.wanted) << c.port.name;
    }
}

TEST(PortListe, EntriesAreTheNamesWithTheirDescriptionsAsHints) {
    FakePortList ports;
    ports.ports = {port("ttyUSB0", "FT232R USB UART", "FTDI", "A50285BI", "", true), port("ttyS0")};
    TComPortForm dialog(ports);
    dialog.FormCreate();
    EXPECT_EQ(dialog.PortComboBox.items(), (std::vector<std::string>{"ttyUSB0", "ttyS0"}));
    EXPECT_EQ(dialog.PortComboBox.itemHints(),
              (std::vector<std::string>{
                  "USB-Adapter: FT232R USB UART (FTDI)\nSeriennummer: A50285BI", ""}));
    // The connect opens and "über Port" shows the name alone.
    EXPECT_EQ(dialog.PortComboBox.text(), "ttyUSB0");

    // The menu's fresh list: new names, new hints, nothing selected.
    ports.ports = {port("ttyACM0", "Arduino Uno", "", "", "", true)};
    dialog.zeigenMitNeuerListe();
    EXPECT_EQ(dialog.PortComboBox.items(), std::vector<std::string>{"ttyACM0"});
    EXPECT_EQ(dialog.PortComboBox.itemHints(),
              std::vector<std::string>{"USB-Adapter: Arduino Uno"});
    EXPECT_EQ(dialog.PortComboBox.itemIndex(), -1);
}

TEST(PortListe, AnEmptyListSaysWhereUsbAdaptersAppear) {
    FakePortList ports;
    TComPortForm dialog(ports);
    dialog.FormCreate();
    EXPECT_TRUE(dialog.PortComboBox.items().empty());
    EXPECT_EQ(dialog.PortComboBox.itemIndex(), -1);
    EXPECT_EQ(dialog.PortComboBox.emptyText(), "Kein serieller Port gefunden");
    EXPECT_TRUE(dialog.UsbHinweis1.visible());
    EXPECT_TRUE(dialog.UsbHinweis2.visible());
}

} // namespace
} // namespace vantiro
