// The whole program in its own event loop, offscreen, as main() puts it
// together: how many passes a second the main window runs against the loop
// library's step alone, how often the event loop gets its turn while a run
// goes on (each turn is a chance to redraw, open a menu or quit), and the
// first pass of ten thousand overlapping bodies with a distance box and the
// dash-board windows open.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "engine/gravity.h"
#include "engine/loop.h"
#include "engine/module1.h"
#include "instruments/boxes.h"
#include "instruments/install.h"
#include "mainwindow/Form1.h"
#include "platform/core/progfolder.h"
#include "platform/qt/prompts.h"

namespace {

namespace fs = std::filesystem;

constexpr double Radius = 1e12;  // metres

// The program, started once in a folder of its own (the loop library comes
// from beside the benchmark), paused, with every prompt answered. It is
// never destroyed: it must not outlive the application object.
Form1& Program() {
    static Form1* form = nullptr;
    if (!form) {
        const fs::path dir = fs::temp_directory_path() / ("orvalon-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        platform::SetProgramFolder(dir.string());
        platform::SetExecutableFolder(platform::RunningExecutableFolder());
        platform::SetPromptResponder([](const platform::PromptRequest&) { return platform::MsgResult::Ok; });
        form = new Form1();
        WireProgram(*form);
        form->SetCommandLine("", dir.string());
        form->Form_Load();
        form->StopTimer();
        Module1::Loop.Paused = true;
        std::atexit([] { fs::remove_all(fs::path(platform::ProgramFolder())); });
    }
    return *form;
}

// Puts n bodies into the table and tells the windows, as a situation load
// does.
template <class Place>
void LoadBodies(int n, Place place) {
    Form1& f = Program();
    auto& t = Module1::Bodies;
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> u(0, 1);
    t.objects = 0;
    for (int i = 1; i <= n; ++i) {
        t.objname[i] = "Body " + std::to_string(i);
        t.objref[i] = "";
        t.objvx[i] = t.objvy[i] = t.objvz[i] = 0;
        t.objcolor[i] = static_cast<int32_t>(u(rng) * 0xFFFFFF);
        t.ObjTrailColor[i] = 0x404040;
        place(i, rng, u);
    }
    t.objects = n;
    t.focusobj = 1;
    Module1::Clock.timescale = 1;
    Module1::Loop.UseLoopLibrary = true;
    Module1::Loop.DoEventsInterval = 50;
    f.UnloadObjectLabels();
    Module1::ResetObjectLabels();
    Module1::RefreshObjectLists();
    f.ClearDrawingArea();
}

// n bodies in a wide disc, small and light: nothing collides or scatters.
void LoadDisc(int n) {
    LoadBodies(n, [](int i, std::mt19937_64& rng, std::uniform_real_distribution<double>& u) {
        auto& t = Module1::Bodies;
        const double r = Radius * std::sqrt(u(rng)), a = 6.283185307179586 * u(rng);
        t.objx[i] = r * std::cos(a);
        t.objy[i] = r * std::sin(a);
        t.objz[i] = Radius * 0.01 * (u(rng) - 0.5);
        t.objmass[i] = 1e-9;
        t.objsize[i] = 1000;
    });
    Module1::View.ScalePixel = 0.45 * 700 / Radius;
}

// n bodies of a thousand kilometres within a hundred kilometres of each
// other: every pair overlaps, so they merge in the first passes.
void LoadOverlapping(int n) {
    LoadBodies(n, [](int i, std::mt19937_64& rng, std::uniform_real_distribution<double>& u) {
        auto& t = Module1::Bodies;
        t.objx[i] = 1e5 * u(rng);
        t.objy[i] = 1e5 * u(rng);
        t.objz[i] = 1e5 * u(rng);
        t.objmass[i] = 1e-6 * (1 + u(rng));
        t.objsize[i] = 1e6;
    });
    Module1::View.ScalePixel = 1e-4;
}

// A distance box and the five dash-board windows, open from now on.
void OpenInstruments() {
    static bool open = false;
    if (open) return;
    open = true;
    instruments::AddDistanceBox();
    for (int k = 0; k < instruments::DashCount; ++k) instruments::ShowDashWindow(static_cast<instruments::Dash>(k));
    QCoreApplication::processEvents();
}

struct RunSample {
    double seconds = 0;
    long long passes = 0, turns = 0;
    double longestGapMs = 0;
};

// Lets the program run for ms milliseconds of its own event loop and counts
// its passes and the event loop's turns (a zero-time timer of our own fires
// once per turn), with the longest time between two turns.
RunSample RunFor(int ms) {
    Form1& f = Program();
    auto& loop = Module1::Loop;
    RunSample s;
    const long long passesBefore = loop.PassCount;
    QElapsedTimer clock, sinceTurn;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        ++s.turns;
        s.longestGapMs = std::max(s.longestGapMs, sinceTurn.nsecsElapsed() / 1e6);
        sinceTurn.restart();
    });
    QEventLoop events;
    QTimer::singleShot(ms, &events, &QEventLoop::quit);
    loop.Paused = false;
    clock.start();
    sinceTurn.start();
    turn.start();
    f.Timer1_Timer();  // the run starts now rather than at the next tick
    events.exec();
    s.seconds = clock.nsecsElapsed() / 1e9;
    s.passes = loop.PassCount - passesBefore;
    turn.stop();
    // Pause and let the run end before the next sample.
    loop.Paused = true;
    f.StopTimer();
    while (loop.RunActive) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return s;
}

