#pragma once
// Published orbital elements of two well-known bodies, one of each record form, for tests that
// need a real comet record.

#include "app/Bahnelement.h"

namespace vantiro::testing {

// 2P/Encke, perihelion-time form (perihelion 2023-10-22.63 UT), J2000.
inline BahnelementFelder encke() {
    BahnelementFelder f;
    f.Name = "2P/Encke";
    f.EpocheJahr = 2023;
    f.EpocheMonat = 10;
    f.EpocheTag = 22.63L;
    f.PerihelDistanz = 0.33942L;
    f.Exzentrizitaet = 0.84711L;
    f.Inklination = 11.35L;
    f.Knoten = 334.18L;
    f.Perihelargument = 187.00L;
    f.Aequinoktium = 2000;
    f.AbsHelligkeit = 14.0L;
    f.Steigung = 2.5L;
    return f;
}

// (1) Ceres, mean-anomaly form (epoch 2020-05-31.0), J2000.
inline BahnelementFelder ceres() {
    BahnelementFelder f;
    f.Name = "(1) Ceres";
    f.EpocheJahr = 2020;
    f.EpocheMonat = 5;
    f.EpocheTag = 31.0L;
    f.HalbeAchse = 2.7691652L;
    f.Exzentrizitaet = 0.0760091L;
    f.Inklination = 10.59407L;
    f.Knoten = 80.30553L;
    f.Perihelargument = 73.59764L;
    f.MittlereAnomalie = 77.37209L;
    f.Aequinoktium = 2000;
    f.AbsHelligkeit = 3.53L;
    f.Steigung = 2.0L;
    return f;
}

} // namespace vantiro::testing
