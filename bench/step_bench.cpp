// Gravitation step throughput: the built-in step against the loop library on
// 1, 2, 4 and 8 threads, and on 8 threads while one processor is kept busy by
// a spinning process the benchmark starts itself, in body pairs per second.
// After the runs the library's speed-up over the built-in step is printed for
// each size.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/gravity.h"
#include "engine/state.h"
#include "platform/core/progfolder.h"

namespace {

using RunLoopFn = int16_t (*)(int32_t, double*, double*, double*, double*, double*, double*,
                              double*, double*, int32_t*, int32_t*);

struct Vorquel {
    RunLoopFn run = nullptr;
    void (*setThreads)(int32_t) = nullptr;
    int32_t (*setKernel)(int32_t) = nullptr;
};

const Vorquel& Lib() {
    static const Vorquel lib = [] {
        Vorquel v;
        const std::string dir = platform::RunningExecutableFolder();
        void* h = dlopen((dir + "/Vorquel.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!h) return v;
        v.run = reinterpret_cast<RunLoopFn>(dlsym(h, "RunLoop"));
        v.setThreads = reinterpret_cast<void (*)(int32_t)>(dlsym(h, "VorquelSetThreads"));
        v.setKernel = reinterpret_cast<int32_t (*)(int32_t)>(dlsym(h, "VorquelSetKernel"));
        if (!v.setThreads || !v.setKernel) v.run = nullptr;
        return v;
    }();
    return lib;
}

int ProcessorCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Bodies at rest on a sphere shell of radius 1e9 m with tiny masses and no
// size: no collisions, and the system barely moves over many steps.
std::unique_ptr<engine::BodyTable> Shell(int n) {
    auto t = std::make_unique<engine::BodyTable>();
    std::mt19937_64 rng(12345);
    std::normal_distribution<double> g(0.0, 1.0);
    t->objects = n;
    for (int i = 1; i <= n; ++i) {
        double x = g(rng), y = g(rng), z = g(rng);
        const double s = 1e9 / std::sqrt(x * x + y * y + z * z);
        t->objx[i] = x * s;
        t->objy[i] = y * s;
        t->objz[i] = z * s;
        t->objmass[i] = 1e-12;
        t->objsize[i] = 0.0;
    }
    return t;
}

void CountPairs(benchmark::State& state, int n) {
    state.counters["pairs"] = benchmark::Counter(0.5 * n * (n - 1.0),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BuiltInStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto t = Shell(n);
    engine::CollisionLists lists;
    for (auto _ : state) {
        engine::BuiltInStep(*t, lists, nullptr);
        benchmark::ClobberMemory();
    }
    CountPairs(state, n);
}

// A process that spins on one processor for as long as it lives.
class BusyCore {
public:
    BusyCore() {
        pid_ = fork();
        if (pid_ == 0) {
            volatile unsigned long spin = 0;
            for (;;) spin = spin + 1;
        }
    }
    ~BusyCore() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    BusyCore(const BusyCore&) = delete;
    BusyCore& operator=(const BusyCore&) = delete;

private:
    pid_t pid_ = -1;
};

// Second argument: threads, 0 for one per processor.
void BM_LibraryStep(benchmark::State& state) {
    if (!Lib().run) {
        state.SkipWithError("Vorquel.so not found beside the program");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    Lib().setThreads(static_cast<int32_t>(state.range(1)));
    auto t = Shell(n);
    engine::CollisionLists lists;
    for (auto _ : state) {
        Lib().run(n, t->objmass.data(), t->objx.data(), t->objy.data(), t->objz.data(),
                  t->objvx.data(), t->objvy.data(), t->objvz.data(), t->objsize.data(),
                  lists.CollisionA.data(), lists.CollisionB.data());
        benchmark::ClobberMemory();
    }
    CountPairs(state, n);
    Lib().setThreads(0);
}

BENCHMARK(BM_BuiltInStep)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The built-in step on each of its lane widths (1 scalar, 2 SSE2, 4 AVX), so a
// change to one path is measured on that path whatever this processor has.
void BM_BuiltInStepLanes(benchmark::State& state) {
    engine::UseBuiltInStepLanes(static_cast<int>(state.range(1)));
    BM_BuiltInStep(state);
    engine::UseBuiltInStepLanes(0);
}
BENCHMARK(BM_BuiltInStepLanes)
    ->ArgsProduct({{1000, 10000}, {1, 2, 4}})
    ->ArgNames({"n", "lanes"})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
// Eight threads while another process keeps one processor busy.
void BM_LibraryStepBusyCore(benchmark::State& state) {
    const BusyCore busy;
    BM_LibraryStep(state);
}

BENCHMARK(BM_LibraryStep)
    ->ArgsProduct({{100, 1000, 10000}, {1, 2, 4, 7, 8}})
    ->ArgNames({"n", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibraryStepBusyCore)
    ->ArgsProduct({{100, 1000, 10000}, {8}})
    ->ArgNames({"n", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Keeps the pair rate of every benchmark for the closing summary, the best
// one when it is repeated (--benchmark_repetitions) on a busy machine.
class RateKeeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            const auto it = r.counters.find("pairs");
            if (it == r.counters.end()) continue;
            double& best = rates[r.run_name.str()];
            if (it->second.value > best) best = it->second.value;
        }
    }
    std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RateKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const char* kernelNames[] = {"?", "x86-64", "AVX2+FMA", "AVX-512"};
    const int kernel = Lib().run ? Lib().setKernel(0) : 0;
    std::printf("processors: %d, library kernel: %s\n", ProcessorCount(),
                kernelNames[kernel >= 0 && kernel <= 3 ? kernel : 0]);
    for (const int n : {100, 1000, 10000}) {
        const std::string builtIn = "BM_BuiltInStep/" + std::to_string(n) + "/real_time";
        if (!reporter.rates.count(builtIn)) continue;
        const double base = reporter.rates[builtIn];
        for (const int threads : {1, 2, 4, 7, 8}) {
            const std::string lib = "BM_LibraryStep/n:" + std::to_string(n) +
                                    "/threads:" + std::to_string(threads) + "/real_time";
            if (!reporter.rates.count(lib) || base <= 0) continue;
            std::printf("ratio library/built-in n=%d threads=%d: %.1f\n", n, threads, reporter.rates[lib] / base);
        }
        const std::string quiet = "BM_LibraryStep/n:" + std::to_string(n) + "/threads:8/real_time";
        const std::string busy = "BM_LibraryStepBusyCore/n:" + std::to_string(n) + "/threads:8/real_time";
        if (reporter.rates.count(quiet) && reporter.rates.count(busy) && reporter.rates[quiet] > 0) {
            std::printf("n=%d 8 threads with one busy core: %.2f of quiet\n", n,
                        reporter.rates[busy] / reporter.rates[quiet]);
        }
    }
    return 0;
}
