// Fuzz target: any bytes given to the situation reader as a file's content.
// The line splitter and the restore of every section must neither crash, nor
// hang, nor touch anything outside its tables, and what they leave must be a
// situation the rest of the program can work with; writing it out again must
// work as well.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/module1.h"
#include "files/filestate.h"
#include "files/tagged.h"
#include "platform/core/textfile.h"
#include "support/fuzz_state.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Each input starts from the start-up state, so that a failing input
    // fails again on its own. The reader writes body slots 0..objects and
    // command entries 1..apc only, so those are all that need putting back.
    static const engine::ViewState view0;
    static int lastObjects = engine::MaxBodyIndex;
    static int lastCommands = engine::MaxAutopilotCommands;
    fuzzsupport::ResetBodySlots(Module1::Bodies, lastObjects);
    fuzzsupport::ResetAutopilotEntries(Module1::Autopilot, lastCommands);
    Module1::View = view0;
    Module1::Clock = engine::SimClock{};
    Module1::Collisions = engine::CollisionLists{};
    Module1::Loop = engine::LoopState{};
    Module1::ResetFileState();

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = files::SplitSituationText(platform::DecodeFileBytes(bytes));
    bool anyCr = false;
    for (const auto& l : lines) anyCr = anyCr || l.find('\r') != std::string::npos;
    Require(!anyCr);

    files::ResetBeforeOpen();
    files::RestoreTaggedSituation(lines);

    const auto& t = Module1::Bodies;
    lastObjects = t.objects;
    lastCommands = Module1::Autopilot.apc;
    Require(t.objects >= 0 && t.objects <= engine::MaxBodyIndex);
    Require(t.focusobj >= 0 && t.focusobj <= t.objects);
    Require(Module1::Autopilot.apc >= 0 && Module1::Autopilot.apc <= engine::MaxAutopilotCommands);
    Require(Module1::View.ScalePixel > 0 && Module1::Clock.timescale > 0);
    Require(Module1::View.UpdateGraphicsInterval >= 1);

    const std::string text = files::BuildSituationText();
    Require(files::SplitSituationText(text).size() >= 60);
    return 0;
}
