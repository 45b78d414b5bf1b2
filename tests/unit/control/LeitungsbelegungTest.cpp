// The panel's port wrapper passes on everything the port knows: what the port dialog lists, whether
// the link runs over a network (its patience) and what a purge discarded (the protocol log).
#include "control/Leitungsbelegung.h"
#include "link/ScriptedPort.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

// A port that knows more about its ports than their names.
struct DescribedPort : ScriptedPort {
    std::vector<PortInfo> portInfos() const override {
        return {{"ttyUSB0", "FT232R USB UART", "FTDI", "A10K", "/dev/serial/by-id/usb-FTDI", true}};
    }
};

TEST(BelegungsPort, PassesOnWhatThePortKnows) {
    DescribedPort port;
    port.network = true;
    BelegungsPort panel(port);
    EXPECT_TRUE(panel.isNetwork());
    const std::vector<PortInfo> infos = panel.portInfos();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].description, "FT232R USB UART");
    EXPECT_TRUE(infos[0].usb);
    port.open("COM1");
    port.feed("stale#");
    EXPECT_EQ(panel.purgeAndReport(), "stale#");
    EXPECT_EQ(port.purges, 1);
}

} // namespace
} // namespace vantiro
