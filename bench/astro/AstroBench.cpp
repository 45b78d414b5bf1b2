// The astronomy of one system tick and one comet position. Goals: 1 us and 2.6 us per call.
// Where libnova was found at configure time, its comet position runs beside ours with the
// same orbit and site, and the program ends with the ratio (LibnovaBench.cpp).

#include "astro/KometPosition.h"
#include "astro/MOOLIB.h"
#include "astro/SUNLIB.h"
#include "astro/TIMLIB.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

namespace vantiro::astro {
namespace {

// DATTOMJD, SIDTIME, SUNRADEC and MOONRADEC as the tick calls them, half a second apart.
void BM_SystemTickAstronomie(benchmark::State& state) {
    long double stunden = 21.0L;
    const long double Z = effektiveZone(1.0L, true);
    for (auto _ : state) {
        stunden += 0.5L / 3600.0L;
        const long double mjd = DATTOMJD(1, 9, 2023, stunden);
        const long double T = (mjd - 51544.5L - Z / 24.0L) / 36525.0L;
        benchmark::DoNotOptimize(SIDTIME(mjd - Z / 24.0L, -10.0L));
        benchmark::DoNotOptimize(SUNRADEC(T));
        benchmark::DoNotOptimize(MOONRADEC(T));
    }
}
BENCHMARK(BM_SystemTickAstronomie);

// The parts that dominate: the two short formulas of the tick and the Sun series of a comet.
template <typename Routine> void jahrhunderteMessen(benchmark::State& state, Routine routine) {
    long double T = 0.2366L;
    for (auto _ : state) {
        T += 1e-8L;
        benchmark::DoNotOptimize(routine(T));
    }
}
void BM_SUNRADEC(benchmark::State& state) {
    jahrhunderteMessen(state, SUNRADEC);
}
BENCHMARK(BM_SUNRADEC);
void BM_MOONRADEC(benchmark::State& state) {
    jahrhunderteMessen(state, MOONRADEC);
}
BENCHMARK(BM_MOONRADEC);
void BM_SUNSERIES(benchmark::State& state) {
    jahrhunderteMessen(state, SUNSERIES);
}
BENCHMARK(BM_SUNSERIES);

KometElemente perihelForm(long double q, long double e) {
    KometElemente el;
    el.EpocheJahr = 2023;
    el.EpocheMonat = 10;
    el.EpocheTag = 22.63L;
    el.PerihelDistanz = q;
    el.Exzentrizitaet = e;
    el.Inklination = 11.35L;
    el.Knoten = 334.18L;
    el.Perihelargument = 187.00L;
    el.Aequinoktium = 2000;
    el.AbsHelligkeit = 14.0L;
    el.Steigung = 2.5L;
    return el;
}

void kometMessen(benchmark::State& state, const KometElemente& el) {
    Beobachtung b{2023, 9, 1, 4.0L, 1.0L, true, -10.0L, 53.6L};
    for (auto _ : state) {
        b.Stunden += 1.0L / 60.0L; // one tracking period of a minute
        benchmark::DoNotOptimize(KometPosition(el, b));
    }
}

// 2P/Encke: elliptic solver.
void BM_KometPositionEllipse(benchmark::State& state) {
    kometMessen(state, perihelForm(0.33942L, 0.84711L));
}
BENCHMARK(BM_KometPositionEllipse);

// Hale-Bopp-like e = 0.995 near perihelion: the universal series.
void BM_KometPositionNaheParabel(benchmark::State& state) {
    kometMessen(state, perihelForm(0.914L, 0.995L));
}
BENCHMARK(BM_KometPositionNaheParabel);

// C/2019 Q4-like hyperbola.
void BM_KometPositionHyperbel(benchmark::State& state) {
    kometMessen(state, perihelForm(2.0L, 3.36L));
}
BENCHMARK(BM_KometPositionHyperbel);

// Tracking: the orbit is worked out once, each minute only the instant and the position.
void BM_KometVerfolgung(benchmark::State& state) {
    const std::optional<KometBahn> bahn = kometBahn(perihelForm(0.33942L, 0.84711L));
    Beobachtung b{2023, 9, 1, 4.0L, 1.0L, true, -10.0L, 53.6L};
    for (auto _ : state) {
        b.Stunden += 1.0L / 60.0L;
        benchmark::DoNotOptimize(KometPosition(*bahn, zeitpunkt(b)));
    }
}
BENCHMARK(BM_KometVerfolgung);

// A list of 1000 bodies at one instant, as vantiro-ephem --all computes it: the instant once,
// each body's orbit and position. Time per body.
void BM_KometenEinZeitpunkt(benchmark::State& state) {
    std::vector<KometElemente> liste;
    for (int k = 0; k < 1000; ++k) {
        KometElemente el = perihelForm(0.3L + 0.005L * k, 0.2L + 0.0013L * k); // to e = 1.5
        el.Knoten = 0.36L * k;
        el.Inklination = 0.17L * k;
        el.Perihelargument = 0.29L * k;
        el.EpocheJahr = 2020 + k % 8;
        liste.push_back(el);
    }
    Beobachtung b{2023, 9, 1, 4.0L, 1.0L, true, -10.0L, 53.6L};
    std::size_t k = 0;
    Zeitpunkt zp = zeitpunkt(b);
    for (auto _ : state) {
        if (k == liste.size()) {
            k = 0;
            b.Stunden += 1.0L / 60.0L;
            zp = zeitpunkt(b);
        }
        const std::optional<KometBahn> bahn = kometBahn(liste[k++]);
        benchmark::DoNotOptimize(KometPosition(*bahn, zp));
    }
}
BENCHMARK(BM_KometenEinZeitpunkt);

} // namespace
} // namespace vantiro::astro
