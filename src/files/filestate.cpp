/*
 * Holds the one instance of the situation files' state, puts it back to its defaults when the
 * engine resets, and lets each kind of autopilot message through once, sending repeats to the
 * failure record.
 */
#include "files/filestate.h"

#include <array>
#include <string>

#include "engine/state.h"
#include "files/program.h"
#include "platform/core/errorrecord.h"

namespace files {

bool MarkToldForSituation(ListMessage kind) {
    // In the order of ListMessage, whose value is the index; a kind added there needs its text
    // here, or its entry is a null pointer.
    static constexpr std::array<const char*, static_cast<std::size_t>(ListMessage::Count)> kWhat = {
        "a refused save", "a failed save", "a skipped save outside its folder", "a file not found",
        "a file that is no situation", "a file that could not be read", "a file read in part"};
    const auto k = static_cast<std::size_t>(kind);
    auto& told = Module1::Files.AutopilotSaid.told;
    if (!told.test(k)) {
        told.set(k);
        return true;
    }
    platform::RecordFailure(platform::FailureKind::SkippedStatement, "autopilot",
                            std::string("told once for the situation, not again: ") + kWhat[k]);
    return false;
}

}  // namespace files

namespace Module1 {
files::FileState Files;

void ResetFileState() {
    Files = files::FileState{};
    files::ResetWindowlessProgram();
}
namespace {
// Initialising this constant registers the reset before main uses the state; its value is never
// read.
[[maybe_unused]] const bool registered = engine::AddStateReset(ResetFileState);
}  // namespace
}  // namespace Module1
