/*
 * Shows the four movable captions as labels on the main window's drawing surface and keeps them in
 * proportion to the window's width. CreateCaptions must run first; until then labelCaption gives
 * null and the functions here that look a caption up do nothing or return defaults. Mouse events
 * go from the label to the labelCaption_ handlers, which share one drag state in Module1::Overlays
 * and store new fractions as the caption moves. PlaceCaptions later rebuilds the geometry from
 * those fractions, so a change made directly on a label lasts through a layout only if its
 * fractions are recomputed.
 */
#include "overlays/captions.h"

#include <QApplication>
#include <QMouseEvent>

#include <cmath>
#include <functional>
#include <optional>

#include "engine/module1.h"
#include "mainwindow/Form1.h"
#include "overlays/frmAddCaption.h"
#include "overlays/overlay_widgets.h"
#include "platform/qt/mousecodes.h"
#include "platform/qt/rgbcolor.h"
#include "platform/qt/showntext.h"

namespace overlays {
namespace {

// Design places in twips (left, top); every caption starts 45 x 195 twips.
constexpr double kDesign[CaptionSlots + 1][2] = {{0, 0}, {1560, 5520}, {0, 5880}, {480, 360}, {8640, 120}};

// The largest font size a label takes, in points.
constexpr double kMaxFontPoints = 2048;

}  // namespace

CaptionLabel::CaptionLabel(int index, QWidget* parent) : QLabel(parent), index_(index) {
    setObjectName(QString("labelCaption%1").arg(index));
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A child label is otherwise transparent, and the background colour set in Paint would not
    // show.
    setAutoFillBackground(true);
    setCursor(Qt::SizeAllCursor);
    setFont(QApplication::font());
    Paint();
    Place();
}

// The exact values stay in the fields and only the widget gets whole pixels, so repeated small
// moves do not pile up rounding errors.
void CaptionLabel::Place() {
    setGeometry(static_cast<int>(std::lround(left_)), static_cast<int>(std::lround(top_)),
                static_cast<int>(std::lround(width_)), static_cast<int>(std::lround(height_)));
}

void CaptionLabel::Paint() {
    QPalette p = palette();
    p.setColor(QPalette::Window, platform::FromRgb(back_));
    p.setColor(QPalette::WindowText, platform::FromRgb(fore_));
    setPalette(p);
}

namespace {
// A place a widget can take: finite and within the window system's range.
bool Placeable(double v) { return std::isfinite(v) && std::abs(v) < 1e6; }
}  // namespace

// A value that cannot be placed leaves the old one standing, here and in the other geometry
// setters. The check also keeps NaN and huge numbers away from the integer conversion in Place.
void CaptionLabel::SetLeft(double v) {
    if (!Placeable(v)) return;
    left_ = v;
    Place();
}
void CaptionLabel::SetTop(double v) {
    if (!Placeable(v)) return;
    top_ = v;
    Place();
}
void CaptionLabel::SetWidth(double v) {
    if (!Placeable(v) || v < 0) return;
    width_ = v;
    Place();
}
void CaptionLabel::SetHeight(double v) {
    if (!Placeable(v) || v < 0) return;
    height_ = v;
    Place();
}

std::string CaptionLabel::FontName() const { return font().family().toStdString(); }
// Qt gives -1 for a font whose size was set in pixels; SetFontSize refuses that value if it is
// handed back.
double CaptionLabel::FontSize() const { return font().pointSizeF(); }
bool CaptionLabel::FontBold() const { return font().bold(); }
bool CaptionLabel::FontItalic() const { return font().italic(); }
bool CaptionLabel::FontUnderline() const { return font().underline(); }
bool CaptionLabel::FontStrikethru() const { return font().strikeOut(); }

namespace {
// One property of a label's font set, the others kept.
void SetFontPart(QLabel& l, const std::function<void(QFont&)>& set) {
    // font() gives read-only access, so the change is made on a copy and handed back through
    // setFont, which makes the label update itself.
    QFont f = l.font();
    set(f);
    l.setFont(f);
}
}  // namespace

void CaptionLabel::SetFontName(const std::string& name) {
    if (name.empty()) return;
    SetFontPart(*this, [&](QFont& f) { f.setFamily(QString::fromStdString(name)); });
}
void CaptionLabel::SetFontSize(double points) {
    // Zero is refused, so a slot whose font fraction is still 0 keeps its present font when
    // PlaceCaptions runs.
    if (!std::isfinite(points) || points <= 0 || points > kMaxFontPoints) return;
    SetFontPart(*this, [&](QFont& f) { f.setPointSizeF(points); });
}
void CaptionLabel::SetFontBold(bool on) { SetFontPart(*this, [&](QFont& f) { f.setBold(on); }); }
void CaptionLabel::SetFontItalic(bool on) { SetFontPart(*this, [&](QFont& f) { f.setItalic(on); }); }
void CaptionLabel::SetFontUnderline(bool on) { SetFontPart(*this, [&](QFont& f) { f.setUnderline(on); }); }
void CaptionLabel::SetFontStrikethru(bool on) { SetFontPart(*this, [&](QFont& f) { f.setStrikeOut(on); }); }

void CaptionLabel::SetForeColor(int32_t rgb) {
    fore_ = rgb;
    Paint();
}
void CaptionLabel::SetBackColor(int32_t rgb) {
    back_ = rgb;
    Paint();
}

std::string CaptionLabel::Text() const { return text_; }
void CaptionLabel::SetText(const std::string& t) {
    // The full text is kept apart from what is shown, since ShownText may shorten it; Text and
    // CaptionRecordOf therefore return the whole caption.
    text_ = t;
    setText(platform::ShownText(text_));
}

void CaptionLabel::mousePressEvent(QMouseEvent* e) {
    // Positions are passed on in twips, measured from the caption's own corner, and the handlers
    // divide them back to pixels. Accepting the event keeps it from going on to the drawing
    // surface below.
    labelCaption_MouseDown(index_, platform::ButtonCode(e->button()), 0, e->position().x() * Form1::TwipsPerPixelX,
                           e->position().y() * Form1::TwipsPerPixelY);
    e->accept();
}
void CaptionLabel::mouseMoveEvent(QMouseEvent* e) {
    labelCaption_MouseMove(index_, 0, 0, e->position().x() * Form1::TwipsPerPixelX,
                           e->position().y() * Form1::TwipsPerPixelY);
    e->accept();
}
void CaptionLabel::mouseReleaseEvent(QMouseEvent* e) {
    labelCaption_MouseUp(index_, platform::ButtonCode(e->button()), 0, e->position().x() * Form1::TwipsPerPixelX,
                         e->position().y() * Form1::TwipsPerPixelY);
    e->accept();
}
// The event is not handed to the base class, because QWidget's default treats a double click as
// another press and would start a drag.
void CaptionLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    labelCaption_DblClick(index_);
    e->accept();
}

