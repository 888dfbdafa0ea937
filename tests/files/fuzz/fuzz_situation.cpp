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

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Each input starts from the start-up state, so that a failing input
    // fails again on its own. Copying into the tables in place is much
    // cheaper than building them anew.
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

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = files::SplitSituationText(platform::DecodeFileBytes(bytes));
    bool anyCr = false;
    for (const auto& l : lines) anyCr = anyCr || l.find('\r') != std::string::npos;
    Require(!anyCr);

    files::ResetBeforeOpen();
    files::RestoreTaggedSituation(lines);

    const auto& t = Module1::Bodies;
    Require(t.objects >= 0 && t.objects <= engine::MaxBodyIndex);
    Require(t.focusobj >= 0 && t.focusobj <= t.objects);
    Require(Module1::Autopilot.apc >= 0 && Module1::Autopilot.apc <= engine::MaxAutopilotCommands);
    Require(Module1::View.ScalePixel > 0 && Module1::Clock.timescale > 0);
    Require(Module1::View.UpdateGraphicsInterval >= 1);

    const std::string text = files::BuildSituationText();
    Require(files::SplitSituationText(text).size() >= 60);
    return 0;
}
