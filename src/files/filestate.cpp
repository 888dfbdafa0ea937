#include "files/filestate.h"

#include "engine/state.h"
#include "files/situationhost.h"

namespace files {
namespace {
SituationHost builtInHost;
SituationHost* installed = &builtInHost;
}  // namespace

SituationHost& Host() { return *installed; }
void SetSituationHost(SituationHost* h) { installed = h ? h : &builtInHost; }
}  // namespace files

namespace Module1 {
files::FileState Files;

void ResetFileState() {
    Files = files::FileState{};
    files::builtInHost = files::SituationHost{};
}
namespace {
[[maybe_unused]] const bool registered = engine::AddStateReset(ResetFileState);
}  // namespace
}  // namespace Module1
