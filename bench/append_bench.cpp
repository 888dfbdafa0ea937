// An append to a file another program holds locked, with 1 MB and with 30 MB
// already kept for it: the collision log of a long run with a viewer holding
// it open. The append runs inside a pass, so it must cost the same however
// much waits before it; only its own record may count.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/append.h"
#include "scratch_folder.h"

namespace {

const ScratchFolder Folder("append");

// Keeps lines for the file until about keptBytes wait.
void KeepFor(const std::string& path, std::size_t keptBytes) {
    const std::string line = "Jan 12 2031      04 17 33, Comet_17, Comet_4, 1.25E+12, 3.5E+03, 2.2E+04\r\n";
    std::string block;
    while (block.size() + line.size() <= (1u << 20)) block += line;
    platform::DropKeptAppends();
    while (platform::KeptAppendBytes() + block.size() <= keptBytes) {
        if (!platform::AppendTaken(platform::AppendRecord(path, block))) break;
    }
}

void BM_AppendWhileHeld(benchmark::State& state) {
    const auto keptBytes = static_cast<std::size_t>(state.range(0)) << 20;
    std::filesystem::create_directories(Folder());
    const std::string path = (Folder() / "collisions.dat").string();
    ::close(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    const int holder = ::open(path.c_str(), O_RDONLY);
    if (holder < 0 || ::flock(holder, LOCK_EX) != 0) {
        state.SkipWithError("the file could not be held locked");
        return;
    }
    KeepFor(path, keptBytes);
    const std::string line = "Jan 12 2031      04 17 33, Comet_9, Comet_2, 4.5E+11, 1.5E+03, 2.9E+04\r\n";
    // What the appends add stays far below the bound on what is kept.
    constexpr int kBetweenRefills = 100000;
    int appended = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::AppendRecord(path, line));
        if (++appended == kBetweenRefills) {
            state.PauseTiming();
            KeepFor(path, keptBytes);
            appended = 0;
            state.ResumeTiming();
        }
    }
    state.counters["kept_MB"] = static_cast<double>(platform::KeptAppendBytes()) / (1 << 20);
    platform::DropKeptAppends();
    ::close(holder);
}
BENCHMARK(BM_AppendWhileHeld)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
