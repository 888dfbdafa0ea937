#include "files/filestate.h"

#include "engine/state.h"
#include "files/program.h"

namespace Module1 {
files::FileState Files;

void ResetFileState() {
    Files = files::FileState{};
    files::ResetWindowlessProgram();
}
namespace {
[[maybe_unused]] const bool registered = engine::AddStateReset(ResetFileState);
}  // namespace
}  // namespace Module1
