// The one main() of orvalon_bench_app: a QApplication (offscreen unless a
// platform is chosen), every registered benchmark, then the main window's
// passes a second against the library step alone at each size.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Runs the registered benchmarks under one QApplication, then prints how the program's pass rate
// compares with the bare library step. The reporter gathers both rates by body count as results
// come in, so the ratios can be printed only after the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<int, double> passesPerSecond, stepsPerSecond;

    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Skips the mean and median rows that repetitions add; a repeated run overwrites the
            // earlier one.
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            const std::string name = r.benchmark_name();
            // "BM_ProgramPasses/1000/iterations:3/manual_time" gives 1000, as atoi stops at the
            // next slash.
            const int size = std::atoi(name.c_str() + name.find('/') + 1);
            // BM_OverlapRunTurns/10000 also reports passes/s, so without the name test it could
            // replace the disc's figure for 10000.
            if (const auto c = r.counters.find("passes/s"); c != r.counters.end() && name.rfind("BM_ProgramPasses", 0) == 0)
                passesPerSecond[size] = c->second;
            if (const auto c = r.counters.find("steps/s"); c != r.counters.end()) stepsPerSecond[size] = c->second;
        }
    }

    void Ratios() const {
        for (const auto& [size, passes] : passesPerSecond) {
            const auto steps = stepsPerSecond.find(size);
            // A filter may have left out the library step for this size.
            if (steps == stepsPerSecond.end() || steps->second <= 0) continue;
            std::printf("N = %-6d program %8.1f passes/s, library step alone %8.1f steps/s: %5.3f\n", size,
                        passes, steps->second, passes / steps->second);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Must precede the QApplication, which picks its platform when constructed.
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nThe main window's passes against the library step alone:\n");
    reporter.Ratios();
    benchmark::Shutdown();
    return 0;
}
