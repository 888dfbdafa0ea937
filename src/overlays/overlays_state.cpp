#include "overlays/overlays_state.h"

namespace Module1 {
overlays::OverlayState Overlays;
}  // namespace Module1

namespace overlays {
void ResetOverlayState() { Module1::Overlays = OverlayState{}; }
}  // namespace overlays
