// The main window's drawing against the gravitation step it accompanies.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <random>
#include <vector>

#include "engine/gravity.h"
#include "engine/loop.h"
#include "engine/module1.h"
#include "mainwindow/Form1.h"
#include "platform/core/looplibrary.h"
#include "platform/core/progfolder.h"

namespace {

constexpr int AreaW = 1000, AreaH = 700;
constexpr double Radius = 1e12;  // metres; the bodies fill most of the area

// Drift per frame of every body, metres (a few pixels on the screen).
std::vector<double> driftX, driftY;

// n bodies in a disc, small and light enough that nothing collides or
// scatters while the benchmark runs.
void MakeBodies(int n) {
    Module1::ResetEngineState();
    auto& t = Module1::Bodies;
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> u(0, 1);
    const double scale = 0.45 * AreaH / Radius;
    driftX.assign(static_cast<std::size_t>(n) + 1, 0);
    driftY.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        const double r = Radius * std::sqrt(u(rng)), a = 6.283185307179586 * u(rng);
        t.objname[i] = "Body " + std::to_string(i);
        t.objx[i] = r * std::cos(a);
        t.objy[i] = r * std::sin(a);
        t.objz[i] = Radius * 0.01 * (u(rng) - 0.5);
        t.objmass[i] = 1e-9;
        t.objsize[i] = 1000;
        t.objcolor[i] = static_cast<int32_t>(u(rng) * 0xFFFFFF);
        t.ObjTrailColor[i] = 0x404040;
        driftX[static_cast<std::size_t>(i)] = -std::sin(a) * 2 / scale;
        driftY[static_cast<std::size_t>(i)] = std::cos(a) * 2 / scale;
    }
    t.objects = n;
    t.focusobj = 1;
    Module1::View.ScalePixel = scale;
}

// Moves every body a few pixels, forth on one frame and back on the next,
// so that every frame erases and redraws and nothing leaves the area.
void Drift() {
    static bool back = false;
    back = !back;
    const double sign = back ? -1 : 1;
    auto& t = Module1::Bodies;
    for (int i = 1; i <= t.objects; ++i) {
        t.objx[i] += sign * driftX[static_cast<std::size_t>(i)];
        t.objy[i] += sign * driftY[static_cast<std::size_t>(i)];
    }
}

// One main window for every benchmark, shown offscreen with a drawing area
// of AreaW x AreaH. The window is sized around the area, so that the layout
// a yield runs keeps it.
// It is never destroyed: it must not outlive the application object.
Form1& Window() {
    static Form1* form = nullptr;
    if (!form) {
        platform::SetProgramFolder(platform::RunningExecutableFolder());
        form = new Form1();
        form->StopTimer();
        form->show();
        QCoreApplication::processEvents();
        form->resize(form->size() + QSize(AreaW, AreaH) - form->DrawingSurface()->size());
        QCoreApplication::processEvents();
        form->Form_Resize();
    }
    return *form;
}

// A fresh situation of n bodies in the window, laid out, with the labels
// and trails switched as asked.
Form1& Prepare(int n, bool labels, bool trails) {
    MakeBodies(n);
    Form1& f = Window();
    f.Form_Resize();
    f.HScroll1_Change();
    f.VScroll1_Change();
    f.UnloadObjectLabels();
    f.ResetObjectLabels();
    auto& v = Module1::View;
    v.trails = trails;
    v.pplot = true;
    v.UpdateGraphicsInterval = 0;
    if (labels) f.LabelsOnOff();
    return f;
}

void BM_Plot(benchmark::State& state) {
    Form1& f = Prepare(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0);
    for (auto _ : state) {
        Drift();
        f.plot();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Plot)
    ->ArgsProduct({{1000, 10000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// A frame together with painting the window (picture and labels), as the
// screen gets it at a yield.
void BM_PlotAndRepaint(benchmark::State& state) {
    Form1& f = Prepare(static_cast<int>(state.range(0)), state.range(1) != 0, false);
    QImage target(f.DrawingSurface()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        Drift();
        f.plot();
        f.DrawingSurface()->render(&target);
    }
}
BENCHMARK(BM_PlotAndRepaint)->Args({1000, 0})->Args({1000, 1})->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond)->UseRealTime();

// A frame and then a yield, which repaints what the frame painted, as the
// loop's yields do. Every body moves, so every frame changes the picture.
void BM_PlotAndYield(benchmark::State& state) {
    Form1& f = Prepare(static_cast<int>(state.range(0)), state.range(1) != 0, false);
    for (auto _ : state) {
        Drift();
        f.plot();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}
BENCHMARK(BM_PlotAndYield)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond)->UseRealTime();

// Bodies of many sizes: the radius changes from disc to disc.
void BM_PlotManySizes(benchmark::State& state) {
    Form1& f = Prepare(static_cast<int>(state.range(0)), false, true);
    auto& t = Module1::Bodies;
    for (int i = 1; i <= t.objects; ++i) t.objsize[i] = (4 + 6.0 * i / t.objects) / Module1::View.ScalePixel;
    for (auto _ : state) {
        Drift();
        f.plot();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlotManySizes)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One step of the loop library on the same kind of table.
void BM_LibraryStep(benchmark::State& state) {
    MakeBodies(static_cast<int>(state.range(0)));
    const auto run = platform::LoadRunLoop(platform::RunningExecutableFolder() + "/" + platform::kLoopLibraryFileName);
    if (!run) {
        state.SkipWithError("loop library not found beside the benchmark");
        return;
    }
    auto& t = Module1::Bodies;
    auto& c = Module1::Collisions;
    for (auto _ : state) {
        run(t.objects, t.objmass.data(), t.objx.data(), t.objy.data(), t.objz.data(), t.objvx.data(),
            t.objvy.data(), t.objvz.data(), t.objsize.data(), c.CollisionA.data(), c.CollisionB.data());
    }
}
BENCHMARK(BM_LibraryStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The gravitation step alone, as the loop takes it (the library when it lies
// beside the program).
void BM_GravitationStep(benchmark::State& state) {
    MakeBodies(static_cast<int>(state.range(0)));
    Window();
    Module1::Loop.UseLoopLibrary = true;
    for (auto _ : state) engine::GravitationStep();
}
BENCHMARK(BM_GravitationStep)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Whole passes of the loop with drawing on: gravitation, a frame, the clock,
// and a yield (with the window's repaint) every 51 passes.
void BM_PassWithDrawing(benchmark::State& state) {
    Prepare(static_cast<int>(state.range(0)), false, true);
    Module1::Loop.UseLoopLibrary = true;
    Module1::Loop.DoEventsInterval = 50;
    for (auto _ : state) engine::OnePass();
    state.counters["passes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PassWithDrawing)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same passes with drawing off: what the loop costs around the step.
void BM_PassWithoutDrawing(benchmark::State& state) {
    Prepare(static_cast<int>(state.range(0)), false, true);
    Module1::View.pplot = false;
    Module1::Loop.UseLoopLibrary = true;
    Module1::Loop.DoEventsInterval = 50;
    for (auto _ : state) engine::OnePass();
}
BENCHMARK(BM_PassWithoutDrawing)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
