// The settings file as start-up reads it and the close writes it back: any bytes as
// "Vantiro.ini". Start-up never takes a number the ticks cannot use, texts stay within their
// fields, and a write followed by a read and a second write changes nothing.

#include "FuzzSupport.h"

#include "app/Start.h"

#include <cmath>

using namespace vantiro;

namespace {

VantiroDef starten() {
    VantiroDef v;
    startwerteSetzen(v, "21.06.2001", "14:05:09");
    programmVerzeichnisSetzen(v, fuzz::scratchDir());
    einstellungenLesen(v);
    return v;
}

bool gleich(const VantiroDef& a, const VantiroDef& b) {
    return a.Laenge == b.Laenge && a.Breite == b.Breite && a.Zeitzone == b.Zeitzone &&
           a.OrtName == b.OrtName && a.StartBefehl == b.StartBefehl &&
           a.StopBefehl == b.StopBefehl && a.StartTermin == b.StartTermin &&
           a.StopTermin == b.StopTermin && a.StartVerbinden == b.StartVerbinden &&
           a.StopTrennen == b.StopTrennen && a.Sommerzeit == b.Sommerzeit &&
           a.AutoStartStopAktiv == b.AutoStartStopAktiv;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string pfad = fuzz::scratchDir() + kIniDateiName;
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);
    fuzz::writeFile(pfad, eingabe);

    VantiroDef v = starten();
    VANTIRO_FUZZ_CHECK(std::isfinite(v.Laenge) && std::fabs(v.Laenge) <= kIniLaengeGrenze);
    VANTIRO_FUZZ_CHECK(std::isfinite(v.Breite) && std::fabs(v.Breite) <= kIniBreiteGrenze);
    VANTIRO_FUZZ_CHECK(std::isfinite(v.Zeitzone) && std::fabs(v.Zeitzone) <= kIniZeitzoneGrenze);
    VANTIRO_FUZZ_CHECK(v.OrtName.size() <= 50 && v.StartBefehl.size() <= 20 &&
                       v.StopBefehl.size() <= 20 && v.StartTermin.size() <= 14 &&
                       v.StopTermin.size() <= 14);

    einstellungenSchreiben(v);
    const std::string erste = fuzz::readFile(pfad);
    VANTIRO_FUZZ_CHECK(erste.size() == kIniSatzBytes);
    if (size >= kIniSatzBytes) {
        // The bytes without meaning go back as they were read.
        VANTIRO_FUZZ_CHECK(erste.compare(20, 4, eingabe.substr(20, 4)) == 0);
        VANTIRO_FUZZ_CHECK(erste.compare(161, 7, eingabe.substr(161, 7)) == 0);
    }

    VantiroDef wieder = starten();
    VANTIRO_FUZZ_CHECK(gleich(v, wieder));
    einstellungenSchreiben(wieder);
    VANTIRO_FUZZ_CHECK(fuzz::readFile(pfad) == erste);
    return 0;
}
