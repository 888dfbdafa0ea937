#include "instruments/arrange.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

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
Area ScreenAreaAt(double leftTwips, double topTwips) {
    const QList<QRect> areas = platform::ScreenAreas();
    if (areas.isEmpty()) return {0, 0, 1e12, 1e12};
    const QPoint at(instruments::TwipsToPixels(leftTwips), instruments::TwipsToPixels(topTwips));
    QRect a = areas.front();
    for (const QRect& r : areas)
        if (r.contains(at)) a = r;
    return {a.left() * Twips, a.top() * Twips, (a.right() + 1) * Twips, (a.bottom() + 1) * Twips};
}
// The screen F8 and F9 lay the windows out on: the one at the left edge of
// their first row.
Area ScreenArea() { return ScreenAreaAt(0, RowTop); }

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

// The client height every dash-board window has at its design size: no
// window laid flush under another lies closer below its top.
constexpr double DesignHeight = 300;

// A window's frame in twips, and the top it was put back at.
struct Frame {
    instruments::DashWindowBase* w;
    double left, top, width, height;
    double laidTop;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool Over(const Frame& o) const {
        return left < o.right() && o.left < right() && top < o.bottom() && o.top < bottom();
    }
    // Laid under o, as F8 and F9 lay them or a user lays rows: put back
    // lower, and at o's left edge (a column, the start of a row's next line)
    // or at least a window's design height lower. Windows put back closer
    // than that lie over each other on purpose (a cascade).
    bool LaidUnder(const Frame& o) const {
        if (laidTop <= o.laidTop) return false;
        return std::abs(left - o.left) < Twips || laidTop - o.laidTop >= DesignHeight;
    }
};

// Where the open windows were put back (twips), as the situation gave them
// (not where a place past the screen's edge was brought), taken once: a
// later pass, once the window manager has framed them, starts from the same
// places.
struct PutBack {
    instruments::Dash which;
    double left, top;
};
std::vector<PutBack> PutBackPlaces() {
    std::vector<PutBack> out;
    for (instruments::Dash which : Order) {
        instruments::DashWindowBase* w = instruments::DashWindowOf(which, false);
        if (!w || !w->isVisible()) continue;
        const auto given = w->TakePutBackPlace();
        out.push_back({which, given ? given->left : static_cast<double>(w->LeftTwips()),
                       given ? given->top : static_cast<double>(w->TopTwips())});
    }
    return out;
}

// The windows as rows: those put back with tops within a pixel of each
// other, at their present sizes; the rows top down. A column is a row of
// one window each.
std::vector<std::vector<Frame>> Rows(const std::vector<PutBack>& places) {
    std::vector<Frame> frames;
    for (const PutBack& p : places) {
        instruments::DashWindowBase* w = instruments::DashWindowOf(p.which, false);
        if (!w || !w->isVisible()) continue;
        frames.push_back(
            {w, p.left, p.top, static_cast<double>(w->WidthTwips()), static_cast<double>(w->HeightTwips()), p.top});
    }
    std::stable_sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.top < b.top; });
    std::vector<std::vector<Frame>> rows;
    for (const Frame& f : frames) {
        if (rows.empty() || f.top - rows.back().front().top >= Twips) rows.emplace_back();
        rows.back().push_back(f);
    }
    // Along a row left to right, as the user laid them; windows put back at
    // one place go in the order F9 takes them.
    for (auto& row : rows)
        std::stable_sort(row.begin(), row.end(), [](const Frame& a, const Frame& b) {
            if (a.left != b.left) return a.left < b.left;
            return static_cast<int>(a.w->Which()) < static_cast<int>(b.w->Which());
        });
    return rows;
}

// Moves one line of a row (its windows share one top) down as a whole until
// none of its windows lies over a window placed before it that it was laid
// under, so the line stays a line.
void SettleLine(std::vector<Frame>& line, const std::vector<Frame>& placed) {
    if (line.empty()) return;
    for (bool moved = true; moved;) {
        moved = false;
        double top = line.front().top;
        for (const Frame& f : line)
            for (const Frame& p : placed)
                if (f.Over(p) && f.LaidUnder(p)) top = std::max(top, p.bottom());
        if (top > line.front().top) {
            for (Frame& f : line) f.top = top;
            moved = true;
        }
    }
}

