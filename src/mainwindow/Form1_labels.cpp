// The body name labels and the mouse over the drawing area.
#include <algorithm>

#include "engine/module1.h"
#include "mainwindow/DrawingArea.h"
#include "mainwindow/Form1.h"
#include "platform/qt/showntext.h"

// Keeps one label per body, under the body's own index in objLabel, with caption and colour copied
// from the Bodies table. ResetObjectLabels redoes them all, hidden and parked at -100, -100, and
// shows them only if llabels is on; LabelNewBodies fills in just a range. A right click leaves the
// label's index in popupObject_, from which the pop-up menu's handlers take their body.
void Form1::ResetObjectLabels() {
    const auto& t = Module1::Bodies;
    // One load for all that are missing: loading them one by one would
    // look through every label below each.
    if (t.objects >= 1 && !objLabel.Loaded(t.objects)) objLabel.Load(t.objects);
    for (int n = 1; n <= t.objects; ++n) {
        if (!objLabel.Loaded(n) && !objLabel.Load(n)) continue;
        ObjLabel& l = objLabel[n];
        l.Visible = false;
        objLabel.SetCaption(n, platform::ShownText(t.objname[n]));
        l.ForeColor = t.objcolor[n];
        l.BackColor = 0;
        l.Left = -100;
        l.Top = -100;
    }
    if (Module1::View.llabels) {
        for (int n = 1; n <= t.objects; ++n) {
            if (objLabel.Loaded(n)) objLabel[n].Visible = true;
        }
    }
    UpdateScreen();
}

void Form1::UnloadObjectLabel(int index) {
    objLabel.Unload(index);
    UpdateScreen();
}

void Form1::UnloadObjectLabels() { objLabel.UnloadAbove(0); }

void Form1::LabelNewBodies(int first, int count) {
    const auto& t = Module1::Bodies;
    for (int n = first; n < first + count; ++n) {
        if (!objLabel.Loaded(n) && !objLabel.Load(n)) continue;
        objLabel.SetCaption(n, platform::ShownText(t.objname[n]));
        objLabel[n].ForeColor = t.objcolor[n];
    }
}

void Form1::HideObjectLabelsAbove(int n) {
    // The smaller of the two counts, as there may be fewer labels than bodies. With n = 3 hiding
    // starts at label 4; a negative n counts as 0, so label 0 is left alone.
    const int last = std::min(Module1::Bodies.objects, objLabel.UBound());
    for (int i = std::max(n, 0) + 1; i <= last; ++i) {
        if (objLabel.Loaded(i)) objLabel[i].Visible = false;
    }
}

void Form1::objLabel_MouseUp(int index, int button, int /*shift*/, double /*x*/, double /*y*/) {
    if (button != 2) return;
    popupObject_ = index;
    ShowObjLabelPopup();
}

void Form1::Form_MouseMove(int /*button*/, int /*shift*/, double x, double y) {
    auto& v = Module1::View;
    // Keeps the first position only: once either coordinate is non-zero, later moves change
    // nothing.
    if (v.SaverMouseX == 0 && v.SaverMouseY == 0) {
        v.SaverMouseX = static_cast<float>(x);
        v.SaverMouseY = static_cast<float>(y);
    }
}
