/*
 * Shows the main window's pointer model as a draggable label and a transparent widget that paints
 * the three lines. Changes go into the form's model first, and ShowPointerModel then copies them
 * to the widgets and hands the label's measured size back. Code that needs the label's width or
 * height must therefore read the model after that call. The drag flag and last offsets live in
 * Module1::Overlays, the line's start and target in Module1::View.
 */
#include "overlays/pointer.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/module1.h"
#include "mainwindow/Form1.h"
#include "overlays/overlay_widgets.h"
#include "overlays/overlaylabel.h"
#include "overlays/overlays_state.h"
#include "platform/core/numtext.h"
#include "platform/qt/rgbcolor.h"
#include "platform/qt/showntext.h"
#include "platform/qt/windowregistry.h"

namespace overlays {

// The three lines over the picture; mouse events pass through to the area.
// They show the main window's pointer controls, which the drawing places.
class PointerLines : public QWidget {
public:
    PointerLines(QWidget* parent, Form1& owner) : QWidget(parent), form(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    Form1& form;
    int32_t color = 16777215;

    // The lines' box as last painted and as the model now has it; both are
    // repainted when the model moved.
    void Follow() {
        // Repaints the union of the old and new boxes, so the old lines are erased as the new ones
        // appear. An unchanged box costs no repaint, which is why a change of colour alone needs
        // its own update().
        const QRect now = Box();
        if (now == painted_) return;
        update(painted_ | now);
        painted_ = now;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(platform::FromRgb(color), 1));
        for (const LineControl* l : Lines())
            if (l->Visible && Finite(*l)) p.drawLine(QPointF(l->X1, l->Y1), QPointF(l->X2, l->Y2));
    }

private:
    std::array<const LineControl*, 3> Lines() const {
        const PointerControls& controls = form.Pointer();
        return {&controls.linePointer, &controls.linePointerArrow1, &controls.linePointerArrow2};
    }
    static bool Finite(const LineControl& l) {
        return std::isfinite(l.X1) && std::isfinite(l.Y1) && std::isfinite(l.X2) && std::isfinite(l.Y2);
    }
    // Covers the visible lines with finite ends; normalized() is needed because a line may run
    // left or up, giving a negative width or height. The two extra pixels on each side leave room
    // for the pen and its rounding. With nothing to show the result is an empty rectangle.
    QRect Box() const {
        QRectF box;
        for (const LineControl* l : Lines()) {
            if (!l->Visible || !Finite(*l)) continue;
            box |= QRectF(QPointF(l->X1, l->Y1), QPointF(l->X2, l->Y2)).normalized();
        }
        if (box.isNull()) return {};
        return box.toAlignedRect().adjusted(-2, -2, 2, 2);
    }
    QRect painted_;
};

namespace {

// The main window whose pointer the overlay shows, while the overlay exists.
Form1* PointerForm() {
    // The QPointer turns null when the window deletes its widgets, so callers get nullptr instead
    // of a form that is gone.
    PointerLines* l = Widgets.pointerLines.data();
    return l ? &l->form : nullptr;
}

}  // namespace

// 2.5 gives 2 and 3.5 gives 4; a value that is not finite gives 0. The clamp comes before the cast
// because converting an out-of-range double to an integer is undefined.
int32_t RoundPixel(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int32_t>(std::clamp(platform::RoundHalfEven(v), -2147483648.0, 2147483647.0));
}

// Replaces any earlier pointer widgets. The label is created after the lines and so lies above
// them in the stacking order. The closing ShowPointerModel needs both Widgets entries set, or it
// returns without doing anything.
void CreatePointer(Form1& form) {
    delete Widgets.pointerLabel.data();
    delete Widgets.pointerLines.data();
    QWidget* area = form.DrawingSurface();
    auto* l = new PointerLines(area, form);
    l->setGeometry(area->rect());
    l->show();
    Widgets.pointerLines = l;
    auto* text = new OverlayLabel(area, "labelPointer");
    text->SetForeColor(16777215);
    text->MouseDown = labelPointer_MouseDown;
    text->MouseMove = labelPointer_MouseMove;
    text->MouseUp = labelPointer_MouseUp;
    text->hide();
    Widgets.pointerLabel = text;
    ShowPointerModel();
}

void ShowPointerModel() {
    Form1* form = PointerForm();
    OverlayLabel* text = Widgets.pointerLabel.data();
    if (!form || !text) return;
    const PointerLabelControl& m = form->Pointer().labelPointer;
    const QString caption = platform::ShownText(m.Caption);
    // Setting the caption resizes the label, so it is done only when the text differs, and before
    // the size is read below.
    if (text->text() != caption) text->SetCaption(caption);
    text->SetLeft(m.Left);
    text->SetTop(m.Top);
    form->SetPointerLabelSize(text->width(), text->height());
    text->SetVisible(m.Visible);
    if (PointerLines* l = Widgets.pointerLines.data()) {
        // The line widget has no layout to resize it, so it is refitted to the drawing area here;
        // otherwise lines beyond its old edge would be cut off.
        if (const QWidget* area = l->parentWidget(); area && l->geometry() != area->rect())
            l->setGeometry(area->rect());
        l->Follow();
    }
}

void SetPointerControlsVisible(bool on) {
    Form1* form = PointerForm();
    if (!form) return;
    form->SetPointerVisible(on);
    ShowPointerModel();
}

// Changes the caption only. View.PointerTarget is left to the caller, as in mnuPointer_Click,
// which sets both.
void SetPointerTarget(int k) {
    Form1* form = PointerForm();
    if (!form) return;
    const auto& t = Module1::Bodies;
    const std::string name = k >= 0 && k <= t.objects ? t.objname[k] : std::string();
    PointerLabelControl m = form->Pointer().labelPointer;
    m.Caption = "To " + name;
    form->SetPointerLabel(m);
    ShowPointerModel();
}

// Switching on puts the label at (150, 150), aims at body 1 and works out where the line starts.
// The caption must be set before the start is computed, since it decides the label's width and
// height.
void mnuPointer_Click(Form1& form) {
    auto& v = Module1::View;
    if (form.Checked(MenuEntry::mnuPointer)) {
        v.PointerShown = false;
        SetPointerControlsVisible(false);
        form.SetChecked(MenuEntry::mnuPointer, false);
        return;
    }
    v.PointerShown = true;
    v.PointerStartX = 150;
    v.PointerStartY = 150;
    PointerLabelControl placed = form.Pointer().labelPointer;
    placed.Left = 150;
    placed.Top = 150;
    form.SetPointerLabel(placed);
    v.PointerTarget = 1;
    SetPointerTarget(1);
    // The label as the new caption sized it.
    const PointerLabelControl& m = form.Pointer().labelPointer;
    v.PointerStartX = RoundPixel(m.Width / 2 + m.Left);
    // The line leaves from the label's lower edge when the target is level with or below it, else
    // from the upper edge. With PointerTargetY 400, 400 - 150 is not negative, so a label 20 high
    // starts the line at 170.
    v.PointerStartY = RoundPixel(v.PointerTargetY - v.PointerStartY >= 0 ? m.Top + m.Height : m.Top);
    SetPointerControlsVisible(true);
    form.SetChecked(MenuEntry::mnuPointer, true);
}

void labelPointer_MouseDown(int, int, double, double) { Module1::Overlays.OverlayDragOn = true; }

// X and Y are offsets inside the label, and the label moves by the whole offset, so its top left
// corner comes to the mouse. Once there, the offsets are near zero and NearCorner stops further
// movement. An axis whose offset equals the last one seen is not moved.
void labelPointer_MouseMove(int, int, double X, double Y) {
    auto& s = Module1::Overlays;
    Form1* form = PointerForm();
    if (form && s.OverlayDragOn && !NearCorner(X, Y)) {
        PointerLabelControl m = form->Pointer().labelPointer;
        if (static_cast<float>(X) != s.PointerLabelLastX) {
            m.Left += X / Form1::TwipsPerPixelX;
            Module1::View.PointerStartX = RoundPixel(m.Width / 2 + m.Left);
        }
        if (static_cast<float>(Y) != s.PointerLabelLastY) m.Top += Y / Form1::TwipsPerPixelY;
        form->SetPointerLabel(m);
        ShowPointerModel();
    }
    // Remembered on every move, dragging or not, so the next event compares with the latest
    // offset.
    s.PointerLabelLastX = static_cast<float>(X);
    s.PointerLabelLastY = static_cast<float>(Y);
}

// Any release ends the drag, so the label never follows a pointer with no
// button held.
void labelPointer_MouseUp(int Button, int, double, double) {
    if (Button == 2) {
        platform::Windows().Open(platform::Win::frmPointer);
    }
    Module1::Overlays.OverlayDragOn = false;
}

int32_t PointerColor() {
    const PointerLines* l = Widgets.pointerLines.data();
    return l ? l->color : 16777215;
}

void SetPointerColor(int32_t rgb) {
    if (OverlayLabel* text = Widgets.pointerLabel.data()) text->SetForeColor(rgb);
    if (PointerLines* l = Widgets.pointerLines.data()) {
        // Masked as SetForeColor masks the label's colour, so label and lines hold the same value.
        l->color = rgb & 0xFFFFFF;
        l->update();
    }
}

// Without an overlay, s keeps the values it came with.
void ReadPointerSettings(files::PointerLabel& s) {
    const Form1* form = PointerForm();
    const OverlayLabel* text = Widgets.pointerLabel.data();
    if (!form || !text) return;
    const PointerControls* f = &form->Pointer();
    s.Caption = f->labelPointer.Caption;
    s.Left = static_cast<float>(f->labelPointer.Left);
    s.Top = static_cast<float>(f->labelPointer.Top);
    s.Color = text->ForeColor();
}

// View.PointerShown must already hold the loaded value, as it decides both the menu's check mark
// and the visibility. A place that is not finite leaves the label where it is.
void ApplyPointerSettings(Form1& form, const files::PointerLabel& s) {
    if (!Widgets.pointerLabel) return;
    const auto& v = Module1::View;
    PointerLabelControl label = form.Pointer().labelPointer;
    label.Caption = s.Caption;
    if (std::isfinite(s.Left)) label.Left = static_cast<double>(s.Left);
    if (std::isfinite(s.Top)) label.Top = static_cast<double>(s.Top);
    form.SetPointerLabel(label);
    SetPointerColor(s.Color);
    form.SetChecked(MenuEntry::mnuPointer, v.PointerShown);
    SetPointerControlsVisible(v.PointerShown);
    // The label as its caption sized it.
    const PointerLabelControl& m = form.Pointer().labelPointer;
    // Computed last, because SetPointerControlsVisible refreshes the model's width for the new
    // caption.
    Module1::View.PointerStartX = RoundPixel(m.Left + m.Width / 2);
}

}  // namespace overlays
