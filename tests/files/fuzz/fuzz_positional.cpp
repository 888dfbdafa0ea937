// Fuzz target: any bytes given to the positional reader as a file's content.
// The item splitter and the reading of every item must neither crash, nor
// hang, nor touch anything outside its tables; the situation they make must
// be one the rest of the program can work with, and writing it as a tagged
// file must work.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "files/positional.h"
#include "files/tagged.h"
#include "platform/core/resumefile.h"
#include "platform/core/textfile.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text = platform::DecodeFileBytes(std::string(reinterpret_cast<const char*>(data), size));
    // The first byte picks the command-list mode now and then, which reads
    // the same text another way.
    if (size > 0 && data[0] == '#') {
        Require(files::ReadPositionalCommandList(text).size() <= static_cast<std::size_t>(engine::MaxAutopilotCommands));
        return 0;
    }
    const bool resume = size % 2 != 0;
    std::optional<files::Situation> read =
        Module1::ReadOldSituation(text, resume ? platform::ResumeFilePath() : "fuzz.orvl", files::Situation{});
    if (!read) return 0;

    const auto& t = read->bodies;
    Require(t.objects >= 0 && t.objects <= engine::MaxBodyIndex);
    Require(t.focusobj >= 0 && t.focusobj <= t.objects);
    Require(read->lastRecord == t.objects && read->firstRecord >= 0 && read->firstRecord <= 1);
    Require(read->commands.size() <= static_cast<std::size_t>(engine::MaxAutopilotCommands));
    Require(read->view.ScalePixel > 0 && read->clock.timescale > 0);
    Require(!(resume && read->files.AutoSaveOn));

    const std::string tagged = files::WriteTaggedSituation(*read);
    Require(files::SplitSituationText(tagged).size() >= 60);
    return 0;
}
