#include "overlays/scalebar.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <cmath>

#include "engine/module1.h"
#include "mainwindow/Form1.h"
#include "overlays/overlays_state.h"
#include "overlays/scalebarmath.h"

namespace overlays {
namespace {

ScaleBarControls bar;
QPointer<QWidget> barParent;

bool Exists() { return barParent && bar.lblBase; }

// The caption is centred over the bar; its top stays.
void CentreCaption() {
    bar.lblScale->SetLeft(bar.lblBase->x() + bar.lblBase->width() / 2.0 - bar.lblScale->width() / 2.0);
}

// Twips to pixels as the mouse handlers move things.
double Dx(double X) { return X / Form1::TwipsPerPixelX; }
double Dy(double Y) { return Y / Form1::TwipsPerPixelY; }

}  // namespace

void CreateScaleBar(Form1& form) {
    QWidget* area = form.DrawingSurface();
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
    barParent = area;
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
    return Exists() ? bar : none;
}

void ssRoundOff() {
    if (!Exists()) return;
    const auto& v = Module1::View;
    const double L = bar.lblBase->width() / v.ScalePixel / 1000;
    const RoundedScale r = RoundScale(L, v.scre);
    if (!r.ok) return;
    const double width = v.ScalePixel * r.km * 1000;
    if (!std::isfinite(width) || width <= 0) return;
    bar.lblScale->SetCaption(QString::fromStdString(r.caption));
    bar.lblBase->SetWidth(std::max(1.0, width));
    CentreCaption();
    bar.lblRight->SetLeft(bar.lblBase->x() + bar.lblBase->width() - bar.lblRight->width());
}

void UpdateScaleCaption() {
    if (!Exists()) return;
    const auto& v = Module1::View;
    const double km = bar.lblBase->width() / v.ScalePixel / 1000;
    bar.lblScale->SetCaption(QString::fromStdString(LengthReadout(km, v.scre)));
}

void ScaleBarFollowsView() {
    if (Exists() && bar.lblBase->Visible()) ssRoundOff();
}

void mnuScreenScale_Click(Form1& form) {
    if (!Exists()) return;
    form.mnuScreenScale->setChecked(!form.mnuScreenScale->isChecked());
    // Each label by itself, as the command always did.
    for (OverlayLabel* l : {bar.lblRight, bar.lblLeft, bar.lblBase, bar.lblScale}) l->SetVisible(!l->Visible());
    ssRoundOff();
}

void mnuScaleHide_Click(Form1& form) {
    if (Exists())
        for (OverlayLabel* l : {bar.lblBase, bar.lblRight, bar.lblLeft, bar.lblScale}) l->SetVisible(false);
    form.mnuScreenScale->setChecked(false);
}

// ---- Moving by the caption -----------------------------------------------------

void lblScale_MouseDown(int, int, double, double) { Module1::Overlays.OverlayDragOn = true; }

void lblScale_MouseMove(int, int, double X, double Y) {
    auto& s = Module1::Overlays;
    if (Exists() && s.OverlayDragOn && !NearCorner(X, Y)) {
        if (static_cast<float>(X) != s.ScaleBarLastX)
            for (OverlayLabel* l : {bar.lblScale, bar.lblLeft, bar.lblRight, bar.lblBase}) l->SetLeft(l->x() + Dx(X));
        if (static_cast<float>(Y) != s.ScaleBarLastY)
            for (OverlayLabel* l : {bar.lblScale, bar.lblLeft, bar.lblRight, bar.lblBase}) l->SetTop(l->y() + Dy(Y));
    }
    s.ScaleBarLastX = static_cast<float>(X);
    s.ScaleBarLastY = static_cast<float>(Y);
}

// Any release ends the drag, the middle button's too, so the bar never
// follows a pointer with no button held.
void lblScale_MouseUp(int Button, int, double, double) {
    if (Button == 2) {
        if (Form1* f = MainForm(); f && f->mnuScale) f->mnuScale->popup(QCursor::pos());
    }
    Module1::Overlays.OverlayDragOn = false;
}

// ---- Stretching by the right end ----------------------------------------------

void lblRight_MouseDown(int, int, double, double) { Module1::Overlays.OverlayDragOn = true; }

void lblRight_MouseMove(int, int, double X, double Y) {
    auto& s = Module1::Overlays;
    if (Exists() && s.OverlayDragOn && !NearCorner(X, Y) && static_cast<float>(X) != s.ScaleEndLastX) {
        // The bar keeps at least one pixel: a bar of no length has no scale.
        const int oldWidth = bar.lblBase->width();
        const int newWidth = std::max(1, static_cast<int>(std::lround(oldWidth + Dx(X))));
        bar.lblRight->SetLeft(bar.lblRight->x() + (newWidth - oldWidth));
        bar.lblBase->SetWidth(newWidth);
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

int32_t ScaleBarColor() { return Exists() ? bar.lblBase->BackColor() : 16777215; }

void SetScaleBarColor(int32_t rgb) {
    if (!Exists()) return;
    bar.lblBase->SetBackColor(rgb);
    bar.lblLeft->SetBackColor(rgb);
    bar.lblRight->SetBackColor(rgb);
    bar.lblScale->SetForeColor(rgb);
}

void ReadScaleBarSettings(files::ScaleBar& s) {
    if (!Exists()) return;
    s.Visible = bar.lblBase->Visible();
    s.Width = static_cast<float>(bar.lblBase->width());
    s.Color = ScaleBarColor();
    s.Left = static_cast<float>(bar.lblBase->x());
    s.Top = static_cast<float>(bar.lblBase->y());
}

void ApplyScaleBarSettings(Form1& form, const files::ScaleBar& s) {
    if (!Exists()) return;
    for (OverlayLabel* l : {bar.lblBase, bar.lblRight, bar.lblLeft, bar.lblScale}) l->SetVisible(s.Visible);
    form.mnuScreenScale->setChecked(s.Visible);
    bar.lblBase->SetWidth(std::max(1.0, static_cast<double>(s.Width)));
    SetScaleBarColor(s.Color);
    bar.lblBase->SetLeft(static_cast<double>(s.Left));
    bar.lblLeft->SetLeft(bar.lblBase->x());
    bar.lblBase->SetTop(static_cast<double>(s.Top));
    bar.lblLeft->SetTop(bar.lblBase->y() - bar.lblLeft->height());
    bar.lblRight->SetTop(bar.lblBase->y() - bar.lblRight->height());
    bar.lblScale->SetTop(bar.lblBase->y() + 8);
}

}  // namespace overlays
