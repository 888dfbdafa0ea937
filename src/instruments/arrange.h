#pragma once
// Lining up the five dash-board windows near the top left of the screen.

namespace Module1 {
// Shows the five windows (loading closed ones) and stacks them at the
// screen's left edge from 690 twips down, each flush under the one before;
// past the screen's bottom a second column begins.
void AlignToolBoxesVertically();
// Shows the five windows in one row 690 twips from the top, at least 2010
// twips apart and never over each other; past the screen's right edge a
// second row begins.
void AlignToolBoxesHorizontally();
// After a situation put the open windows back at their places: where one
// came back larger (another scale or font than the situation was saved
// at), it moves the rest of its row along, and whatever would lie over it
// below (the next row as a whole, the next window of its column) down, as
// F9 and F8 would, so none comes back over another and each row starts on
// its screen (windows the user laid over each other stay so); again once
// the window manager has framed them.
void KeepDashWindowsApart();
}  // namespace Module1
