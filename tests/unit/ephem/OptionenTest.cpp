// The command line of vantiro-ephem, read in process: both forms of every option.

#include "tools/ephem/Optionen.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vantiro::ephem {
namespace {

// The fields the options set, for comparing with a line of the table.
std::string zusammenfassung(const Optionen& o) {
    // Looked up by the numeric value of Ziel, so the words must stand in the order of its
    // enumerators. An enumerator added there needs its word here as well, or the lookup below runs
    // past the array. The same holds for the words of the request in the next line.
    const char* ziel[] = {"comet", "all", "sun", "moon"};
    const char* anfrage[] = {"run", "help", "version"};
    std::ostringstream s;
    // Writes an option only if it was given, so a summary tells "not given" from a given zero or
    // false. With --no-dst it reads "dst=0", with --dst "dst=1", and with neither there is no
    // "dst" in it at all.
    auto wahl = [&s](const char* name, const auto& w) {
        if (w) {
            s << " " << name << "=" << *w;
        }
    };
    // Numbers come out without leading zeros: "01.09.2023" with "04:00:00" is summed up as
    // "1.9.2023 4:0:0". The comet number is added only when a comet is the target, giving "comet3"
    // but plain "sun".
    s << anfrage[static_cast<int>(o.anfrage)] << " " << o.tag << "." << o.monat << "." << o.jahr
      << " " << o.stunde << ":" << o.minute << ":" << o.sekunde << " "
      << ziel[static_cast<int>(o.ziel)] << (o.ziel == Ziel::Komet ? std::to_string(o.komet) : "");
    wahl("zone", o.zone);
    wahl("dst", o.sommerzeit);
    wahl("lat", o.breite);
    wahl("lon", o.laenge);
    wahl("elements", o.elemente);
    // Step, count and directory are written whether set or not, so each expected summary also pins
    // their defaults: "every=0x1 dir=" is what remains when --every, --count and --dir are absent.
    s << " every=" << o.schritt << "x" << o.anzahl << (o.json ? " json" : "")
      << " dir=" << o.ordner.dir << (o.ordner.user ? " user" : "");
    return s.str();
}

TEST(EphemOptionen, BeideFormenUndJederFehler) {
    // Several rows depend on the order of the checks. A bad date on its own reports the date and
    // not the missing --time, so values are judged before completeness. The row with --version
    // before --bogus expects no complaint, and --help alone needs neither date nor target.
    const struct {
        std::vector<std::string> args;
        std::string erwartet; // the summary, or the message of the mistake
    } faelle[] = {
        {{"--date", "29.02.2024", "--time", "23:59:58", "--sun"},
         "run 29.2.2024 23:59:58 sun every=0x1 dir="},
        {{"--date=31.12.2026", "--time=00:00:00", "--moon", "--json"},
         "run 31.12.2026 0:0:0 moon every=0x1 json dir="},
        {{"--date", "01.09.2023", "--time", "04:00:00", "--comet", "3", "--zone", "-3,5", "--dst",
          "--lat", "12,5S", "--lon", "10O", "--elements", "b.dat", "--every", "15", "--count", "4"},
         "run 1.9.2023 4:0:0 comet3 zone=-3.5 dst=1 lat=-12.5 lon=-10 elements=b.dat every=15x4 "
         "dir="},
        {{"--date=01.09.2023", "--time=04:00:00", "--comet=3", "--zone=2", "--no-dst",
          "--lat=53.6N", "--lon=7.25W", "--elements=b.dat", "--every=15", "--count=4", "--dir=/"},
         "run 1.9.2023 4:0:0 comet3 zone=2 dst=0 lat=53.6 lon=7.25 elements=b.dat every=15x4 "
         "dir=/"},
        {{"--all", "--date", "01.09.2023", "--time", "04:00:00", "--user-dir"},
         "run 1.9.2023 4:0:0 all every=0x1 dir= user"},
        {{"--help"}, "help 0.0.0 0:0:0 sun every=0x1 dir="},
        {{"--sun", "--version", "--bogus"}, "version 0.0.0 0:0:0 sun every=0x1 dir="},
        {{"--date", "01.09.2023", "--sun"}, "--date und --time sind nötig"},
        {{"--date", "01.09.2023", "--time", "04:00:00"},
         "genau eine von --comet N, --all, --sun, --moon angeben"},
        {{"--date", "01.09.2023", "--time", "04:00:00", "--all", "--sun"},
         "genau eine von --comet N, --all, --sun, --moon angeben"},
        {{"--date", "31.04.2023"},
         "ungültiger Wert für --date: „31.04.2023“ (kein Tag des Kalenders, erwartet TT.MM.JJJJ)"},
        // Julian through 1582, as the date conversion: 1500 has a 29 February, 1700 has none.
        {{"--date", "29.02.1500", "--time", "12:00:00", "--sun"},
         "run 29.2.1500 12:0:0 sun every=0x1 dir="},
        {{"--date", "29.02.1700"},
         "ungültiger Wert für --date: „29.02.1700“ (kein Tag des Kalenders, erwartet TT.MM.JJJJ)"},
        {{"--date=2023-09-01"}, "ungültiger Wert für --date: „2023-09-01“ (erwartet TT.MM.JJJJ)"},
        {{"--time", "4:00:00"}, "ungültiger Wert für --time: „4:00:00“ (erwartet hh:mm:ss)"},
        {{"--zone=15"}, "ungültiger Wert für --zone: „15“ (Zahl von -14 bis 14)"},
        {{"--zone", "0x1"}, "ungültiger Wert für --zone: „0x1“ (Zahl von -14 bis 14)"},
        {{"--lat", "N"}, "ungültiger Wert für --lat: „N“ (z. B. 53.6N)"},
        {{"--lon=181E"}, "ungültiger Wert für --lon: „181E“ (z. B. 10E oder 7.5W)"},
        {{"--comet", "x"}, "ungültiger Wert für --comet: „x“ (ganze Zahl von 1 bis 1000000)"},
        {{"--count=0"}, "ungültiger Wert für --count: „0“ (ganze Zahl von 1 bis 100000)"},
        {{"--every"}, "Option --every braucht einen Wert (--every MINUTEN)"},
        {{"--sun=1"}, "Option --sun nimmt keinen Wert: --sun=1"},
        {{"--sun", "--sun"}, "Option --sun doppelt angegeben"},
        {{"--dst", "--no-dst"}, "--dst und --no-dst schließen sich aus"},
        {{"--elements="}, "ungültiger Wert für --elements: „“ (ein Dateiname)"},
        {{"--mond"}, "unbekannte Option: --mond"},
        {{"heute"}, "unerwartetes Argument: heute"},
    };
    for (const auto& f : faelle) {
        std::string ist, args;
        for (const std::string& a : f.args) {
            args += " " + a;
        }
        // Summary and error message land in the same string, so one comparison serves both kinds
        // of row: a command line that should fail but parses shows its summary in place of the
        // message. Only UsageError is caught; another exception leaves the loop and fails the
        // test.
        try {
            ist = zusammenfassung(parseOptionen(f.args));
        } catch (const cli::UsageError& e) {
            ist = e.what();
        }
        // EXPECT rather than ASSERT, so one wrong row does not hide those after it. The joined
        // arguments show which command line it was.
        EXPECT_EQ(ist, f.erwartet) << "vantiro-ephem" << args;
    }
}

} // namespace
} // namespace vantiro::ephem
