// Fuzz target: any bytes given to the key/value reader as a file's content.
// The parse and the apply (through the built-in host, which opens no window)
// must neither crash, nor hang, nor touch anything outside its tables; what
// they leave must be a situation the rest of the program can work with, its
// key/value text must read back, and writing it as a tagged file must work.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/module1.h"
#include "files/filestate.h"
#include "files/keyvalue.h"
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
    const auto parsed = files::ParseKeyValue(text, Module1::Bodies.objects);
    if (!parsed) return 0;
    files::ApplyKeyValue(*parsed);

    const auto& t = Module1::Bodies;
    Require(t.objects >= 0 && t.objects <= engine::MaxBodyIndex);
    Require(t.focusobj >= 0 && t.focusobj <= t.objects);
    Require(Module1::Autopilot.apc >= 0 && Module1::Autopilot.apc <= engine::MaxAutopilotCommands);
    Require(Module1::View.ScalePixel > 0 && Module1::Clock.timescale > 0);

    // What was read is written again and reads back with the same count.
    const auto again = files::ParseKeyValue(files::BuildKeyValueText(), 0);
    Require(again.has_value() && again->objects == t.objects);
    Require(static_cast<int>(again->commands.size()) == Module1::Autopilot.apc);

    const std::string tagged = files::BuildSituationText();
    Require(files::SplitSituationText(tagged).size() >= 60);
    return 0;
}