// ---- The four slots ------------------------------------------------------------

void CreateCaptions(Form1& form) {
    for (int i = 1; i <= CaptionSlots; ++i) {
        // Deleting the previous label first lets a second call replace the captions instead of
        // stacking new ones over them; on the first call the pointer is null and nothing happens.
        delete Widgets.captions[static_cast<std::size_t>(i)].data();
        auto* c = new CaptionLabel(i, form.DrawingSurface());
        // The design table is in twips and the setters take pixels. At 15 twips to the pixel, slot
        // 1 would start at (104, 368) with a size of 3 by 13.
        c->SetLeft(kDesign[i][0] / Form1::TwipsPerPixelX);
        c->SetTop(kDesign[i][1] / Form1::TwipsPerPixelY);
        c->SetWidth(45.0 / Form1::TwipsPerPixelX);
        c->SetHeight(195.0 / Form1::TwipsPerPixelY);
        // A child added to a window that is already visible stays hidden until it is shown
        // explicitly.
        c->show();
        Widgets.captions[static_cast<std::size_t>(i)] = c;
    }
}

CaptionLabel* labelCaption(int i) {
    if (i < 1 || i > CaptionSlots) return nullptr;
    return Widgets.captions[static_cast<std::size_t>(i)].data();
}

double CaptionReferenceWidth() {
    // The captions lie in the main window's drawing area.
    const CaptionLabel* c = labelCaption(1);
    // The window is found through caption 1, so the width is 0 when that label is missing, when
    // its top-level window is not a Form1, or when the tilt bar gives no width. FractionsOf takes
    // that 0 as "no fractions".
    const auto* f = c ? dynamic_cast<const Form1*>(c->window()) : nullptr;
    const std::optional<int> bar = f ? f->TiltBarWidth() : std::nullopt;
    if (!bar) return 0;
    return CaptionReferenceWidth(f->WindowWidthTwips(), *bar);
}

void RecomputeCaptionFractions(int i) {
    const CaptionLabel* c = labelCaption(i);
    if (!c) return;
    const CaptionGeometry g{c->FontSize(), c->Left(), c->Top(), c->Width(), c->Height()};
    // Without a usable reference width the slot's earlier fractions remain.
    if (const auto f = FractionsOf(g, CaptionReferenceWidth())) SetSlotFractions(i, *f);
}

void PlaceCaptions() {
    const double W = CaptionReferenceWidth();
    for (int i = 1; i <= CaptionSlots; ++i) {
        CaptionLabel* c = labelCaption(i);
        if (!c) continue;
        // A caption at 300 pixels when W was 15000 has the fraction 0.02, and lands at 240 when W
        // is 12000.
        const CaptionGeometry g = GeometryOf(SlotFractions(i), W);
        c->SetFontSize(g.FontSize);
        c->SetWidth(g.Width);
        c->SetHeight(g.Height);
        c->SetLeft(g.Left);
        c->SetTop(g.Top);
    }
}

