/*
 * Holds the single overlay state and registers its reset with the engine while static objects are
 * initialised.
 */
#include "overlays/overlays_state.h"

#include "engine/state.h"

namespace Module1 {
overlays::OverlayState Overlays;
}  // namespace Module1

namespace overlays {
void ResetOverlayState() { Module1::Overlays = OverlayState{}; }
namespace {
[[maybe_unused]] const bool registered = engine::AddStateReset(ResetOverlayState);
}  // namespace
}  // namespace overlays
