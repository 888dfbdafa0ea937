#include "instruments/arrange.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

#include "instruments/dashboard.h"
#include "instruments/instruments_state.h"
#include "platform/qt/framegeometry.h"

namespace {

// The five windows in the order both arrangements treat them.
constexpr instruments::Dash Order[] = {instruments::Dash::ScreenScale, instruments::Dash::TimeRate,
                                       instruments::Dash::FocusObject, instruments::Dash::DateAndTime,
                                       instruments::Dash::GraphicsOptions};

constexpr double RowTop = 690;
// The outer width of a dash-board window at its design size: the least step
// along the row.
constexpr double RowStep = 2010;
constexpr double Twips = instruments::TwipsPerPixel;

// The screen the arrangement starts on, in twips: the one holding its first
// place.
struct Area {
    double left, top, right, bottom;
};
Area ScreenArea() {
    const QList<QRect> areas = platform::ScreenAreas();
    if (areas.isEmpty()) return {0, 0, 1e12, 1e12};
    QRect a = areas.front();
    for (const QRect& r : areas)
        if (r.contains(QPoint(0, instruments::TwipsToPixels(RowTop)))) a = r;
    return {a.left() * Twips, a.top() * Twips, (a.right() + 1) * Twips, (a.bottom() + 1) * Twips};
}

// The column: each window flush under the one before, whatever its frame; a
// window that would pass the screen's bottom starts a new column to the
// right of the widest window so far.
void PlaceVertically() {
    const Area area = ScreenArea();
    const double first = std::max(RowTop, area.top);
    double left = std::max(0.0, area.left), top = first, columnWidth = 0;
    for (instruments::Dash which : Order) {
        instruments::DashWindowBase* w = instruments::DashWindowOf(which, false);
        if (!w || !w->isVisible()) continue;
        if (top > first && top + static_cast<double>(w->HeightTwips()) > area.bottom) {
            left += columnWidth;
            top = first;
            columnWidth = 0;
        }
        w->SetTopTwips(top);
        w->SetLeftTwips(left);
        top = static_cast<double>(w->TopTwips()) + static_cast<double>(w->HeightTwips());
        columnWidth = std::max(columnWidth, static_cast<double>(w->WidthTwips()));
    }
}

// The row: the design width is a minimum step, so a window grown to fit its
// text keeps the next one off its title bar; a window that would pass the
// screen's right edge starts a new row under the tallest window so far.
void PlaceHorizontally() {
    const Area area = ScreenArea();
    const double first = std::max(0.0, area.left);
    double left = first, top = std::max(RowTop, area.top), rowHeight = 0;
    for (instruments::Dash which : Order) {
        instruments::DashWindowBase* w = instruments::DashWindowOf(which, false);
        if (!w || !w->isVisible()) {
            left += RowStep;
            continue;
        }
        const double width = static_cast<double>(w->WidthTwips());
        if (left > first && left + width > area.right) {
            top += rowHeight;
            left = first;
            rowHeight = 0;
        }
        w->SetLeftTwips(left);
        w->SetTopTwips(top);
        left += std::max(RowStep, width);
        rowHeight = std::max(rowHeight, static_cast<double>(w->HeightTwips()));
    }
}

bool AllFramed() {
    for (instruments::Dash which : Order) {
        const instruments::DashWindowBase* w = instruments::DashWindowOf(which, false);
        if (w && w->isVisible() && (!platform::FrameMargins(w) || platform::PlacePending(w))) return false;
    }
    return true;
}

// A window manager frames newly shown windows a moment later, and only then
// are their heights and widths whole: the places are set again once every
// window has its frame. A newer arrangement replaces a waiting one.
void PlaceAgainWhenFramed(void (*place)()) {
    auto& waiting = Module1::Instruments.ArrangementWaiting;
    waiting = std::make_shared<const int>(0);
    if (AllFramed()) return;
    auto retry = std::make_shared<std::function<void(int)>>();
    *retry = [mine = std::weak_ptr<const int>(waiting), place, retry](int left) {
        const auto held = mine.lock();
        if (!held || held != Module1::Instruments.ArrangementWaiting) return;
        if (AllFramed() || left == 0) {
            place();
            return;
        }
        QTimer::singleShot(50, [retry, left] { (*retry)(left - 1); });
    };
    QTimer::singleShot(50, [retry] { (*retry)(40); });
}

void Arrange(void (*place)()) {
    for (instruments::Dash which : Order)
        if (instruments::DashWindowBase* w = instruments::DashWindowOf(which)) w->ShowWindow();
    place();
    PlaceAgainWhenFramed(place);
}

}  // namespace

namespace Module1 {

void AlignToolBoxesVertically() { Arrange(PlaceVertically); }

void AlignToolBoxesHorizontally() { Arrange(PlaceHorizontally); }

}  // namespace Module1
