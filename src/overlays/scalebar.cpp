/*
 * Keeps four labels over the drawing surface acting as one bar that shows a distance at the
 * current zoom. CreateScaleBar must run first, since it makes the labels and attaches the mouse
 * handlers; until then nothing is moved, captioned or coloured. Dragging changes positions or the
 * bar's width directly, and letting go of the right end hands that width to ssRoundOff, which
 * turns it into kilometres, rounds it and sets the width again from the result. Settings are read
 * from lblBase alone.
 */
#include "overlays/scalebar.h"

#include <algorithm>
#include <cmath>

#include "engine/module1.h"
#include "mainwindow/Form1.h"
#include "overlays/overlay_widgets.h"
#include "overlays/overlays_state.h"
#include "overlays/scalebarmath.h"

namespace overlays {
namespace {

ScaleBarControls& Bar() { return Widgets.scaleBar; }
QPointer<QWidget>& Area() { return Widgets.scaleBarArea; }

// The QPointer turns null when the drawing surface is destroyed, so the raw label pointers are not
// used after that.
bool Exists() { return Area() && Bar().lblBase; }

// The caption is centred over the bar; its top stays.
void CentreCaption() {
    const ScaleBarControls& bar = Bar();
    bar.lblScale->SetLeft(bar.lblBase->x() + bar.lblBase->width() / 2.0 - bar.lblScale->width() / 2.0);
}

// Twips to pixels as the mouse handlers move things.
double Dx(double X) { return X / Form1::TwipsPerPixelX; }
double Dy(double Y) { return Y / Form1::TwipsPerPixelY; }

}  // namespace

void CreateScaleBar(Form1& form) {
    QWidget* area = form.DrawingSurface();
    ScaleBarControls& bar = Bar();
    if (Exists()) {
        delete bar.lblBase;
        delete bar.lblLeft;
        delete bar.lblRight;
        delete bar.lblScale;
    }
    bar.lblBase = new OverlayLabel(area, "lblBase");
    bar.lblLeft = new OverlayLabel(area, "lblLeft");
    bar.lblRight = new OverlayLabel(area, "lblRight");
    bar.lblScale = new OverlayLabel(area, "lblScale");
    // Must come before SetScaleBarColor, which tests Exists and would leave the labels of a first
    // creation uncoloured.
    Area() = area;
    // The ends line up: the bar covers x 16 to 132 and the right mark 130 to 132, while marks 10
    // high from 398 reach down to the bar's top at 408.
    bar.lblBase->setGeometry(16, 408, 116, 2);
    bar.lblLeft->setGeometry(16, 398, 2, 10);
    bar.lblRight->setGeometry(130, 398, 2, 10);
    bar.lblScale->move(16, 416);
    bar.lblScale->SetCaption("Label");
    bar.lblRight->setCursor(Qt::SizeHorCursor);
    bar.lblScale->setCursor(Qt::SizeAllCursor);
    SetScaleBarColor(16777215);
    for (OverlayLabel* l : {bar.lblBase, bar.lblLeft, bar.lblRight, bar.lblScale}) l->hide();
    bar.lblScale->MouseDown = lblScale_MouseDown;
    bar.lblScale->MouseMove = lblScale_MouseMove;
    bar.lblScale->MouseUp = lblScale_MouseUp;
    bar.lblRight->MouseDown = lblRight_MouseDown;
    bar.lblRight->MouseMove = lblRight_MouseMove;
    bar.lblRight->MouseUp = lblRight_MouseUp;
}

const ScaleBarControls& ScaleBar() {
    static const ScaleBarControls none;
    return Exists() ? Bar() : none;
}

void ssRoundOff() {
    if (!Exists()) return;
    const auto& v = Module1::View;
    // ScalePixel is pixels per metre, so 116 pixels at 0.01 are 11600 m, or 11.6 km; in a view 50
    // km wide this rounds to 12 km and the bar becomes 120 pixels wide.
    const double L = Bar().lblBase->width() / v.ScalePixel / 1000;
    const RoundedScale r = RoundScale(L, v.scre);
    if (!r.ok) return;
    const double width = v.ScalePixel * r.km * 1000;
    if (!std::isfinite(width) || width <= 0) return;
    Bar().lblScale->SetCaption(QString::fromStdString(r.caption));
    Bar().lblBase->SetWidth(std::max(1.0, width));
    CentreCaption();
    // The left end stays fixed; the right mark is placed from the width the label really took, not
    // from the computed double.
    Bar().lblRight->SetLeft(Bar().lblBase->x() + Bar().lblBase->width() - Bar().lblRight->width());
}

void UpdateScaleCaption() {
    if (!Exists()) return;
    const auto& v = Module1::View;
    // The length is not rounded to two figures here, so the caption follows the pointer and the
    // snap waits for the release.
    const double km = Bar().lblBase->width() / v.ScalePixel / 1000;
    Bar().lblScale->SetCaption(QString::fromStdString(LengthReadout(km, v.scre)));
}

void ScaleBarFollowsView() {
    // A hidden bar keeps its old width; mnuScreenScale_Click rounds it when it is shown again.
    if (Exists() && Bar().lblBase->Visible()) ssRoundOff();
}

void mnuScreenScale_Click(Form1& form) {
    if (!Exists()) return;
    form.SetChecked(MenuEntry::mnuScreenScale, !form.Checked(MenuEntry::mnuScreenScale));
    // Each label by itself, as the command always did.
    for (OverlayLabel* l : {Bar().lblRight, Bar().lblLeft, Bar().lblBase, Bar().lblScale}) l->SetVisible(!l->Visible());
    ssRoundOff();
}

void mnuScaleHide_Click(Form1& form) {
    if (Exists())
        for (OverlayLabel* l : {Bar().lblBase, Bar().lblRight, Bar().lblLeft, Bar().lblScale}) l->SetVisible(false);
    form.SetChecked(MenuEntry::mnuScreenScale, false);
}

// ---- Moving by the caption -----------------------------------------------------

void lblScale_MouseDown(int, int, double, double) { Module1::Overlays.OverlayDragOn = true; }

void lblScale_MouseMove(int, int, double X, double Y) {
    auto& s = Module1::Overlays;
    if (Exists() && s.OverlayDragOn && !NearCorner(X, Y)) {
        const ScaleBarControls& b = Bar();
        // The last offset is kept as a float, so X is narrowed before comparing; a double such as
        // 0.1 would otherwise differ from its own stored copy. An axis whose offset repeats is not
        // moved.
        if (static_cast<float>(X) != s.ScaleBarLastX)
            for (OverlayLabel* l : {b.lblScale, b.lblLeft, b.lblRight, b.lblBase}) l->SetLeft(l->x() + Dx(X));
        if (static_cast<float>(Y) != s.ScaleBarLastY)
            for (OverlayLabel* l : {b.lblScale, b.lblLeft, b.lblRight, b.lblBase}) l->SetTop(l->y() + Dy(Y));
    }
    s.ScaleBarLastX = static_cast<float>(X);
    s.ScaleBarLastY = static_cast<float>(Y);
}

// Any release ends the drag, the middle button's too, so the bar never
// follows a pointer with no button held.
void lblScale_MouseUp(int Button, int, double, double) {
    if (Button == 2) {
        // The bar's own pop-up menu is the main window's.
        if (auto* main = Area() ? dynamic_cast<Form1*>(Area()->window()) : nullptr)
            main->PopUpMenu(MenuEntry::mnuScale);
    }
    Module1::Overlays.OverlayDragOn = false;
}

// ---- Stretching by the right end ----------------------------------------------

void lblRight_MouseDown(int, int, double, double) { Module1::Overlays.OverlayDragOn = true; }

void lblRight_MouseMove(int, int, double X, double Y) {
    auto& s = Module1::Overlays;
    if (Exists() && s.OverlayDragOn && !NearCorner(X, Y) && static_cast<float>(X) != s.ScaleEndLastX) {
        // The bar keeps at least one pixel: a bar of no length has no scale.
        const int oldWidth = Bar().lblBase->width();
        // At 15 twips per pixel, X = 30 widens a bar of 116 pixels to 118.
        const int newWidth = std::max(1, static_cast<int>(std::lround(oldWidth + Dx(X))));
        // The mark moves by the limited change: a bar of 5 pixels pulled 10 to the left shrinks to
        // 1, so the mark moves only 4 and stays at the bar's end.
        Bar().lblRight->SetLeft(Bar().lblRight->x() + (newWidth - oldWidth));
        Bar().lblBase->SetWidth(newWidth);
        CentreCaption();
        UpdateScaleCaption();
    }
    s.ScaleEndLastX = static_cast<float>(X);
    s.ScaleEndLastY = static_cast<float>(Y);
}

void lblRight_MouseUp(int, int, double, double) {
    Module1::Overlays.OverlayDragOn = false;
    ssRoundOff();
}

// ---- Colour and files ----------------------------------------------------------

int32_t ScaleBarColor() { return Exists() ? Bar().lblBase->BackColor() : 16777215; }

void SetScaleBarColor(int32_t rgb) {
    if (!Exists()) return;
    Bar().lblBase->SetBackColor(rgb);
    Bar().lblLeft->SetBackColor(rgb);
    Bar().lblRight->SetBackColor(rgb);
    Bar().lblScale->SetForeColor(rgb);
}

void ReadScaleBarSettings(files::ScaleBar& s) {
    if (!Exists()) return;
    s.Visible = Bar().lblBase->Visible();
    s.Width = static_cast<float>(Bar().lblBase->width());
    s.Color = ScaleBarColor();
    s.Left = static_cast<float>(Bar().lblBase->x());
    s.Top = static_cast<float>(Bar().lblBase->y());
}

void ApplyScaleBarSettings(Form1& form, const files::ScaleBar& s) {
    if (!Exists()) return;
    for (OverlayLabel* l : {Bar().lblBase, Bar().lblRight, Bar().lblLeft, Bar().lblScale}) l->SetVisible(s.Visible);
    form.SetChecked(MenuEntry::mnuScreenScale, s.Visible);
    Bar().lblBase->SetWidth(std::max(1.0, static_cast<double>(s.Width)));
    SetScaleBarColor(s.Color);
    Bar().lblBase->SetLeft(static_cast<double>(s.Left));
    // Read back from lblBase, so the mark shares the position the bar really took rather than the
    // float in the settings.
    Bar().lblLeft->SetLeft(Bar().lblBase->x());
    Bar().lblBase->SetTop(static_cast<double>(s.Top));
    // A bar at 408 puts marks 10 high at 398 and the caption at 416, the layout CreateScaleBar
    // makes.
    Bar().lblLeft->SetTop(Bar().lblBase->y() - Bar().lblLeft->height());
    Bar().lblRight->SetTop(Bar().lblBase->y() - Bar().lblRight->height());
    Bar().lblScale->SetTop(Bar().lblBase->y() + 8);
}

}  // namespace overlays
