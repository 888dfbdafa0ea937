// The view controls. Every change of the view as a whole clears the picture
// and makes the bodies forget where they were last drawn, so that the next
// frame erases nothing at stale places.
#include <QAction>
#include <QPushButton>
#include <QScrollBar>

#include "engine/module1.h"
#include "mainwindow/DrawingArea.h"
#include "mainwindow/Form1.h"
#include "platform/core/guard.h"

namespace {
// Stands for "not drawn yet" in the previous screen positions, and doubles as the off-picture
// place where labels are parked.
constexpr double Forgotten = -1000;
}

// The bars get their ranges and starting values before any signal is connected, so building them
// runs no change handler. Form_Load calls the two tilt handlers itself to bring the view into
// line.
void Form1::BuildViewControls() {
    VScroll1 = new QScrollBar(Qt::Vertical, area_);
    HScroll1 = new QScrollBar(Qt::Horizontal, area_);
    HScroll2 = new QScrollBar(Qt::Horizontal, area_);
    VScroll1->setObjectName("VScroll1");
    HScroll1->setObjectName("HScroll1");
    HScroll2->setObjectName("HScroll2");
    for (QScrollBar* bar : {VScroll1, HScroll1}) {
        bar->setRange(-10000, 10000);
        bar->setSingleStep(100);
        bar->setPageStep(1000);
        // The tilt follows a released thumb, not every step of a drag.
        bar->setTracking(false);
    }
    VScroll1->setValue(-10000);
    HScroll1->setValue(0);
    HScroll2->setRange(0, 628);
    HScroll2->setPageStep(30);
    HScroll2->hide();

    CenterBtn = new QPushButton("+", area_);
    CenterBtn->setObjectName("CenterBtn");
    CenterBtn->setFocusPolicy(Qt::NoFocus);
    ApplyDesignLayout();

    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(HScroll2, &QScrollBar::valueChanged, this, [this] { HScroll2_Change(); });
    connect(CenterBtn, &QPushButton::clicked, this, [this] { CenterBtn_Click(); });
}

// Only bodies 1 to objects are touched, so the count must be right before the call. A label moves
// aside through Left alone; its visibility stays as it was.
void Form1::ResetScreenPositions() {
    auto& t = Module1::Bodies;
    for (int k = 1; k <= t.objects; ++k) {
        t.PrevScreenX[k] = Forgotten;
        t.PrevScreenY[k] = Forgotten;
        if (objLabel.Loaded(k)) objLabel[k].Left = Forgotten;
    }
    UpdateScreen();
}

// This flips the switch, so a caller that wants a certain state sets the opposite first: File New
// stores false and comes out with true.
void Form1::AnchorOnOff() {
    auto& v = Module1::View;
    v.anchor = !v.anchor;
    if (hooks_.viewSwitchesChanged) hooks_.viewSwitchesChanged();
    ClearDrawingArea();
    AssembleSystemElements();
}

// Lists the bodies whose reference name equals the focus body's name. With focus on "Sun" and
// bodies 2 and 4 referring to "Sun", SystemMembers starts 2, 4 and the count is 2. Matching goes
// by name, so bodies that share a name share their members. A focus index out of range gives an
// empty list.
void Form1::AssembleSystemElements() {
    auto& t = Module1::Bodies;
    auto& v = Module1::View;
    for (int k = 1; k <= t.objects; ++k) {
        t.PrevScreenX[k] = Forgotten;
        t.PrevScreenY[k] = Forgotten;
    }
    // Clearing the whole array keeps every entry above the count at 0 when the new list is
    // shorter.
    for (int i = 1; i <= engine::MaxBodyIndex; ++i) v.SystemMembers[i] = 0;
    int n = 0;
    if (platform::InRange(t.focusobj, 0, engine::MaxBodyIndex)) {
        const std::string& focusName = t.objname[t.focusobj];
        for (int k = 1; k <= t.objects && n < engine::MaxBodyIndex; ++k) {
            if (t.objref[k] == focusName) v.SystemMembers[++n] = static_cast<int16_t>(k);
        }
    }
    v.SystemMemberCount = n;
}

void Form1::CenterBtn_Click() {
    HScroll1->setValue(0);
    VScroll1->setValue(0);
}

void Form1::pPplot() {
    Module1::View.pplot = !Module1::View.pplot;
    if (hooks_.viewSwitchesChanged) hooks_.viewSwitchesChanged();
}

namespace {
// Does the work of ResetScreenPositions without its UpdateScreen call.
void ForgetPositionsAndParkLabels(ObjLabelArray& labels) {
    auto& t = Module1::Bodies;
    for (int k = 1; k <= t.objects; ++k) {
        t.PrevScreenX[k] = Forgotten;
        t.PrevScreenY[k] = Forgotten;
        if (labels.Loaded(k)) labels[k].Left = Forgotten;
    }
}
}  // namespace

// A larger ScalePixel means a narrower view: each call divides the width shown by 1.5.
void Form1::Command1_Click() {
    ClearDrawingArea();
    ForgetPositionsAndParkLabels(objLabel);
    platform::SetIfFinite(Module1::View.ScalePixel, Module1::View.ScalePixel * 1.5);
    ShowScreenScale();
}

