// Opening a tagged situation of 10 and of 10000 bodies without the file
// system: the text read into a situation value over a fresh one, and the
// whole open as the program does it (its situation captured, the text read
// over it, the result applied). A value should cost what it holds, so the
// 10-body open should take a small fraction of the 10000-body one.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/module1.h"
#include "files/filestate.h"
#include "files/program.h"
#include "files/tagged.h"

namespace {

// The text of a situation of n bodies on a line, each naming the first as
// its reference.
std::string SituationText(int n) {
    Module1::ResetEngineState();
    Module1::ResetFileState();
    files::ResetWindowlessProgram();
    auto& t = Module1::Bodies;
    t.objects = n;
    for (int i = 1; i <= n; ++i) {
        t.objname[i] = "Body " + std::to_string(i);
        t.objref[i] = i > 1 ? "Body 1" : "";
        t.objx[i] = 1e9 * i;
        t.objvy[i] = 1e3 / i;
        t.objmass[i] = 1e-3 * (1 + i % 7);
        t.objsize[i] = 1e3;
        t.objcolor[i] = i * 1663 % 16777216;
    }
    return files::WriteTaggedSituation(files::Program().Capture());
}

void BM_ReadSituationValue(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string text = SituationText(n);
    for (auto _ : state) {
        const std::vector<std::string> lines = files::SplitSituationText(text);
        files::TaggedRead read = files::ReadTaggedSituation(lines, files::Situation{});
        if (read.situation.bodies.objects != n) state.SkipWithError("bodies lost");
        benchmark::DoNotOptimize(read);
    }
}

void BM_OpenSituationValue(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string text = SituationText(n);
    for (auto _ : state) {
        const std::vector<std::string> lines = files::SplitSituationText(text);
        const files::TaggedRead read = files::ReadTaggedSituation(lines, files::Program().Capture());
        files::Program().Apply(read.situation);
    }
    if (Module1::Bodies.objects != n) state.SkipWithError("bodies lost");
}

BENCHMARK(BM_ReadSituationValue)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenSituationValue)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
