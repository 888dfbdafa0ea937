// Fuzz target: any bytes given to the key/value reader as a file's content.
// The reading of every key must neither crash, nor hang, nor touch anything
// outside its tables; the situation it makes must be one the rest of the
// program can work with, its key/value text must read back, and writing it
// as a tagged file must work.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "files/keyvalue.h"
#include "files/tagged.h"
#include "platform/core/textfile.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text = platform::DecodeFileBytes(std::string(reinterpret_cast<const char*>(data), size));
    std::optional<files::Situation> read = files::ReadKeyValueSituation(text, files::Situation{});
    if (!read) return 0;

    const auto& t = read->bodies;
    Require(t.objects >= 0 && t.objects <= engine::MaxBodyIndex);
    Require(t.focusobj >= 0 && t.focusobj <= t.objects);
    Require(read->commands.size() <= static_cast<std::size_t>(engine::MaxAutopilotCommands));
    Require(read->view.ScalePixel > 0 && read->clock.timescale > 0);

    // What was read is written again and reads back with the same counts.
    const auto again = files::ReadKeyValueSituation(files::WriteKeyValueSituation(*read), files::Situation{});
    Require(again.has_value() && again->bodies.objects == t.objects);
    Require(again->commands.size() == read->commands.size());

    const std::string tagged = files::WriteTaggedSituation(*read);
    Require(files::SplitSituationText(tagged).size() >= 60);
    return 0;
}
