#pragma once
// Every input box looks like one.
class QWidget;

namespace platform {

// The multi-line text boxes of a window that take typing get the frame the
// style draws around a one-line box, the mark of the box that has the
// keyboard included: with only a blinking caret to show it, the keyboard
// is easily lost in a window of boxes. The style's own panel for them also
// loses its right and bottom edges at fractional scales (150 %), and a box
// without a frame passes for a disabled one.
void FrameInputBoxes(QWidget* window);

}  // namespace platform
