// Peer: libnova's position of the same comet (2P/Encke as BM_KometPositionEllipse, same site
// and instants): ln_get_ell_body_equ_coords, the distance from the Earth that the parallax
// needs (ln_get_ell_body_earth_dist) and ln_get_parallax, as a topocentric position takes it.
// The main program prints the ratio of this to our BM_KometPositionEllipse.

#include <benchmark/benchmark.h>

#include <libnova/elliptic_motion.h>
#include <libnova/julian_day.h>
#include <libnova/parallax.h>

namespace {

ln_ell_orbit encke() {
    ln_ell_orbit o{};
    const double q = 0.33942, e = 0.84711;
    o.a = q / (1.0 - e);
    o.e = e;
    o.i = 11.35;
    o.w = 187.00;
    o.omega = 334.18;
    o.n = ln_get_ell_mean_motion(o.a);
    ln_date perihel{2023, 10, 22, 0, 0, 0.0};
    o.JD = ln_get_julian_day(&perihel) + 0.63;
    return o;
}

void BM_LibnovaKometPosition(benchmark::State& state) {
    ln_ell_orbit orbit = encke();
    ln_date start{2023, 9, 1, 2, 0, 0.0}; // 04:00 summer time at +1 h
    double jd = ln_get_julian_day(&start);
    ln_lnlat_posn ort{10.0, 53.6}; // libnova: longitude east positive
    for (auto _ : state) {
        jd += 1.0 / 1440.0;
        ln_equ_posn geo{};
        ln_get_ell_body_equ_coords(jd, &orbit, &geo);
        const double delta = ln_get_ell_body_earth_dist(jd, &orbit);
        ln_equ_posn par{};
        ln_get_parallax(&geo, delta, &ort, 0.0, jd, &par);
        benchmark::DoNotOptimize(geo.ra + par.ra);
        benchmark::DoNotOptimize(geo.dec + par.dec);
    }
}
BENCHMARK(BM_LibnovaKometPosition);

// Only the call the comparison is usually quoted for, without the distance.
void BM_LibnovaEquCoords(benchmark::State& state) {
    ln_ell_orbit orbit = encke();
    ln_date start{2023, 9, 1, 2, 0, 0.0};
    double jd = ln_get_julian_day(&start);
    for (auto _ : state) {
        jd += 1.0 / 1440.0;
        ln_equ_posn geo{};
        ln_get_ell_body_equ_coords(jd, &orbit, &geo);
        benchmark::DoNotOptimize(geo.ra);
    }
}
BENCHMARK(BM_LibnovaEquCoords);

} // namespace
