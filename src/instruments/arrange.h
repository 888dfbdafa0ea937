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
}  // namespace Module1
