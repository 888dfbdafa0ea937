#include "instruments/arrange.h"

#include <algorithm>

#include "instruments/dashboard.h"

namespace {

// The five windows in the order both arrangements treat them.
constexpr instruments::Dash Order[] = {instruments::Dash::ScreenScale, instruments::Dash::TimeRate,
                                       instruments::Dash::FocusObject, instruments::Dash::DateAndTime,
                                       instruments::Dash::GraphicsOptions};

constexpr double RowTop = 690;
// The outer width of a dash-board window at its design size: the least step
// along the row.
constexpr double RowStep = 2010;

}  // namespace

namespace Module1 {

void AlignToolBoxesVertically() {
    double top = RowTop;
    for (instruments::Dash which : Order) {
        instruments::DashWindowBase* w = instruments::DashWindowOf(which);
        if (!w) continue;
        w->ShowWindow();
        w->SetTopTwips(top);
        w->SetLeftTwips(0);
        // Flush under the window before, whatever its frame.
        top = static_cast<double>(w->TopTwips()) + static_cast<double>(w->HeightTwips());
    }
}

void AlignToolBoxesHorizontally() {
    double left = 0;
    for (instruments::Dash which : Order) {
        instruments::DashWindowBase* w = instruments::DashWindowOf(which);
        if (w) {
            w->ShowWindow();
            w->SetLeftTwips(left);
            w->SetTopTwips(RowTop);
            // The design width is a minimum: a window grown to fit its text
            // keeps the next one off its title bar.
            left += std::max(RowStep, static_cast<double>(w->WidthTwips()));
        } else {
            left += RowStep;
        }
    }
}

}  // namespace Module1
