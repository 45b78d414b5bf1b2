// The benchmarks' own main: the usual console output, then the ratios against the peers that
// ran in the same run.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The console reporter that also keeps the time of each benchmark (nanoseconds per iteration).
class Sammler : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, as the library's own reporter does.
    Sammler() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        // One time per benchmark: its median where repetitions ran, else its single run.
        for (const Run& r : runs) {
            if (r.error_occurred) {
                continue;
            }
            if (r.run_type == Run::RT_Iteration && !mediane.count(r.run_name.function_name)) {
                zeiten[r.run_name.function_name] = r.GetAdjustedRealTime();
            } else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                zeiten[r.run_name.function_name] = r.GetAdjustedRealTime();
                mediane.insert(r.run_name.function_name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> zeiten;
    std::set<std::string> mediane;
};

void verhaeltnis(const Sammler& s, const char* peer, const char* unser) {
    const auto p = s.zeiten.find(peer);
    const auto u = s.zeiten.find(unser);
    if (p != s.zeiten.end() && u != s.zeiten.end() && u->second > 0) {
        std::printf("%s / %s: %.1fx\n", peer, unser, p->second / u->second);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    verhaeltnis(sammler, "BM_LibnovaKometPosition", "BM_KometPositionEllipse");
    verhaeltnis(sammler, "BM_LibnovaEquCoords", "BM_KometPositionEllipse");
    verhaeltnis(sammler, "BM_LibnovaKometPosition", "BM_KometenEinZeitpunkt");
    benchmark::Shutdown();
    return 0;
}
