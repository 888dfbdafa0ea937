// The one main() of orvalon_bench_ui: a QApplication for the window-side
// benchmarks (offscreen unless a platform is chosen), then every registered
// benchmark, then the ratios the drawing is judged by.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Prints the usual console table and also keeps the time of each successful run by benchmark name,
// so that main can divide one time by another once all have run. The raw numbers are divided, so
// both benchmarks of a ratio must report in the same unit.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> realTime;  // per iteration, in the run's unit

    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Aggregates and failed runs stay out; repetitions share a name, so the last one wins.
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) realTime[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
    }

    void Ratio(const char* what, const std::string& a, const std::string& b) const {
        const auto ia = realTime.find(a), ib = realTime.find(b);
        // A benchmark filtered out or skipped with an error has no entry, and its ratio is left
        // out.
        if (ia == realTime.end() || ib == realTime.end() || ib->second <= 0) return;
        std::printf("%-58s %8.3f  (%s / %s)\n", what, ia->second / ib->second, a.c_str(), b.c_str());
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin while it is constructed.
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (real time):\n");
    for (const char* labels : {"0", "1"}) {
        for (const char* trails : {"0", "1"}) {
            // Must match the registered name exactly, arguments in order: labels 1 and trails 0
            // give BM_Plot/10000/1/0/real_time.
            const std::string frame = std::string("BM_Plot/10000/") + labels + "/" + trails + "/real_time";
            const std::string what = std::string("frame 10000 (labels ") + labels + ", trails " + trails +
                                     ") / library step 10000";
            reporter.Ratio(what.c_str(), frame, "BM_LibraryStep/10000/real_time");
        }
    }
    reporter.Ratio("frame + repaint 10000 (labels on) / library step 10000",
                   "BM_PlotAndRepaint/10000/1/real_time", "BM_LibraryStep/10000/real_time");
    // A result of 1.25 would mean that a pass takes a quarter longer than its step alone.
    reporter.Ratio("pass with drawing 1000 / gravitation step 1000 (overhead)",
                   "BM_PassWithDrawing/1000/real_time", "BM_GravitationStep/1000/real_time");
    reporter.Ratio("pass without drawing 1000 / gravitation step 1000",
                   "BM_PassWithoutDrawing/1000/real_time", "BM_GravitationStep/1000/real_time");
    benchmark::Shutdown();
    return 0;
}
