// Fuzz target: any bytes given to the positional reader as a file's content.
// The item splitter, the parse and the apply (through the built-in host,
// which opens no window) must neither crash, nor hang, nor touch anything
// outside its tables; what they leave must be a situation the rest of the
// program can work with, and writing it as a tagged file must work.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/module1.h"
#include "files/filestate.h"
#include "files/positional.h"
#include "files/tagged.h"
#include "platform/core/textfile.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const engine::BodyTable bodies0;
    static const engine::AutopilotList autopilot0;
    static const engine::ViewState view0;
    Module1::Bodies = bodies0;
    Module1::View = view0;
    Module1::Autopilot = autopilot0;
    Module1::Clock = engine::SimClock{};
    Module1::Collisions = engine::CollisionLists{};
    Module1::Loop = engine::LoopState{};
    Module1::ResetFileState();

    const std::string text = platform::DecodeFileBytes(std::string(reinterpret_cast<const char*>(data), size));
    // The first byte picks the command-list mode now and then, which reads
    // the same text another way.
    if (size > 0 && data[0] == '#') {
        files::ReadPositionalCommandList(text);
        Require(Module1::Autopilot.apc >= 0 && Module1::Autopilot.apc <= engine::MaxAutopilotCommands);
        return 0;
    }
    const auto parsed = files::ParsePositional(text);
    if (!parsed) return 0;
    Require(parsed->objects >= 0 && parsed->objects <= engine::MaxBodyIndex);
    files::ResetBeforeOpen();
    files::ApplyPositional(*parsed, size % 2 ? "resume.orvl" : "fuzz.orvl");

    const auto& t = Module1::Bodies;
    Require(t.objects == parsed->objects);
    Require(t.focusobj >= 0 && t.focusobj <= t.objects);
    Require(Module1::Autopilot.apc >= 0 && Module1::Autopilot.apc <= engine::MaxAutopilotCommands);
    Require(Module1::View.ScalePixel > 0 && Module1::Clock.timescale > 0);
    Require(!(size % 2 && Module1::Files.AutoSaveOn));
    Require(!Module1::Files.ResumeWithCommands);

    const std::string tagged = files::BuildSituationText();
    Require(files::SplitSituationText(tagged).size() >= 60);
    return 0;
}
