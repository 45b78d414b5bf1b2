// The protocol log end to end: the real panel (inside this process, driven through its window)
// with --log against vantiro-sim with --log: connect, a few ticks, a goto, a disconnect. Both
// files are read back by one reader; the panel's commands are the simulator's, in order.

#include "PanelSupport.h"

#include "app/VANTIRODEF.h"
#include "apps/panel/PanelApp.h"
#include "cli/Version.h"
#include "panel/MainUnit.h"
#include "qt/FormWindow.h"

#include <QAction>
#include <QPushButton>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>

namespace vantiro::e2e {
namespace {

struct Zeile {
    char marke;
    std::string text;
};

// Any protocol log, the panel's or the simulator's; a line of another form fails the test.
std::vector<Zeile> lesen(const std::string& pfad) {
    static const std::regex form(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z ([<>*]) (.*))");
    std::vector<Zeile> zeilen;
    std::ifstream in(pfad);
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        EXPECT_TRUE(std::regex_match(line, m, form)) << line;
        if (!m.empty()) {
            zeilen.push_back({m.str(1)[0], m.str(2)});
        }
    }
    return zeilen;
}

std::vector<std::string> mitMarke(const std::vector<Zeile>& zeilen, char marke) {
    std::vector<std::string> texte;
    for (const Zeile& z : zeilen) {
        if (z.marke == marke) {
            texte.push_back(z.text);
        }
    }
    return texte;
}

TEST(ProtokollE2E, ConnectTicksGotoAndDisconnectInTheSimulatorsLineForm) {
    PanelSession session;
    qt::ProgramOptions options;
    options.ports = {session.simPath()};
    options.connect = true;
    options.logFile = session.dir().file("vantiro.log");
    qt::PanelApp app(options, session.dir().path().string());
    std::vector<qt::QtPlatform::Box> boxes;
    app.platform().boxPresenter = [&](const qt::QtPlatform::Box& b) { boxes.push_back(b); };
    TLX200Form& panel = app.programm().panel();
    qt::FormWindow& fenster = *app.window("LX200Form");

    ASSERT_TRUE(waitForPolls(session, 3)) << shown(session.simLog());
    auto* gotoKnopf = fenster.findChild<QPushButton*>("GotoButton");
    ASSERT_NE(gotoKnopf, nullptr);
    gotoKnopf->click();
    const std::size_t nachGoto = session.simLog().size();
    ASSERT_TRUE(waitForPolls(session, 1, nachGoto)) << shown(session.simLog());
    fenster.action(panel.trennen1)->trigger();
    ASSERT_TRUE(runEventsUntil([] { return !V().TeleskopVerbunden; }, 10s));
    EXPECT_TRUE(errorTexts(boxes).empty());

    const std::vector<Zeile> protokoll = lesen(options.logFile);
    const std::vector<Zeile> simulator = lesen(session.logPath());
    // The simulator logs what it received with the bytes the panel's log shows for what it sent,
    // so the two command columns are the same, line for line.
    EXPECT_EQ(mitMarke(simulator, '>').size(), simulator.size());
    EXPECT_EQ(mitMarke(protokoll, '>'), mitMarke(simulator, '>'));
    EXPECT_EQ(mitMarke(simulator, '>').size(), session.simLog().size());

    // The events and replies in their order: each reply with the time it took.
    std::vector<std::string> folge;
    const std::regex antwort(R"(\[\d+ ms\] .+)");
    for (const Zeile& z : protokoll) {
        if (z.marke == '<') {
            EXPECT_TRUE(std::regex_match(z.text, antwort)) << z.text;
        }
        const std::string eintrag = std::string(1, z.marke) + " " + z.text;
        for (const char* gesucht :
             {"* Verbindungsaufbau: ", "> \\x06", "< [", "> #:GR#", "* Verbindung steht", "> #:GT#",
              "> #:MS#", "> #:U#", "* Verbindung getrennt"}) {
            if (eintrag.rfind(gesucht, 0) == 0 && (folge.empty() || folge.back() != gesucht)) {
                folge.emplace_back(gesucht);
            }
        }
    }
    const std::vector<std::string> kern = {"* Verbindungsaufbau: ",
                                           "> \\x06",
                                           "< [",
                                           "> #:GR#",
                                           "< [",
                                           "> #:U#",
                                           "< [", // zone, site and find limits
                                           "* Verbindung steht",
                                           "> #:GT#",
                                           "< ["};
    ASSERT_GE(folge.size(), kern.size());
    EXPECT_TRUE(std::equal(kern.begin(), kern.end(), folge.begin()))
        << ::testing::PrintToString(folge);
    EXPECT_NE(std::find(folge.begin(), folge.end(), "> #:MS#"), folge.end());
    ASSERT_GE(folge.size(), 2U);
    EXPECT_EQ(folge[folge.size() - 2], "> #:U#");
    EXPECT_EQ(folge.back(), "* Verbindung getrennt");
    // The file begins with who wrote it; a connect says the port with its settings.
    ASSERT_FALSE(protokoll.empty());
    EXPECT_EQ(protokoll.front().marke, '*');
    EXPECT_EQ(protokoll.front().text.rfind(std::string("vantiro ") + cli::version() + ", Qt ", 0),
              0U)
        << protokoll.front().text;
    const std::vector<std::string> ereignisse = mitMarke(protokoll, '*');
    const auto enthalten = [&](const std::string& t) {
        return std::find(ereignisse.begin(), ereignisse.end(), t) != ereignisse.end();
    };
    EXPECT_TRUE(enthalten("Datenordner: " + session.dir().path().string()));
    EXPECT_TRUE(enthalten("PC: Zeitzone +1.00 h, Sommerzeit " +
                          std::string(V().Sommerzeit ? "ja" : "nein") +
                          ", Ort Hamburg, Länge -10.0000° (West positiv), Breite 53.6000°"))
        << ::testing::PrintToString(ereignisse);
    const auto aufbau = std::find_if(protokoll.begin(), protokoll.end(), [](const Zeile& z) {
        return z.text.rfind("Verbindungsaufbau: ", 0) == 0;
    });
    ASSERT_NE(aufbau, protokoll.end());
    EXPECT_EQ(aufbau->text, "Verbindungsaufbau: " + session.simPath());
    const auto port = std::find_if(aufbau, protokoll.end(),
                                   [](const Zeile& z) { return z.text.rfind("Port: ", 0) == 0; });
    ASSERT_NE(port, protokoll.end());
    EXPECT_EQ(port->text,
              "Port: " + session.simPath() + " (seriell, 9600 Baud 8N1, ohne Flusssteuerung)");
    // The acknowledge's answer: the simulator's mounting, one character.
    const auto ack =
        std::find_if(aufbau, protokoll.end(), [](const Zeile& z) { return z.text == "\\x06"; });
    ASSERT_NE(ack, protokoll.end());
    ASSERT_NE(ack + 1, protokoll.end());
    EXPECT_TRUE(std::regex_match((ack + 1)->text, std::regex(R"(\[\d+ ms\] P)")))
        << (ack + 1)->text;
}

TEST(ProtokollE2E, ALogThatCannotBeOpenedIsSaidAndThePanelRunsWithout) {
    PanelSession session;
    PanelProcess panel(session, {"--port", session.simPath(), "--connect", "--log",
                                 session.dir().file("fehlt/vantiro.log")});
    EXPECT_TRUE(waitForPolls(session, 1)) << panel.output();
    EXPECT_EQ(panel.terminate(), 0);
    EXPECT_NE(panel.output().find("vantiro: Protokolldatei " +
                                  session.dir().file("fehlt/vantiro.log") +
                                  " kann nicht geöffnet werden: Pfad nicht gefunden; das "
                                  "Panel läuft ohne Protokoll."),
              std::string::npos)
        << panel.output();
}

// A FIFO nobody reads would hold an open that waits for a partner for ever, before the window.
TEST(ProtokollE2E, AFifoWithoutAReaderIsRefusedAtOnce) {
    PanelSession session;
    const std::string fifo = session.dir().file("vantiro.log");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    PanelProcess panel(session, {"--port", session.simPath(), "--connect", "--log", fifo});
    EXPECT_TRUE(waitForPolls(session, 1)) << panel.output();
    EXPECT_EQ(panel.terminate(), 0);
    EXPECT_NE(panel.output().find("vantiro: Protokolldatei " + fifo +
                                  " kann nicht geöffnet werden: keine gewöhnliche Datei; das "
                                  "Panel läuft ohne Protokoll."),
              std::string::npos)
        << panel.output();
}

} // namespace
} // namespace vantiro::e2e
