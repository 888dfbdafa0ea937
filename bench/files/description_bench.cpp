// Opening the description window (File > Description...) on a description
// of one line without a break, and on one of ordinary words, from 64 KB to
// 1 MB, until the window has painted itself. The time should grow in step
// with the text: a line broken by trying every place in it grows with its
// square (a megabyte once froze the window for half a minute).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/filestate.h"
#include "files/frmDescription.h"
#include "files/windows.h"
#include "platform/qt/prompts.h"
#include "platform/qt/windowregistry.h"
#include "scratch_folder.h"

namespace {

const ScratchFolder Folder("desc");

void BM_DescriptionOpen(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    const bool words = state.range(1) != 0;
    std::filesystem::create_directories(Folder());
    Module1::Files.isitname = (Folder() / "bench.orvl").string();
    std::string text(bytes, 'x');
    if (words)
        for (std::size_t i = 6; i < bytes; i += 7) text[i] = ' ';
    std::ofstream(Folder() / "bench_desc.txt", std::ios::binary) << text << "\r\n";
    // Nothing may wait for an answer.
    platform::SetPromptResponder([](const platform::PromptRequest&) { return platform::MsgResult::No; });
    // The window's owner stands for the main window.
    QWidget main;
    auto& windows = platform::Windows();
    windows.Attach(main);
    files::AddWindowRows();

    for (auto _ : state) {
        auto* d = windows.Open<frmDescription>(platform::Win::frmDescription);
        if (!d) break;
        d->repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(d->txtDescription->document()->blockCount());
        state.PauseTiming();
        windows.Unload(platform::Win::frmDescription);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    windows.Detach(main);
    platform::SetPromptResponder({});
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

}  // namespace

BENCHMARK(BM_DescriptionOpen)
    ->ArgsProduct({{64 << 10, 256 << 10, 1 << 20}, {0, 1}})
    ->ArgNames({"bytes", "words"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
