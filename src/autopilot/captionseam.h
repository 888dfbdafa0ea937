#pragma once
// How the autopilot reaches the main window's four captions and its size.
// The wiring fills these in; left empty, a caption reads as blank and a
// Caption command changes nothing.
#include <functional>
#include <optional>

#include "engine/autopilot_edit.h"

namespace autopilot {

struct CaptionSeam {
    // The current look of caption slot (1..4): font, colour, styles, text,
    // Left and Top in pixels, Width and Height in twips.
    std::function<std::optional<engine::CaptionCommandRecord>(int slot)> read;
    // Carries out a decoded Caption command on the main window.
    std::function<void(const engine::CaptionCommandRecord&)> apply;
    // The main window's outer size in twips.
    std::function<engine::MainWindowTwips()> mainWindow;
    // The main window's background colour (RGB).
    std::function<int32_t()> backColor;
};

// The program's one seam, filled by the wiring while the main window is
// built; Module1::ResetAllState leaves it alone.
extern CaptionSeam CaptionWiring;
CaptionSeam& Captions();

// The main window's outer size in twips; 0 by 0 when nothing is wired.
inline engine::MainWindowTwips MainWindowSize() {
    const CaptionSeam& seam = Captions();
    return seam.mainWindow ? seam.mainWindow() : engine::MainWindowTwips{};
}

}  // namespace autopilot
