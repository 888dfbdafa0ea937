// Reading the largest class library the list takes: twenty thousand records
// (as many lines as the reader keeps), written by the program or typed by
// hand with a damaged record every hundred. Finding the records by their
// shape weighs every way the lines line up; its time should grow in step
// with the lines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bodies/classlibrary.h"

namespace {

std::vector<std::string> Library(int records, bool damaged) {
    std::vector<std::string> lines;
    for (int k = 0; k < records; ++k) {
        bodies::ClassRecord r{"Class_" + std::to_string(k), "Sun", static_cast<int16_t>(k % 16)};
        r.minMass = 1e-3 * k;
        r.count = k;
        const std::string text = bodies::ClassRecordText(r);
        const std::size_t first = lines.size();
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        if (!damaged) continue;
        // Numbers typed without the trailing blank, and now and then a
        // record that lost a line or gained a note.
        for (std::size_t l = first + 3; l < lines.size(); ++l)
            while (!lines[l].empty() && lines[l].back() == ' ') lines[l].pop_back();
        if (k % 100 == 50) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first + 5));
        if (k % 100 == 99) lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first + 4), "new classes below");
    }
    return lines;
}

void BM_ClassLibraryRead(benchmark::State& state) {
    const auto records = static_cast<int>(state.range(0));
    const std::vector<std::string> lines = Library(records, state.range(1) != 0);
    std::vector<bodies::SkippedLines> skipped;
    for (auto _ : state) {
        const std::vector<bodies::ClassRecord> read = bodies::ReadClassRecords(lines, &skipped);
        benchmark::DoNotOptimize(read.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(lines.size()));
}

}  // namespace

BENCHMARK(BM_ClassLibraryRead)
    ->ArgsProduct({{2000, 20000}, {0, 1}})
    ->ArgNames({"records", "typed"})
    ->Unit(benchmark::kMillisecond);
