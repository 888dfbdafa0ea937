/*
 * Defines the editor's one shared state object and hooks it into the engine's state reset.
 */
#include "autopilot/autopilot_editor_state.h"

#include "engine/state.h"

namespace Module1 {
autopilot::AutopilotEditorState AutopilotEditor;
}  // namespace Module1

namespace {
[[maybe_unused]] const bool registeredEditorReset = engine::AddStateReset([] { Module1::AutopilotEditor = {}; });
}  // namespace