// Where the windows stand as they were put back, but none over another: a
// window that came back wider moves the rest of its row along, and a row
// that reaches its screen's right edge goes on in a new line under it, as F9
// goes on; a line that would lie over a window it was laid under (one that
// came back taller, with a larger font or, under a window manager, a
// thicker title bar than where the situation was saved) moves down under it
// as a whole, as F8 stacks them. A row starts on its screen. Windows the
// user laid over each other stay so.
void PlaceApart(const std::vector<PutBack>& places) {
    std::vector<Frame> placed;
    std::vector<Area> areas;  // the screen each placed window's row began on
    for (const std::vector<Frame>& row : Rows(places)) {
        // A row wraps at the right edge of the screen it begins on.
        const Area area = ScreenAreaAt(row.front().left, row.front().top);
        const double start = std::max(area.left, std::min(row.front().left, area.right - row.front().width));
        double top = std::max(area.top, std::min(row.front().top, area.bottom - row.front().height));
        double lineHeight = 0, reach = start;
        std::vector<Frame> line;
        auto commit = [&] {
            SettleLine(line, placed);
            for (const Frame& f : line) {
                placed.push_back(f);
                areas.push_back(area);
            }
            line.clear();
        };
        bool wrapped = false;
        for (std::size_t k = 0; k < row.size(); ++k) {
            Frame f = row[k];
            f.left = k == 0 ? start : wrapped ? reach : std::max(f.left, reach);
            f.top = top;
            if (k > 0 && f.right() > area.right) {
                commit();
                top = placed.back().top + lineHeight;
                lineHeight = 0;
                f.left = start;
                f.top = top;
                wrapped = true;
            }
            line.push_back(f);
            reach = f.right();
            lineHeight = std::max(lineHeight, f.height);
        }
        commit();
    }
    // Lines moved down may pass the bottom of their screen: the windows on
    // it go up together, as far as its top allows, so they stay apart.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Area a = areas[i];
        double lowest = a.bottom, highest = a.bottom;
        for (std::size_t j = 0; j < placed.size(); ++j) {
            if (areas[j].left != a.left || areas[j].top != a.top) continue;
            lowest = std::max(lowest, placed[j].bottom());
            highest = std::min(highest, placed[j].top);
        }
        const double up = std::min(lowest - a.bottom, highest - a.top);
        if (up <= 0) continue;
        for (std::size_t j = 0; j < placed.size(); ++j)
            if (areas[j].left == a.left && areas[j].top == a.top) placed[j].top -= up;
    }
    for (const Frame& f : placed) {
        if (f.left != static_cast<double>(f.w->LeftTwips())) f.w->SetLeftTwips(f.left);
        if (f.top != static_cast<double>(f.w->TopTwips())) f.w->SetTopTwips(f.top);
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
void PlaceAgainWhenFramed(std::function<void()> place) {
    auto& waiting = Module1::Instruments.ArrangementWaiting;
    waiting = std::make_shared<const int>(0);
    if (AllFramed()) return;
    auto retry = std::make_shared<std::function<void(int)>>();
    // The step holds itself only weakly; the pending timer holds it, so it
    // is freed once it stops rescheduling itself.
    *retry = [mine = std::weak_ptr<const int>(waiting), place, self = std::weak_ptr(retry)](int left) {
        const auto held = mine.lock();
        if (!held || held != Module1::Instruments.ArrangementWaiting) return;
        if (AllFramed() || left == 0) {
            place();
            return;
        }
        if (auto again = self.lock()) QTimer::singleShot(50, [again, left] { (*again)(left - 1); });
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

void KeepDashWindowsApart() {
    const std::vector<PutBack> places = PutBackPlaces();
    PlaceApart(places);
    PlaceAgainWhenFramed([places] { PlaceApart(places); });
}

}  // namespace Module1
