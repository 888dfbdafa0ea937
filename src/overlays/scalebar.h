#pragma once
// The scale bar over the drawing area: the bar (lblBase), its end marks
// (lblLeft, lblRight: the handle for stretching) and its length caption
// (lblScale: the handle for moving). Hidden at start.
#include <cstdint>

#include "files/situation_value.h"
#include "overlays/overlaylabel.h"

class Form1;

namespace overlays {

struct ScaleBarControls {
    OverlayLabel* lblBase = nullptr;
    OverlayLabel* lblLeft = nullptr;
    OverlayLabel* lblRight = nullptr;
    OverlayLabel* lblScale = nullptr;
};

void CreateScaleBar(Form1& form);
// The main window's scale bar (all nullptr before it exists).
const ScaleBarControls& ScaleBar();

// Snaps the bar to the length rounded to two significant figures at the
// current zoom and captions it; the caption is centred over the bar and the
// right end mark ends where the bar does. A length that cannot be rounded
// (zoom 0, a bar of no width) changes nothing.
void ssRoundOff();
// The live caption while the right end is dragged.
void UpdateScaleCaption();
// The view's width changed: a shown bar is rounded again.
void ScaleBarFollowsView();

// View > "Show Screen Scale": the check mark and each label's own
// visibility reversed, then ssRoundOff.
void mnuScreenScale_Click(Form1& form);
// The pop-up menu's "Hide".
void mnuScaleHide_Click(Form1& form);

// Moving by the caption and stretching by the right end (offsets in twips).
void lblScale_MouseDown(int Button, int Shift, double X, double Y);
void lblScale_MouseMove(int Button, int Shift, double X, double Y);
void lblScale_MouseUp(int Button, int Shift, double X, double Y);
void lblRight_MouseDown(int Button, int Shift, double X, double Y);
void lblRight_MouseMove(int Button, int Shift, double X, double Y);
void lblRight_MouseUp(int Button, int Shift, double X, double Y);

// The bar's colour: the background of the bar and its marks, the text of
// its caption.
int32_t ScaleBarColor();
void SetScaleBarColor(int32_t rgb);

// The scale bar's part of the situation files.
void ReadScaleBarSettings(files::ScaleBar& s);
void ApplyScaleBarSettings(Form1& form, const files::ScaleBar& s);

}  // namespace overlays
