/*
 * Links the shared state to the orbit calculation: the chosen record is decoded, reduced to the
 * elements the calculation takes and combined with the PC's clock and site, and the result goes
 * back into the shared state.
 */
#include "app/Objektposition.h"

#include "app/VANTIRODEF.h"

namespace vantiro {

astro::KometElemente kometElemente(const BahnelementFelder& f) {
    astro::KometElemente el;
    el.EpocheJahr = f.EpocheJahr;
    el.EpocheMonat = f.EpocheMonat;
    el.EpocheTag = f.EpocheTag;
    el.Exzentrizitaet = f.Exzentrizitaet;
    el.PerihelDistanz = f.PerihelDistanz;
    el.HalbeAchse = f.HalbeAchse;
    el.MittlereAnomalie = f.MittlereAnomalie;
    el.Knoten = f.Knoten;
    el.Perihelargument = f.Perihelargument;
    el.Inklination = f.Inklination;
    el.Aequinoktium = f.Aequinoktium;
    el.AbsHelligkeit = f.AbsHelligkeit;
    el.Steigung = f.Steigung;
    return el;
}

bool ObjektpositionBerechnen() {
    VantiroDef& v = V();
    // KometIndex counts from 1, so its initial 0 finds no record.
    const TBahnelement* satz = v.bahnelement(v.KometIndex);
    if (satz == nullptr) {
        return false;
    }
    astro::Beobachtung b;
    b.Jahr = v.SystemJahr;
    b.Monat = v.SystemMonat;
    b.Tag = v.SystemTag;
    b.Stunden = v.SystemStunden;
    b.Zeitzone = v.Zeitzone;
    b.Sommerzeit = v.Sommerzeit;
    b.Laenge = v.Laenge;
    b.Breite = v.Breite;
    const auto ort = astro::KometPosition(kometElemente(decodeBahnelement(*satz)), b);
    if (!ort) {
        return false;
    }
    // Written only after both checks have passed, so a failed call leaves no mix of old and new
    // values.
    v.KometRekt = ort->Rekt;
    v.KometDekl = ort->Dekl;
    v.KometHelligkeit = ort->Helligkeit;
    return true;
}

} // namespace vantiro
