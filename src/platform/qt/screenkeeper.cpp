#include "platform/qt/screenkeeper.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "platform/qt/framegeometry.h"
#include "platform/qt/responders.h"

namespace platform {
namespace {

constexpr char FitterName[] = "orvalonScreenFitter";

bool Resizable(const QWidget* w) {
    const QSize min = w->minimumSize(), max = w->maximumSize();
    return min.width() != max.width() || min.height() != max.height();
}

// Moves (and where it may, shrinks) a framed window onto the screens.
void MoveOntoScreens(QWidget* w, const QMargins& m) {
    const QRect frame = w->frameGeometry();
    const int title = std::max({8, m.top(), w->fontMetrics().height()});
    QRect target = OnScreen(frame, ScreenAreas(), title, Resizable(w));
    if (target == frame) return;
    // A window cannot become smaller than its minimum.
    target.setSize(target.size().expandedTo(w->minimumSize().grownBy(m)));
    PlaceFrame(w, target, target.size() != frame.size());
}

// Waits for the window manager's frame (and for a place asked of
// PlaceFrame), then fits the window once.
class ScreenFitter : public QObject {
public:
    explicit ScreenFitter(QWidget* w) : QObject(w), w_(w) {
        setObjectName(FitterName);
        poll_.setInterval(50);
        QObject::connect(&poll_, &QTimer::timeout, this, [this] { Try(); });
        poll_.start();
    }
    // True when the window was fitted (or has gone from the screen).
    bool Try() {
        if (!w_->isVisible()) return Finish();
        const auto m = FrameMargins(w_);
        // Without a frame after a while, the window manager gives none.
        if ((!m || PlacePending(w_)) && ++polls_ < MaxPolls) return false;
        MoveOntoScreens(w_, m.value_or(QMargins()));
        return Finish();
    }

private:
    bool Finish() {
        poll_.stop();
        setObjectName(QString());
        deleteLater();
        return true;
    }
    static constexpr int MaxPolls = 80;
    QWidget* w_;
    QTimer poll_;
    int polls_ = 0;
};

bool Kept(const QWidget* w) {
    if (!w->isWindow()) return false;
    switch (w->windowType()) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Tool:
        case Qt::Sheet: return true;
        default: return false;
    }
}

class ScreenKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (Kept(w)) BringOnScreen(w);
        }
        return false;
    }
};

}  // namespace

bool OnScreenPending(const QWidget* w) {
    if (!w) return false;
    for (const QObject* c : w->children())
        if (c->objectName() == QLatin1String(FitterName)) return true;
    return PlacePending(w);
}

void BringOnScreen(QWidget* w) {
    if (!w || !w->isWindow()) return;
    for (QObject* c : w->children())
        if (c->objectName() == QLatin1String(FitterName)) return;  // already waiting
    auto* fitter = new ScreenFitter(w);
    fitter->Try();
}

QSize OpeningSize(const QWidget* w, const QSize& design) {
    const QList<QRect> areas = ScreenAreas();
    if (!w || areas.isEmpty()) return design;
    QRect area = areas.front();
    for (const QRect& a : areas)
        if (a.contains(w->frameGeometry().center())) area = a;
    // Before the window manager has framed the window, room for a title bar
    // and borders.
    const QMargins frame = FrameMargins(w).value_or(QMargins(4, w->fontMetrics().height() + 12, 4, 4));
    QSize size = design.boundedTo(area.size().shrunkBy(frame));
    if (const QLayout* l = w->layout()) size = size.expandedTo(l->minimumSize());
    return size.expandedTo(w->minimumSize());
}

void ReattachOwnedWindows(QWidget* owner) {
    if (!owner) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == owner || w->parentWidget() != owner || !w->isVisible() || !Kept(w)) continue;
        if (w->windowModality() != Qt::NonModal) continue;
        const QRect place = FrameRect(w);
        w->hide();
        w->show();
        PlaceFrame(w, place, false);
    }
}

void KeepWindowsOnScreen() {
    QPointer<QObject>& keeper = Responders.screenKeeper;
    if (keeper || !qApp) return;
    keeper = new ScreenKeeper(qApp);
    qApp->installEventFilter(keeper);
}

}  // namespace platform