void Form1::Command2_Click() {
    ClearDrawingArea();
    ForgetPositionsAndParkLabels(objLabel);
    platform::SetIfFinite(Module1::View.ScalePixel, Module1::View.ScalePixel / 1.5);
    ShowScreenScale();
}

// Trails already drawn stay in the picture until it is cleared, so switching off clears it;
// switching on has nothing to remove.
void Form1::TrailsOnOff() {
    auto& v = Module1::View;
    if (v.trails) {
        ClearDrawingArea();
        v.trails = false;
    } else {
        v.trails = true;
    }
    if (hooks_.viewSwitchesChanged) hooks_.viewSwitchesChanged();
}

// Hidden labels are also parked. Switching on only makes them visible, so they stay parked until
// they are next placed.
void Form1::LabelsOnOff() {
    auto& v = Module1::View;
    const int n = Module1::Bodies.objects;
    if (v.llabels) {
        for (int k = 1; k <= n; ++k) {
            if (!objLabel.Loaded(k)) continue;
            objLabel[k].Visible = false;
            objLabel[k].Left = Forgotten;
            objLabel[k].Top = Forgotten;
        }
        v.llabels = false;
    } else {
        for (int k = 1; k <= n; ++k) {
            if (objLabel.Loaded(k)) objLabel[k].Visible = true;
        }
        v.llabels = true;
    }
    if (hooks_.viewSwitchesChanged) hooks_.viewSwitchesChanged();
    UpdateScreen();
}

// Bar positions become fractions from -1 to 1. With VScroll1 at -10000 and HScroll1 at 2500, TiltV
// is -1, TiltH is 0.25 and PercentageXZ is -0.25.
void Form1::HScroll1_Change() {
    auto& v = Module1::View;
    v.TiltV = static_cast<float>(VScroll1->value() / 10000.0);
    v.TiltH = HScroll1->value() / 10000.0;
    v.PercentageXZ = v.TiltH * static_cast<double>(v.TiltV);
    ClearDrawingArea();
}

// With the same positions PercentageYZ is 0.75 * -1 = -0.75.
void Form1::VScroll1_Change() {
    auto& v = Module1::View;
    v.TiltV = static_cast<float>(VScroll1->value() / 10000.0);
    v.TiltH = HScroll1->value() / 10000.0;
    v.PercentageYZ = (1 - v.TiltH) * static_cast<double>(v.TiltV);
    ClearDrawingArea();
    ResetScreenPositions();
}

void Form1::HScroll2_Change() { ClearDrawingArea(); }

void Form1::mnuRotatingFrame_Click() {
    auto& v = Module1::View;
    v.RotatingFrame = !v.RotatingFrame;
    mnuRotatingFrame->setChecked(v.RotatingFrame);
    ClearDrawingArea();
    RotatingFrameDialogFollow();
    ResetScreenPositions();
}

// The menu's check mark decides the direction, and the flag is set to match it.
void Form1::mnuExaggerateObjectSize_Click() {
    if (mnuExaggerateObjectSize->isChecked()) {
        Module1::View.ExaggerateSizes = false;
        mnuExaggerateObjectSize->setChecked(false);
    } else {
        Module1::View.ExaggerateSizes = true;
        mnuExaggerateObjectSize->setChecked(true);
    }
    ClearDrawingArea();
    ResetScreenPositions();
}

// The request is a flag, not a count: asking again before it is taken up adds nothing.
void Form1::RequestDoubleTimeStep() { Module1::Loop.DoubleTimeStepRequest = true; }
void Form1::RequestHalveTimeStep() { Module1::Loop.HalveTimeStepRequest = true; }

// A width of 1000 at a ScalePixel of 1e-07 gives 1e10, stored as 1e7 after the division by 1000.
// When the division fails, scre keeps its old value, but the readout is still refreshed.
void Form1::ShowScreenScale() {
    auto& v = Module1::View;
    double km = 0;
    if (platform::Divide(v.ScreenWidth, v.ScalePixel, km)) platform::SetIfFinite(v.scre, km / 1000);
    RefreshScreenWidthReadout();
}

// An empty result means the bar does not exist yet, which a width of 0 could not tell apart.
std::optional<int> Form1::TiltBarWidth() const {
    if (!VScroll1) return std::nullopt;
    return VScroll1->width();
}

int Form1::HorizontalTilt() const { return HScroll1->value(); }
int Form1::VerticalTilt() const { return VScroll1->value(); }
// A changed value goes through the bar's signal, so the tilt is recalculated as if the user had
// moved it. The bar limits positions to -10000 to 10000.
void Form1::SetHorizontalTilt(int position) { HScroll1->setValue(position); }
void Form1::SetVerticalTilt(int position) { VScroll1->setValue(position); }

namespace Module1 {
// Lets code without a window pointer refresh the scale; with no main window it does nothing.
void ShowScreenScale() {
    if (Form1* f = MainForm()) f->ShowScreenScale();
}
}  // namespace Module1
