// The combined port of the program: the simulator's names first, each name opening its port.

#include "qt/PortChoice.h"
#include "link/ScriptedPort.h"

#include <gtest/gtest.h>

namespace vantiro::qt {
namespace {

// A port that can tell that its device is gone.
struct VanishingPort : ScriptedPort {
    // The device counts as present until a test sets this.
    bool vanished = false;
    bool gone() const override { return vanished; }
};

// The ports are declared before the choice that refers to them, so they are built earlier and
// destroyed later. Their names are filled in only after the choice exists, so it has to ask the
// ports whenever a list is wanted.
class Choice : public ::testing::Test {
protected:
    Choice() {
        simulator.names = {"Simulator"};
        // The simulator's name appears here too, to give the list a duplicate to drop.
        machine.names = {"COM1", "COM2", "Simulator"};
    }
    ScriptedPort simulator;
    VanishingPort machine;
    PortChoice choice{simulator, machine};
};

TEST_F(Choice, ListsTheSimulatorFirstAndEachNameOnce) {
    EXPECT_EQ(choice.portNames(), (std::vector<std::string>{"Simulator", "COM1", "COM2"}));
}

TEST_F(Choice, EachNameOpensItsOwnPortAndTrafficFollows) {
    struct Case {
        std::string name;
        ScriptedPort* wanted;
        ScriptedPort* other;
    };
    // A name that no port lists, such as /dev/pts/5, goes to the machine. The simulator comes
    // round again at the end to show that switching back works.
    const Case cases[] = {
        {"Simulator", &simulator, &machine},
        {"COM2", &machine, &simulator},
        {"/dev/pts/5", &machine, &simulator},
        {"Simulator", &simulator, &machine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both ports live through all the rounds, so old writes must go before the exact
        // comparison below. The opened names are kept, which is why only the last one is checked.
        c.wanted->writes.clear();
        c.other->writes.clear();
        choice.open(c.name);
        EXPECT_TRUE(choice.isOpen());
        EXPECT_EQ(c.wanted->opened.back(), c.name);
        c.wanted->feed("1#");
        EXPECT_EQ(choice.write("#:GR#"), 5U);
        EXPECT_EQ(choice.readByte(std::chrono::milliseconds(10)), '1');
        choice.purge();
        // Exactly one entry: neither opening, reading nor purging may write anything to the
        // device.
        EXPECT_EQ(c.wanted->writes, std::vector<std::string>{"#:GR#"});
        EXPECT_TRUE(c.other->writes.empty());
        EXPECT_FALSE(c.other->isOpen());
        choice.close();
        EXPECT_FALSE(choice.isOpen());
    }
}

TEST_F(Choice, OpeningAnOpenPortDoesNothing) {
    choice.open("COM1");
    // The second call is ignored although it names another port. Changing ports takes a close
    // first.
    choice.open("Simulator");
    EXPECT_TRUE(simulator.opened.empty());
    EXPECT_EQ(machine.opened, std::vector<std::string>{"COM1"});
}

TEST_F(Choice, AFailedOpenLeavesThePortClosed) {
    machine.openError = "Unable to open com port (win error code: 2)";
    EXPECT_THROW(choice.open("COM1"), PortError);
    EXPECT_FALSE(choice.isOpen());
    // The error is still set on the machine, but the simulator is a different port. If the failed
    // attempt had left the choice open, this call would do nothing.
    choice.open("Simulator");
    EXPECT_TRUE(choice.isOpen());
}

TEST_F(Choice, LeadingNamesHeadTheListAndOpenWhateverClaimsThem) {
    // The repeated first name is dropped, and of the ports' own names only COM1 is left to follow.
    // Being moved up does not change who opens a name: Simulator still goes to the simulator.
    choice.setLeadingNames({"/dev/pts/5", "Simulator", "COM2", "/dev/pts/5"});
    EXPECT_EQ(choice.portNames(),
              (std::vector<std::string>{"/dev/pts/5", "Simulator", "COM2", "COM1"}));
    choice.open("/dev/pts/5");
    EXPECT_EQ(machine.opened, std::vector<std::string>{"/dev/pts/5"});
    choice.close();
    choice.open("Simulator");
    EXPECT_EQ(simulator.opened, std::vector<std::string>{"Simulator"});
}

TEST_F(Choice, APortAddedWithAClaimOpensTheNamesItClaims) {
    ScriptedPort network;
    network.names = {};
    // Any name with a colon belongs to this port. The claim has to be asked before the machine,
    // which takes names nobody lists.
    choice.addPort(network, [](const std::string& name) { return name.find(':') != name.npos; });
    choice.setLeadingNames({"localhost:4030"});
    EXPECT_EQ(choice.portNames().front(), "localhost:4030");
    choice.open("localhost:4030");
    EXPECT_EQ(network.opened, std::vector<std::string>{"localhost:4030"});
    EXPECT_TRUE(machine.opened.empty());
    EXPECT_TRUE(simulator.opened.empty());
}

TEST_F(Choice, TellsWhenTheOpenPortsDeviceIsGone) {
    choice.open("Simulator");
    machine.vanished = true;
    EXPECT_FALSE(choice.gone()); // another port's device
    // Needed because opening is ignored while a port is open.
    choice.close();
    choice.open("COM1");
    EXPECT_TRUE(choice.gone());
}

// What the machine knows of its ports reaches the list, also for a name the options put first.
struct DescribedPort : ScriptedPort {
    std::vector<PortInfo> infos;
    std::vector<PortInfo> portInfos() const override { return infos; }
};

// Two leading names, one from the simulator and two from the machine make five, but ttyS0 occurs
// twice, so four remain. The unknown /dev/pts/5 still gets an entry with its name.
TEST(ChoiceInfos, KeepWhatEachPortKnowsInTheListsOrder) {
    ScriptedPort simulator;
    simulator.names = {"Simulator"};
    DescribedPort machine;
    PortInfo usb;
    usb.name = "ttyUSB0";
    usb.description = "FT232R USB UART";
    usb.usb = true;
    PortInfo builtIn;
    builtIn.name = "ttyS0";
    machine.infos = {usb, builtIn};
    PortChoice choice{simulator, machine};
    choice.setLeadingNames({"/dev/pts/5", "ttyS0"});
    const std::vector<PortInfo> infos = choice.portInfos();
    ASSERT_EQ(infos.size(), 4u);
    EXPECT_EQ(infos[0].name, "/dev/pts/5");
    EXPECT_EQ(infos[1].name, "ttyS0");
    EXPECT_EQ(infos[2].name, "Simulator");
    EXPECT_EQ(infos[3].name, "ttyUSB0");
    EXPECT_EQ(infos[3].description, "FT232R USB UART");
    EXPECT_TRUE(infos[3].usb);
    EXPECT_EQ(choice.portNames(),
              (std::vector<std::string>{"/dev/pts/5", "ttyS0", "Simulator", "ttyUSB0"}));
}

} // namespace
} // namespace vantiro::qt