void Report(benchmark::State& state, const std::vector<RunSample>& samples) {
    double seconds = 0, longest = 0;
    long long passes = 0, turns = 0;
    for (const RunSample& s : samples) {
        seconds += s.seconds;
        passes += s.passes;
        turns += s.turns;
        longest = std::max(longest, s.longestGapMs);
    }
    if (seconds <= 0) return;
    state.counters["passes/s"] = static_cast<double>(passes) / seconds;
    state.counters["turns/s"] = static_cast<double>(turns) / seconds;
    state.counters["longest_gap_ms"] = longest;
}

// Passes a second of the program running a situation of N bodies with the
// loop library (on the threads it chooses: all the machine offers), the
// default DoEventsInterval of 50, drawing, trails and the time-step window
// on; and how often the event loop gets its turn meanwhile.
void BM_ProgramPasses(benchmark::State& state) {
    LoadDisc(static_cast<int>(state.range(0)));
    instruments::ShowDashWindow(instruments::Dash::TimeRate);
    std::vector<RunSample> samples;
    for (auto _ : state) {
        samples.push_back(RunFor(1000));
        state.SetIterationTime(samples.back().seconds);
    }
    Report(state, samples);
}
BENCHMARK(BM_ProgramPasses)->Arg(1000)->Arg(5000)->Arg(10000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The library step alone on the same table, as the loop calls it.
void BM_LibraryStepAlone(benchmark::State& state) {
    LoadDisc(static_cast<int>(state.range(0)));
    for (auto _ : state) engine::GravitationStep();
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LibraryStepAlone)->Arg(1000)->Arg(5000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

// The first pass of ten thousand overlapping bodies, with a distance box and
// the dash-board windows open and the labels shown: the built-in step
// (argument 0), which merges nearly all of them in that pass, and the loop
// library (1), which merges the first hundred pairs of its step.
void BM_FirstOverlapPass(benchmark::State& state) {
    OpenInstruments();
    Module1::View.llabels = true;
    for (auto _ : state) {
        state.PauseTiming();
        LoadOverlapping(10000);
        Module1::Loop.UseLoopLibrary = state.range(0) != 0;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        engine::OnePass();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["bodies_left"] = Module1::Bodies.objects;
    }
    Module1::View.llabels = false;
}
BENCHMARK(BM_FirstOverlapPass)->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first two seconds of the same situation running in the event loop (the
// library moves the bodies): the longest stretch without a turn of the event
// loop is how long a quit or a menu may wait.
void BM_OverlapRunTurns(benchmark::State& state) {
    OpenInstruments();
    std::vector<RunSample> samples;
    for (auto _ : state) {
        state.PauseTiming();
        LoadOverlapping(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        samples.push_back(RunFor(2000));
        state.SetIterationTime(samples.back().seconds);
        state.counters["bodies_left"] = Module1::Bodies.objects;
    }
    Report(state, samples);
}
BENCHMARK(BM_OverlapRunTurns)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
