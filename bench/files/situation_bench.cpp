// Saving and opening a situation of 10000 bodies against 20 gravitation steps
// of the loop library on the same 10000 bodies. Each should take less time
// than the 20 steps; the ratios are printed when the program ends (its main()
// belongs to the window-side benchmarks).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/module1.h"
#include "files/filestate.h"
#include "files/situation.h"
#include "platform/core/looplibrary.h"
#include "platform/core/progfolder.h"
#include "scratch_folder.h"

namespace {

constexpr int kBodies = 10000;
constexpr int kSteps = 20;

// Made before the ratios below and so removed after them, with all that
// the saves put in it.
const ScratchFolder Situations("situation");

std::string TempFile() { return (Situations() / "bench.orvl").string(); }

// Seconds per iteration of each benchmark's last run, printed as ratios to
// the library steps at the end.
struct Ratios {
    double save = 0, open = 0, steps = 0;
    ~Ratios() {
        if (steps <= 0) return;
        const struct {
            const char* what;
            double seconds;
        } rows[] = {{"save", save}, {"open", open}};
        for (const auto& r : rows) {
            if (r.seconds <= 0) continue;
            std::printf("situation %s of %d bodies: %.1f ms; %d library steps of %d bodies: %.1f ms; "
                        "ratio %.3f (target below 1)\n",
                        r.what, kBodies, r.seconds * 1e3, kSteps, kBodies, steps * 1e3, r.seconds / steps);
        }
    }
} ratios;

class Stopwatch {
public:
    double PerIteration(const benchmark::State& state) const {
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start_;
        return state.iterations() > 0 ? d.count() / static_cast<double>(state.iterations()) : 0;
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Bodies on a sphere shell of radius 1e9 m with tiny masses and no size:
// no collisions, and the system barely moves over the steps.
void FillShell(engine::BodyTable& t) {
    std::mt19937_64 rng(12345);
    std::normal_distribution<double> g(0.0, 1.0);
    t.objects = kBodies;
    for (int i = 1; i <= kBodies; ++i) {
        const double x = g(rng), y = g(rng), z = g(rng);
        const double s = 1e9 / std::sqrt(x * x + y * y + z * z);
        t.objname[i] = "Body " + std::to_string(i);
        t.objref[i] = i > 1 ? "Body 1" : "";
        t.objx[i] = x * s;
        t.objy[i] = y * s;
        t.objz[i] = z * s;
        t.objvx[i] = g(rng) * 1e3;
        t.objvy[i] = g(rng) * 1e3;
        t.objvz[i] = g(rng) * 1e3;
        t.objmass[i] = 1e-12 * (1 + i % 7);
        t.objsize[i] = 0.0;
        t.objcolor[i] = i * 1663 % 16777216;
    }
}

void PrepareSituation() {
    std::error_code ec;
    std::filesystem::create_directories(Situations(), ec);
    Module1::ResetEngineState();
    Module1::ResetFileState();
    FillShell(Module1::Bodies);
    Module1::Files.isitname = TempFile();
}

void BM_SaveSituation(benchmark::State& state) {
    PrepareSituation();
    const Stopwatch watch;
    for (auto _ : state) {
        if (!Module1::SaveSituation(TempFile())) state.SkipWithError("save failed");
    }
    ratios.save = watch.PerIteration(state);
}

void BM_OpenSituation(benchmark::State& state) {
    PrepareSituation();
    if (!Module1::SaveSituation(TempFile())) {
        state.SkipWithError("save failed");
        return;
    }
    const Stopwatch watch;
    for (auto _ : state) {
        if (Module1::OpenSituation(TempFile()) != Module1::OpenResult::Loaded) state.SkipWithError("open failed");
    }
    ratios.open = watch.PerIteration(state);
    if (Module1::Bodies.objects != kBodies) state.SkipWithError("bodies lost");
}

void BM_LibrarySteps(benchmark::State& state) {
    static const platform::RunLoopFn run = platform::LoadRunLoop(platform::RunningExecutableFolder() + "/" + platform::kLoopLibraryFileName);
    if (!run) {
        state.SkipWithError("Vorquel.so not found beside the program");
        return;
    }
    auto t = std::make_unique<engine::BodyTable>();
    FillShell(*t);
    engine::CollisionLists lists;
    const Stopwatch watch;
    for (auto _ : state) {
        for (int k = 0; k < kSteps; ++k) {
            run(kBodies, t->objmass.data(), t->objx.data(), t->objy.data(), t->objz.data(), t->objvx.data(),
                t->objvy.data(), t->objvz.data(), t->objsize.data(), lists.CollisionA.data(), lists.CollisionB.data());
        }
        benchmark::ClobberMemory();
    }
    ratios.steps = watch.PerIteration(state);
}

BENCHMARK(BM_SaveSituation)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSituation)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibrarySteps)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
