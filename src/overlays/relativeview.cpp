/*
 * Computes where bodies appear from the observer's place and draws them as circles into a kept
 * image, which paintEvent copies to the window. Loading the window sets RelativeViewShown and
 * closing clears it; RelativeViewStep draws only while it is set. Nothing clears the image between
 * steps, so successive positions build up until a resize or a new showing.
 */
#include "overlays/relativeview.h"

#include <QCloseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "engine/module1.h"
#include "overlays/overlays_state.h"
#include "platform/qt/placement.h"
#include "platform/qt/windowregistry.h"

namespace overlays {


namespace {
constexpr double kField = 15;  // degrees across the window
constexpr int kCentre = 1, kObserver = 4;
constexpr double kDegrees = 180 / 3.14159265358979323846;

bool Finite(double v) { return std::isfinite(v); }
}  // namespace

// Angles become window units at W / 15 per degree, so a window 480 wide has 32 per degree. An
// objsize of 1 at distance 100 spans atan(0.01), about 0.573 degrees, and gets a radius of about
// 18.3.
std::vector<RelativeCircle> RelativeViewCircles(const engine::BodyTable& t, double W) {
    std::vector<RelativeCircle> out;
    const double Dx = t.objx[kCentre] - t.objx[kObserver];
    const double Dy = t.objy[kCentre] - t.objy[kObserver];
    const double Dz = t.objz[kCentre] - t.objz[kObserver];
    const double dist = std::sqrt(Dx * Dx + Dy * Dy + Dz * Dz);
    // With the centre body at the observer's place there is no line of sight.
    if (!(dist > 0) || !Finite(dist)) return out;
    const double a = std::atan(t.objsize[kCentre] / dist) * kDegrees;
    if (Finite(a)) out.push_back({0, 0, a * W / kField});
    for (int i = 2; i <= t.objects; ++i) {
        if (i == kObserver) continue;
        const double dx = t.objx[i] - t.objx[kObserver];
        const double dy = t.objy[i] - t.objy[kObserver];
        const double dz = t.objz[i] - t.objz[kObserver];
        const double di = std::sqrt(dx * dx + dy * dy + dz * dz);
        // Written as a negated test so that a NaN distance is skipped as well as a zero one.
        if (!(di > 0) || !Finite(di)) continue;
        const double ai = std::atan(t.objsize[i] / di) * kDegrees;
        // The cosine of the angle between the two directions, from their dot product.
        double c = (Dx * dx + Dy * dy + Dz * dz) / (di * dist);
        if (!Finite(c) || !Finite(ai) || std::abs(c) > 1 + 1e-9) continue;
        // Rounding can carry a body straight ahead or behind just past 1.
        c = std::clamp(c, -1.0, 1.0);
        // acos gives 0 to 180 degrees, so a circle lies at the centre or to its right. At 5
        // degrees and W 480, x is 160; the window's edge is at 240, or 7.5 degrees.
        const double theta = std::acos(c) * kDegrees;
        out.push_back({theta * W / kField, 0, ai * W / kField});
    }
    return out;
}

Form2::Form2(QWidget& main) : QWidget(&main, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt then skips erasing the background, which works because the picture covers the whole
    // window.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle("Form2");
    resize(480, 360);
    FreshPicture();
}

platform::WindowKind Form2::WindowRow() {
    platform::WindowKind kind;
    kind.make = [](QWidget& main) -> QWidget* { return new Form2(main); };
    kind.load = [](QWidget& w) {
        static_cast<Form2&>(w).Form_Load();
        platform::PlaceBesideOwner(&w);
    };
    return kind;
}

void Form2::Form_Load() { Module1::Overlays.RelativeViewShown = true; }

void Form2::FreshPicture() {
    // At least 1 by 1, because a QImage of zero size is null and cannot be painted on.
    picture_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture_.fill(Qt::black);
}

void Form2::DrawBody(double x, double y, double r) {
    const double W = width(), H = height();
    // y counts upward from the centre while widget rows count downward, hence the minus.
    const double cx = W / 2 + x, cy = H / 2 - y;
    if (!Finite(cx) || !Finite(cy) || !Finite(r) || std::abs(cx) > 1e6 || std::abs(cy) > 1e6 || r > 1e6) return;
    QPainter p(&picture_);
    p.setPen(QColor(255, 255, 255));
    p.drawEllipse(QPointF(cx, cy), r, r);
}

void Form2::pPplot() {
    for (const RelativeCircle& c : RelativeViewCircles(Module1::Bodies, width())) DrawBody(c.x, c.y, c.r);
    update();
}

void Form2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

void Form2::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    FreshPicture();
}

void Form2::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    FreshPicture();
}

// Closing ends the feeding, so no hidden window is made again each pass.
void Form2::closeEvent(QCloseEvent* e) {
    Module1::Overlays.RelativeViewShown = false;
    platform::Windows().Release(this);
    QWidget::closeEvent(e);
}

void RelativeViewStep() {
    if (!Module1::Overlays.RelativeViewShown) return;
    if (auto* f = platform::Windows().Find<Form2>(platform::Win::Form2)) f->pPplot();
}

}  // namespace overlays
