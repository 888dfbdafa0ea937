/*
 * Defines the body dialogs' shared state and registers a reset that restores its defaults.
 */
#include "bodies/bodies_state.h"

#include "engine/state.h"

namespace bodies {
BodyDialogState BodyDialogs;
CreateObjectsMemory CreateMemory;

namespace {
[[maybe_unused]] const bool registered = engine::AddStateReset([] {
    BodyDialogs = {};
    CreateMemory = {};
});
}  // namespace
}  // namespace bodies
