#include "overlays/overlay_widgets.h"

namespace overlays {
OverlayWidgets Widgets;
}  // namespace overlays
