// Fuzz target: any bytes given to the tagged reader as a file's content. The
// line splitter and the reading of every section must neither crash, nor
// hang, nor touch anything outside its tables; the situation they make must
// be one the rest of the program can work with, and written out it must read
// back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/tagged.h"
#include "platform/core/textfile.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Each input reads over a fresh situation, so that a failing input fails
    // again on its own.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = files::SplitSituationText(platform::DecodeFileBytes(bytes));
    bool anyCr = false;
    for (const auto& l : lines) anyCr = anyCr || l.find('\r') != std::string::npos;
    Require(!anyCr);

    files::TaggedRead read = files::ReadTaggedSituation(lines, files::Situation{});
    const files::Situation& s = read.situation;
    const auto& t = s.bodies;
    Require(t.objects >= 0 && t.objects <= engine::MaxBodyIndex);
    Require(t.focusobj >= 0 && t.focusobj <= t.objects);
    Require(s.commands.size() <= static_cast<std::size_t>(engine::MaxAutopilotCommands));
    for (const auto& boxes : s.boxes) Require(boxes.size() <= static_cast<std::size_t>(files::MaxBoxSlots));
    Require(s.view.ScalePixel > 0 && s.clock.timescale > 0);
    Require(s.view.UpdateGraphicsInterval >= 1);

    std::size_t nonFinite = 0;
    const std::string text = files::WriteTaggedSituation(s, &nonFinite);
    const std::vector<std::string> written = files::SplitSituationText(text);
    Require(written.size() >= 60);
    if (nonFinite == 0) {
        const files::TaggedRead again = files::ReadTaggedSituation(written, files::Situation{});
        Require(again.report.Empty());
        Require(files::WriteTaggedSituation(again.situation) == text);
    }
    return 0;
}
