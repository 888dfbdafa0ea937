#pragma once
// The pointer: a label ("To " and a body's name) that the user drags, and a
// line with an arrow head from it toward the body, painted over the picture
// (never into it, so it leaves no trail). The main window keeps the model
// (Form1::labelPointer and its three lines, which the drawing places); the
// widgets here show it.
#include <cstdint>

#include "files/situation_value.h"

class Form1;

namespace overlays {

void CreatePointer(Form1& form);
// The label and the lines show what the model says (visibility, caption,
// place); the label's size goes back into the model.
void ShowPointerModel();
// The four controls shown or hidden together.
void SetPointerControlsVisible(bool on);

// View > "Show Pointer".
void mnuPointer_Click(Form1& form);
// The label's drag (offsets in twips); a right release opens the pointer box.
void labelPointer_MouseDown(int Button, int Shift, double X, double Y);
void labelPointer_MouseMove(int Button, int Shift, double X, double Y);
void labelPointer_MouseUp(int Button, int Shift, double X, double Y);

// The label's caption for target k: "To " and its name (a k outside
// 0..objects names nothing).
void SetPointerTarget(int k);

// The pointer's colour: the label's text and the three lines.
int32_t PointerColor();
void SetPointerColor(int32_t rgb);

// The pointer's part of the situation files.
void ReadPointerSettings(files::PointerLabel& s);
void ApplyPointerSettings(Form1& form, const files::PointerLabel& s);

// Pixels rounded halves to even, as the pointer's start is kept.
int32_t RoundPixel(double v);

}  // namespace overlays
