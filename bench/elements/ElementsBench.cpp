// Import throughput on a generated MPCORB.DAT of 10^6 lines (goal: 10^6 lines per second on one
// core). The whole read: blocks from the file, the layout of each line, its fields, the record
// and the validity test; the file stays in the page cache after the first pass.

#include "tools/elements/Import.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <unistd.h>

namespace vantiro::elements {
namespace {

constexpr int kZeilen = 1000000;

// One MPCORB line per body, the values varied so that no two lines parse alike.
std::string zeile(int k) {
    const char kMonat[] = "123456789ABC";
    const char kTag[] = "123456789ABCDEFGHIJKLMNOPQRS";
    char epoche[6] = {'K', '2', static_cast<char>('0' + k % 6), kMonat[k % 12], kTag[k % 28], 0};
    char name[40];
    std::snprintf(name, sizeof name, "(%d) Kleinplanet %d", k + 1, k % 977);
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "%07d %5.2f  0.15 %s %9.5f  %9.5f  %9.5f  %9.5f  %9.7f %11.8f %11.7f  0 "
                  "MPO123456  1234  12 1990-2024 0.55 M-v 3Ek MPCLINUX   0000      %-28s20240101",
                  k + 1, 10.0 + (k % 900) / 100.0, epoche, std::fmod(k * 7.123, 360.0),
                  std::fmod(k * 3.7, 360.0), (k % 36000) / 100.0, (k % 3000) / 100.0,
                  (k % 3000) / 10000.0, 0.2 + (k % 100) / 1000.0, 1.8 + (k % 2500) / 1000.0, name);
    return buf;
}

std::string gDatei; // removed at the end

const std::string& datei() {
    static const std::string& pfad = []() -> const std::string& {
        std::string p = (std::filesystem::temp_directory_path() / "vantiro-mpcorb-XXXXXX").string();
        const int fd = ::mkstemp(p.data());
        ::close(fd);
        std::ofstream aus(p, std::ios::binary);
        for (int k = 0; k < kZeilen; ++k) {
            aus << zeile(k) << '\n';
        }
        gDatei = p;
        std::atexit([] { std::filesystem::remove(gDatei); });
        return gDatei;
    }();
    return pfad;
}

class Verwerfen : public std::streambuf {
    int overflow(int c) override { return c; }
};

void importieren(benchmark::State& state, std::vector<std::string> muster) {
    ImportOptionen o;
    o.dateien = {datei()};
    o.muster = std::move(muster);
    Verwerfen puffer;
    std::ostream nichts(&puffer);
    std::uint64_t gefunden = 0;
    for (auto _ : state) {
        std::vector<TBahnelement> saetze;
        Fortschritt f(nichts, false);
        const ImportZaehler z = einlesen(o, kBahnelementMax, saetze, nichts, f);
        if (z.zeilen != kZeilen || z.uebersprungen != 0) {
            state.SkipWithError("unexpected line count or skipped lines");
        }
        gefunden = z.gefunden;
        benchmark::DoNotOptimize(saetze.data());
    }
    state.counters["Zeilen/s"] = benchmark::Counter(static_cast<double>(kZeilen),
                                                    benchmark::Counter::kIsIterationInvariantRate);
    state.counters["gefunden"] = static_cast<double>(gefunden);
}

// Every line a record (the count then exceeds what the panel reads, as for a full MPCORB.DAT).
void BM_ImportMpcorb(benchmark::State& state) {
    importieren(state, {});
}
BENCHMARK(BM_ImportMpcorb)->Unit(benchmark::kMillisecond)->UseRealTime();

// With --match: every name compared as well.
void BM_ImportMpcorbMitMatch(benchmark::State& state) {
    importieren(state, {"kleinplanet 976"});
}
BENCHMARK(BM_ImportMpcorbMitMatch)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace vantiro::elements
