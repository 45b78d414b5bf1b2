// vantiro-sim on TCP over loopback: one client at a time, fault options, the command line.
#include "SimProcess.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace vantiro::sim::test {
namespace {

using namespace std::chrono_literals;

// A client; `receiveBuffer` > 0 makes its receive buffer that small.
int connectTo(const std::string& where, int receiveBuffer = 0) {
    // The last colon splits off the port. An empty where(), from a simulator that printed no line,
    // ends here with -1, which the callers' ASSERT_GE reports.
    auto colon = where.rfind(':');
    if (colon == std::string::npos) {
        return -1;
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(std::stoi(where.substr(colon + 1))));
    if (::inet_pton(AF_INET, where.substr(0, colon).c_str(), &addr.sin_addr) != 1) {
        return -1;
    }
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Set before connect(), because TCP settles the window scale during the handshake. A small
    // buffer makes the sender's data back up sooner.
    if (receiveBuffer > 0) {
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    }
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

TEST(SimTcp, ServesOneClientAtATime) {
    // Port 0 leaves the choice of a free port to the system, so tests can run side by side;
    // where() tells the real one.
    SimProcess sim({"--tcp", "0"});
    ASSERT_EQ(sim.where().rfind("127.0.0.1:", 0), 0u) << sim.where();
    int first = connectTo(sim.where());
    ASSERT_GE(first, 0);
    writeAll(first, "#:GT#");
    EXPECT_EQ(readFor(first, 2000ms, '#'), "60.1#");

    // Connects while the first client is still open, which is what makes it the one too many.
    int second = connectTo(sim.where());
    ASSERT_GE(second, 0);
    writeAll(second, "#:GT#");
    EXPECT_EQ(readFor(second, 2000ms), ""); // turned away: closed without a reply
    ::close(second);

    // Switches the coordinate format on the first connection; the reply read on a later one shows
    // whether the setting belongs to the telescope or went with the client.
    writeAll(first, "#:U#");
    ::close(first);
    // The next client is served once the simulator has seen the first one leave; until then it
    // is turned away like the second, so try again for a bounded time.
    std::string ra;
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (ra.empty() && std::chrono::steady_clock::now() < deadline) {
        int third = connectTo(sim.where());
        ASSERT_GE(third, 0);
        writeAll(third, "#:GR#");
        // A client that is turned away reads an empty string, which keeps the loop going; the
        // first reply with content ends it.
        ra = readFor(third, 500ms, '#');
        ::close(third);
    }
    // The long form, like 12:34:56#, has 9 characters, the short one, like 12:34.5#, has 8.
    EXPECT_EQ(ra.size(), 9u) << ra; // the telescope kept its high precision
}

TEST(SimTcp, DropsAClientThatStopsReadingAndServesTheNext) {
    SimProcess sim({"--tcp", "0"});
    // The 4096 bytes asked for here keep the kernel from taking in many replies on the client's
    // behalf, so they pile up in the simulator.
    int lazy = connectTo(sim.where(), 4096);
    ASSERT_GE(lazy, 0) << sim.where();
    // Queries without end and nothing read: the simulator hangs up once its queue is full.
    floodWithoutReading(lazy, "#:GR#", 64u * 1024 * 1024, 10000ms);
    // This carries the verdict, not the flood's result: replies already under way are read away
    // first, until the end of the connection shows or 5 s are over.
    EXPECT_TRUE(endsWithin(lazy, 5000ms)) << "the simulator kept the client that reads nothing";
    ::close(lazy);
    std::string reply;
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (reply.empty() && std::chrono::steady_clock::now() < deadline) {
        int next = connectTo(sim.where());
        ASSERT_GE(next, 0);
        writeAll(next, "#:GT#");
        reply = readFor(next, 500ms, '#');
        ::close(next);
    }
    EXPECT_EQ(reply, "60.1#");
    // 0 means the child exited after SIGTERM within the 3 s of stop(); had SIGKILL been needed,
    // the result would be -1.
    EXPECT_EQ(sim.stop(), 0) << "the simulator did not end by itself";
}

// `what` selects the branch in the test body and also names the test, so it must be unique and
// made of letters, digits or underscores. A new value needs a branch of its own, as one that
// matches none checks nothing beyond the connection.
struct FaultCase {
    std::vector<std::string> options;
    const char* what;
};

class SimTcpFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SimTcpFaults, ClientSeesTheFault) {
    std::vector<std::string> args = {"--tcp", "0"};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    SimProcess sim(args);
    int fd = connectTo(sim.where());
    ASSERT_GE(fd, 0) << sim.where();
    const std::string what = GetParam().what;
    // Taken before the request goes out, so the measured span covers the simulator's whole delay
    // and the lower bounds below hold.
    auto start = std::chrono::steady_clock::now();
    writeAll(fd, "#:GT#");
    if (what == "silent") {
        EXPECT_EQ(readFor(fd, 300ms), "");
    } else if (what == "garbage") {
        std::string got = readFor(fd, 2000ms, '#');
        // Two bytes of garbage and the five of "60.1#" make 7; what the two are is left open, so
        // the comparison starts at index 2.
        ASSERT_EQ(got.size(), 7u);
        EXPECT_EQ(got.substr(2), "60.1#");
    } else if (what == "slow") {
        // Half of the 300 ms delay must pass in silence; the second read then gets the reply
        // whole.
        EXPECT_EQ(readFor(fd, 150ms), "");
        EXPECT_EQ(readFor(fd, 2000ms, '#'), "60.1#");
        EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    } else if (what == "split") {
        // Byte by byte, 40 ms apart: the first read gets one byte, the whole takes 160 ms.
        EXPECT_EQ(readFor(fd, 2000ms, '6'), "6");
        // Had two bytes come together, the first read would have returned "60" and this one would
        // lack its zero. Five bytes have four gaps between them, 4 x 40 = 160 ms.
        EXPECT_EQ(readFor(fd, 2000ms, '#'), "0.1#");
        EXPECT_GE(std::chrono::steady_clock::now() - start, 160ms);
    }
    ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(Options, SimTcpFaults,
                         ::testing::Values(FaultCase{{"--silent"}, "silent"},
                                           FaultCase{{"--garbage", "2"}, "garbage"},
                                           FaultCase{{"--delay", "300"}, "slow"},
                                           FaultCase{{"--split", "--split-gap", "40"}, "split"}),
                         [](const auto& info) { return std::string(info.param.what); });

// The telescope's clock starts at the instant given and runs on; its date and local time are
// a zone away (here an hour east of Greenwich, past midnight).
TEST(SimCommandLine, UtcSetsTheTelescopesClock) {
    // The offset is what must be added to local time to get UTC, so local time is 23:30 - (-1 h) =
    // 00:30 on the next day, 5 January.
    SimProcess sim({"--tcp", "0", "--utc", "2027-01-04T23:30:00Z", "--utc-offset", "-1"});
    int fd = connectTo(sim.where());
    ASSERT_GE(fd, 0) << sim.where();
    writeAll(fd, "#:GC#");
    EXPECT_EQ(readFor(fd, 2000ms, '#'), "01/05/27#");
    writeAll(fd, "#:GL#");
    const std::string local = readFor(fd, 2000ms, '#');
    // Comparing as text works because the format has a fixed width with leading zeros. Nine
    // seconds are allowed for the start and the two queries.
    EXPECT_TRUE(local >= "00:30:00#" && local <= "00:30:09#") << local;
    writeAll(fd, "#:GG#");
    EXPECT_EQ(readFor(fd, 2000ms, '#'), "-01#");
    ::close(fd);
}

// The log opens as the panel's: a FIFO nobody reads, a folder or another user's link is refused
// at once with a German line, and the simulator serves without a log and ends on SIGTERM.
TEST(SimLog, WhatIsNoFileOfOursIsRefusedAndTheSimulatorRunsWithout) {
    ::vantiro::testing::TempDir dir;
    // Opening a FIFO for writing normally blocks until somebody reads it, which is the hang the
    // one-second limit below would catch.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(dir.path() / "ordner");
    struct Case {
        std::string log;
        const char* says;
    } cases[] = {
        {dir.file("fifo"), "keine gewöhnliche Datei"},
        {dir.file("ordner"), "keine gewöhnliche Datei"},
    };
    for (const auto& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        // The stderr file is truncated at each start, so the text read below belongs to this case
        // alone.
        SimProcess sim({"--tcp", "0", "--log", c.log}, dir.file("stderr"));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << c.log;
        EXPECT_EQ(sim.where().rfind("127.0.0.1:", 0), 0u) << c.log << ": " << sim.where();
        const int client = connectTo(sim.where());
        ASSERT_GE(client, 0);
        writeAll(client, "#:GT#");
        EXPECT_EQ(readFor(client, 2000ms, '#'), "60.1#");
        ::close(client);
        EXPECT_EQ(sim.stop(), 0) << c.log << ": ends on SIGTERM";
        // Read after stop(), when the child is gone and nothing more can be added to the file.
        const std::string err = dir.read("stderr");
        EXPECT_NE(err.find("Protokolldatei " + c.log + " kann nicht geöffnet werden: " + c.says +
                           "; der Simulator läuft ohne Protokoll"),
                  std::string::npos)
            << err;
    }
    // The refused FIFO must still be one, neither removed nor replaced by a regular log file.
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(SimLog, AnotherUsersLinkInASharedFolderIsNotFollowed) {
    // Handing a link to another user takes root's rights, so the setup below cannot be made
    // without them.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "links of another user need root";
    }
    ::vantiro::testing::TempDir dir;
    std::filesystem::create_directory(dir.path() / "offen");
    // World-writable with the sticky bit, the mode usual for /tmp, where any user may place a link
    // under a name that is expected.
    ASSERT_EQ(::chmod(dir.file("offen").c_str(), 01777), 0);
    dir.write("geheim", "bleibt");
    ASSERT_EQ(::chmod(dir.file("geheim").c_str(), 0600), 0);
    const std::string link = dir.file("offen/sim.log");
    std::filesystem::create_symlink(dir.file("geheim"), link);
    // lchown changes the link itself; chown would follow it and give away the file it points to.
    // 65534 is the usual id of nobody, the name expected in the message below.
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
    {
        SimProcess sim({"--tcp", "0", "--log", link}, dir.file("stderr"));
        const int client = connectTo(sim.where());
        ASSERT_GE(client, 0);
        writeAll(client, "#:GT#");
        EXPECT_EQ(readFor(client, 2000ms, '#'), "60.1#");
        ::close(client);
        EXPECT_EQ(sim.stop(), 0);
    }
    // The simulator runs as root here, so the file's mode of 0600 would not stop a write through
    // the link; unchanged content shows that none took place.
    EXPECT_EQ(dir.read("geheim"), "bleibt");
    EXPECT_NE(dir.read("stderr").find("symbolische Verknüpfung gehört nobody"), std::string::npos)
        << dir.read("stderr");
}

TEST(SimCommandLine, HelpExplainsEveryOption) {
    std::string out;
    EXPECT_EQ(runToEnd({"--help"}, out), 0);
    for (const char* option :
         {"--pty",           "--tcp",        "--listen",     "--log",        "--silent",
          "--garbage",       "--drop-every", "--split",      "--split-gap",  "--delay",
          "--delay-replies", "--pace",       "--baud",       "--latency",    "--alignment",
          "--slew-rate",     "--settle",     "--date-pause", "--utc-offset", "--utc",
          "--help",          "--version"}) {
        EXPECT_NE(out.find(option), std::string::npos) << option;
    }
    EXPECT_NE(out.find("CNGC 1-7840"), std::string::npos) << out;
    EXPECT_EQ(runToEnd({"--version"}, out), 0);
    // rfind with position 0 tries the match at the start alone, so this checks a prefix.
    EXPECT_EQ(out.rfind("vantiro-sim 1.", 0), 0u) << out;
}

TEST(SimCommandLine, RefusesBadArgumentsWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{}, "--pty oder --tcp"},
        {{"--tcp"}, "braucht einen Wert"},
        {{"--tcp", "70000"}, "ungültiger Wert für --tcp"},
        {{"--pty", "--tcp", "1"}, "nur eine von --pty und --tcp"},
        {{"--pty", "--bogus"},
         "unbekannte Option: --bogus\n„vantiro-sim --help“ zeigt die Optionen."},
        {{"--pty", "--alignment", "X"}, "A, L, P oder G"},
        {{"--tcp", "0", "--listen", "nirgendwo"},
         "Ungültige Adresse nirgendwo: keine IPv4- oder IPv6-Adresse"},
        {{"--tcp", "0", "--listen", "-1"}, "Ungültige Adresse -1: keine IPv4- oder IPv6-Adresse"},
        {{"--tcp", "0", "--listen", "192.0.2.1"},
         "TCP-Port nicht verfügbar: die Adresse gehört zu keiner Netzwerkschnittstelle"},
        {{"--pty", "--utc", "19:00"}, "ungültiger Wert für --utc: „19:00“ (Zeitpunkt in UTC"},
    };
    for (const auto& c : cases) {
        std::string out;
        int rc = runToEnd(c.args, out);
        EXPECT_NE(rc, 0) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << "wanted \"" << c.says << "\" in: " << out;
    }
}

} // namespace
} // namespace vantiro::sim::test
