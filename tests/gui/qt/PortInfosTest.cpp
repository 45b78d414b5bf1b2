// The machine's port list: the stable by-id names found from their links, USB adapters first.

#include "qt/PortInfos.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace vantiro::qt {
namespace {

namespace fs = std::filesystem;

TEST(PortInfos, ByIdLinksLeadFromEachDeviceToItsStableName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root = dir.path().toStdString();
    fs::create_directories(root / "by-id");
    // Ordinary files will do as devices, since only the links and their targets matter.
    std::ofstream(root / "ttyUSB0").put('x');
    std::ofstream(root / "ttyACM0").put('x');
    // A relative target counts from the directory of the link, so this one leads to ttyUSB0 one
    // level up. The next link is absolute, and both kinds must resolve.
    fs::create_symlink("../ttyUSB0", root / "by-id" / "usb-FTDI_FT232R_A50285BI-if00-port0");
    fs::create_symlink(root / "ttyACM0", root / "by-id" / "usb-Arduino_Uno_7563-if00");
    // A second link to the same device. The name that sorts first is expected to win, because
    // directories are read in no fixed order.
    fs::create_symlink(root / "ttyACM0", root / "by-id" / "usb-Zweiter_Name-if00");
    fs::create_symlink("../ttyUSB9", root / "by-id" / "usb-abgezogen-if00"); // dangling
    const auto links = byIdLinks(root / "by-id");
    // The keys are resolved paths, and the temporary directory may itself lie behind a link.
    const std::string usb0 = fs::canonical(root / "ttyUSB0").string();
    const std::string acm0 = fs::canonical(root / "ttyACM0").string();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links.at(usb0), (root / "by-id" / "usb-FTDI_FT232R_A50285BI-if00-port0").string());
    EXPECT_EQ(links.at(acm0), (root / "by-id" / "usb-Arduino_Uno_7563-if00").string());

    // A missing directory gives an empty result and no exception.
    EXPECT_TRUE(byIdLinks(root / "gibt-es-nicht").empty());
}

TEST(PortInfos, UsbAdaptersComeFirstEachGroupByName) {
    std::vector<PortInfo> ports(5);
    const char* names[] = {"ttyS1", "ttyUSB1", "ttyS0", "ttyACM0", "rfcomm0"};
    for (int i = 0; i < 5; ++i) {
        ports[i].name = names[i];
        // True for ttyUSB1 and ttyACM0. For rfcomm0 the first test already fails, so its fourth
        // character is not looked at.
        ports[i].usb = ports[i].name.find("tty") == 0 && ports[i].name[3] != 'S';
    }
    sortUsbFirst(ports);
    std::vector<std::string> order;
    for (const PortInfo& p : ports) {
        order.push_back(p.name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"ttyACM0", "ttyUSB1", "rfcomm0", "ttyS0", "ttyS1"}));
}

TEST(PortInfos, TheMachinesListHasEachNameOnceUsbFirst) {
    // This asks the real machine, so only rules that hold for any list are checked, and an empty
    // list passes.
    const std::vector<PortInfo> ports = machinePortInfos();
    EXPECT_TRUE(
        std::is_partitioned(ports.begin(), ports.end(), [](const PortInfo& p) { return p.usb; }));
    for (std::size_t i = 0; i < ports.size(); ++i) {
        EXPECT_FALSE(ports[i].name.empty());
        for (std::size_t j = i + 1; j < ports.size(); ++j) {
            EXPECT_NE(ports[i].name, ports[j].name);
        }
    }
}

} // namespace
} // namespace vantiro::qt