files::CaptionRecord CaptionRecordOf(int i) {
    files::CaptionRecord r;
    const CaptionLabel* c = labelCaption(i);
    // A missing label yields a record holding only its default values.
    if (!c) return r;
    r.Text = c->Text();
    r.FontName = c->FontName();
    r.FontSize = static_cast<float>(c->FontSize());
    r.ForeColor = c->ForeColor();
    r.FontBold = c->FontBold();
    r.FontItalic = c->FontItalic();
    r.FontStrikethru = c->FontStrikethru();
    r.FontUnderline = c->FontUnderline();
    r.Top = static_cast<float>(c->Top());
    r.Left = static_cast<float>(c->Left());
    r.Height = static_cast<float>(c->Height());
    r.Width = static_cast<float>(c->Width());
    return r;
}

// Each setter judges its own value, so one unusable field leaves that property as it was while the
// rest still apply. The slot's fractions are not touched: unless they are set as well, the next
// PlaceCaptions puts the old font size and geometry back.
void ApplyCaptionRecord(int i, const files::CaptionRecord& r) {
    CaptionLabel* c = labelCaption(i);
    if (!c) return;
    c->SetFontName(r.FontName);
    c->SetFontSize(static_cast<double>(r.FontSize));
    c->SetForeColor(r.ForeColor);
    c->SetFontBold(r.FontBold);
    c->SetFontItalic(r.FontItalic);
    c->SetFontStrikethru(r.FontStrikethru);
    c->SetFontUnderline(r.FontUnderline);
    c->SetTop(static_cast<double>(r.Top));
    c->SetLeft(static_cast<double>(r.Left));
    c->SetHeight(static_cast<double>(r.Height));
    c->SetWidth(static_cast<double>(r.Width));
    c->SetText(r.Text);
}

void ClearCaptionTexts() {
    // Only the texts go; fonts, colours, places and fractions stay for the next caption put in the
    // slot.
    for (int i = 1; i <= CaptionSlots; ++i)
        if (CaptionLabel* c = labelCaption(i)) c->SetText("");
}

// ---- The drag --------------------------------------------------------------------

void labelCaption_MouseDown(int /*Index*/, int /*Button*/, int /*Shift*/, double X, double Y) {
    auto& s = Module1::Overlays;
    s.CaptionDragOn = true;
    // The grab point is kept in pixels inside the caption, the same measure CaptionDragStep
    // compares later offsets with. One set of drag fields serves all four captions, since only one
    // can be dragged at a time.
    s.CaptionGrabX = static_cast<float>(X / Form1::TwipsPerPixelX);
    s.CaptionGrabY = static_cast<float>(Y / Form1::TwipsPerPixelY);
}

void labelCaption_MouseMove(int Index, int /*Button*/, int /*Shift*/, double X, double Y) {
    auto& s = Module1::Overlays;
    if (!s.CaptionDragOn) return;
    CaptionLabel* c = labelCaption(Index);
    if (!c) return;
    // The step works on copies, so the label moves only when the step reports a change.
    double left = c->Left(), top = c->Top();
    if (CaptionDragStep(s, X / Form1::TwipsPerPixelX, Y / Form1::TwipsPerPixelY, left, top)) {
        c->SetLeft(left);
        c->SetTop(top);
    }
    const double W = CaptionReferenceWidth();
    if (W != 0 && std::isfinite(W)) {
        // Storing the place during the drag means a layout that happens before the release puts
        // the caption where it now is. Index is within 1..4 here because labelCaption found a
        // label for it. The font and size fractions are left alone, as a drag does not change
        // them.
        s.CaptionLeftFrac[static_cast<std::size_t>(Index)] = static_cast<float>(c->Left() / W);
        s.CaptionTopFrac[static_cast<std::size_t>(Index)] = static_cast<float>(c->Top() / W);
    }
}

void labelCaption_MouseUp(int Index, int /*Button*/, int /*Shift*/, double /*X*/, double /*Y*/) {
    Module1::Overlays.CaptionDragOn = false;
    // Runs after the drag has ended, so it records the place where the caption was dropped.
    GetLabelPosition(Index);
}

void GetLabelPosition(int Index) {
    const CaptionLabel* c = labelCaption(Index);
    // This divides by the view's ScreenWidth, not by the W of the layout fractions, so the two
    // kinds of fraction cannot be exchanged. Both axes use the width, and a single pair of fields
    // holds the result for whichever caption was asked about last.
    const double w = Module1::View.ScreenWidth;
    if (!c || w == 0 || !std::isfinite(w)) return;
    Module1::Overlays.LabelPosX = static_cast<float>(c->Left() / w);
    Module1::Overlays.LabelPosY = static_cast<float>(c->Top() / w);
}

void labelCaption_DblClick(int Index) {
    frmAddCaption::OpenOn(Index);
}

}  // namespace overlays
