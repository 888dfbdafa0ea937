#include "platform/qt/framegeometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/qt/responders.h"

namespace platform {
namespace {

constexpr char PlacerName[] = "orvalonFramePlacer";

QList<QRect>& TestAreas() { return Responders.screenAreas; }

std::optional<QMargins> KnownMargins(const QWidget* w) { return FrameMargins(w); }

// Holds a requested frame rectangle until the frame is known, then places
// the window exactly and goes.
class FramePlacer : public QObject {
public:
    FramePlacer(QWidget* w, const QRect& frame, bool withSize) : QObject(w), w_(w), frame_(frame), withSize_(withSize) {
        setObjectName(PlacerName);
        w->installEventFilter(this);
        // The frame may become known without any event reaching the widget
        // (the window manager framing it where it already is): look again
        // for a while.
        poll_.setInterval(50);
        QObject::connect(&poll_, &QTimer::timeout, this, [this] {
            if (KnownMargins(w_)) {
                Apply();
                Done();
            } else if (++polls_ >= MaxPolls) {
                // No frame after all this while: the place stands as it is.
                Done();
            }
        });
        poll_.start();
    }
    // The requested place; the size the window has unless one was asked.
    QRect Frame() const { return withSize_ ? frame_ : QRect(frame_.topLeft(), w_->frameGeometry().size()); }
    void Set(const QRect& frame, bool withSize) {
        frame_ = frame;
        withSize_ = withSize;
        polls_ = 0;
        if (!poll_.isActive()) poll_.start();
    }

    // Places the window now; true when the frame was known, so the request
    // is done.
    bool Apply() {
        if (const auto m = KnownMargins(w_)) {
            const QSize client = withSize_ ? frame_.size().shrunkBy(*m) : w_->size();
            const QRect target(frame_.topLeft() + QPoint(m->left(), m->top()), client.expandedTo(QSize(1, 1)));
            if (w_->geometry() != target) w_->setGeometry(target);
            return true;
        }
        // Qt takes a window's move as the frame's place; the size has to wait
        // for the frame unless the window has none.
        w_->move(frame_.topLeft());
        if (withSize_ && w_->frameGeometry().size() == w_->size()) w_->resize(frame_.size().expandedTo(QSize(1, 1)));
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != w_) return false;
        switch (e->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::WindowActivate:
            case QEvent::UpdateRequest:
                if (KnownMargins(w_)) {
                    Apply();
                    Done();
                } else if (e->type() == QEvent::Move && w_->frameGeometry().topLeft() != frame_.topLeft()) {
                    // Placed elsewhere since, by the user or by code: the
                    // request is stale.
                    Done();
                }
                break;
            default: break;
        }
        return false;
    }

private:
    void Done() {
        poll_.stop();
        setObjectName(QString());
        w_->removeEventFilter(this);
        deleteLater();
    }

    static constexpr int MaxPolls = 60;
    QWidget* w_;
    QRect frame_;
    bool withSize_;
    QTimer poll_;
    int polls_ = 0;
};

FramePlacer* PlacerOf(const QWidget* w) {
    for (QObject* c : w->children()) {
        if (c->objectName() == QLatin1String(PlacerName)) return static_cast<FramePlacer*>(c);
    }
    return nullptr;
}

}  // namespace

std::optional<QMargins> FrameMargins(const QWidget* w) {
    const QWindow* h = w ? w->windowHandle() : nullptr;
    if (!h || !w->isVisible()) return std::nullopt;
    const QMargins m = h->frameMargins();
    // Only an X11 window manager frames a window some time after it shows;
    // elsewhere the margins a window has are all it will get.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return m;
    if (w->windowFlags().testFlag(Qt::FramelessWindowHint)) return QMargins();
    if (m.isNull()) return std::nullopt;
    return m;
}

QList<QRect> ScreenAreas() {
    if (!TestAreas().isEmpty()) return TestAreas();
    QList<QRect> areas;
    for (const QScreen* s : QGuiApplication::screens()) {
        QRect a = s->availableGeometry();
        const qreal ratio = s->devicePixelRatio();
        if (ratio != std::floor(ratio)) a.adjust(0, 0, -1, -1);
        areas.push_back(a);
    }
    return areas;
}

void SetScreenAreasForTesting(const QList<QRect>& areas) { TestAreas() = areas; }

bool PlacePending(const QWidget* w) { return w && PlacerOf(w) != nullptr; }

QRect OnScreen(const QRect& frame, const QList<QRect>& screens, int titleHeight, bool mayShrink) {
    if (screens.isEmpty()) return frame;
    for (const QRect& s : screens) {
        if (s.contains(frame)) return frame;
    }
    // The screen showing most of the title strip, else the nearest one.
    const QRect title(frame.left(), frame.top(), frame.width(), std::max(1, titleHeight));
    const QRect* nearest = nullptr;
    qint64 best = 0;
    for (const QRect& s : screens) {
        const QRect seen = s.intersected(title);
        const qint64 area = static_cast<qint64>(seen.width()) * seen.height();
        if (!seen.isEmpty() && area > best) {
            best = area;
            nearest = &s;
        }
    }
    if (!nearest) {
        nearest = &screens.front();
        best = -1;
        for (const QRect& s : screens) {
            const QPoint d = s.center() - frame.center();
            const qint64 dist = static_cast<qint64>(d.x()) * d.x() + static_cast<qint64>(d.y()) * d.y();
            if (best < 0 || dist < best) {
                best = dist;
                nearest = &s;
            }
        }
    }
    const QRect& a = *nearest;
    QSize size = frame.size();
    if (mayShrink) size = size.boundedTo(a.size());
    const int x = std::clamp(frame.left(), a.left(), std::max(a.left(), a.right() + 1 - size.width()));
    const int y = std::clamp(frame.top(), a.top(), std::max(a.top(), a.bottom() + 1 - size.height()));
    return {QPoint(x, y), size};
}

void PlaceFrame(QWidget* w, const QRect& frameIn, bool withSize) {
    if (!w) return;
    const QList<QRect> screens = ScreenAreas();
    const int title = std::max(8, w->fontMetrics().height());
    const QRect frame = OnScreen(frameIn, screens, title, withSize);
    FramePlacer* p = PlacerOf(w);
    if (p)
        p->Set(frame, withSize);
    else
        p = new FramePlacer(w, frame, withSize);
    if (p->Apply()) {
        w->removeEventFilter(p);
        delete p;
    }
}

QRect FrameRect(const QWidget* w) {
    if (!w) return {};
    if (const FramePlacer* p = PlacerOf(w)) return p->Frame();
    return w->frameGeometry();
}

}  // namespace platform
