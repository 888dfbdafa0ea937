#pragma once
// Every input box looks like one.
class QWidget;

namespace platform {

// The multi-line text boxes of window that take typing get a whole frame in
// the outline colour of a one-line box: the style's own panel loses its
// right and bottom edges at fractional scales (150 %), and a box so drawn
// passes for a disabled one.
void FrameInputBoxes(QWidget* window);

}  // namespace platform
