// Window places go into a situation file and come back exactly, however many
// times; a place off every screen comes back onto one.
#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>

#include <vector>

#include "files/situation.h"
#include "instruments/dashboard.h"
#include "instruments/install.h"
#include "platform/qt/framegeometry.h"
#include "platform/qt/screenkeeper.h"
#include "program_fixture.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"

namespace {

struct Places {
    double left, top, width, height, dashLeft, dashTop;
    bool operator==(const Places&) const = default;
};

Places Read(const Form1& f) {
    const auto* d = instruments::TimeRateWindow(false);
    return {f.WindowLeftTwips(), f.WindowTopTwips(), f.WindowWidthTwips(), f.WindowHeightTwips(),
            d ? static_cast<double>(d->LeftTwips()) : -1.0, d ? static_cast<double>(d->TopTwips()) : -1.0};
}

TEST_F(ProgramTest, WindowPlacesRoundTripThroughFiveReopenings) {
    auto form = Start();
    form->mnuNew_Click();
    form->SetWindowTwips(1500, 1200, 9000, 6000);
    platform::Windows().Open(platform::Win::frmTimeRate);
    instruments::TimeRateWindow(false)->SetLeftTwips(4500);
    instruments::TimeRateWindow(false)->SetTopTwips(3000);
    const Places first = Read(*form);
    EXPECT_EQ(first.left, 1500);
    EXPECT_EQ(first.dashTop, 3000);
    const std::string path = (dir_ / "places.orvl").string();
    for (int cycle = 1; cycle <= 5; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_TRUE(Module1::SaveSituation(path));
        form->SetWindowTwips(0, 0, 6000, 4500);
        platform::Windows().Unload(platform::Win::frmTimeRate);
        ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
        EXPECT_EQ(Read(*form), first);
    }
    form->close();
}

TEST_F(ProgramTest, APlaceOffEveryScreenComesBackOntoOne) {
    auto form = Start();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        double left, top;
    };
    for (const Case& c : {Case{200000, 1500}, Case{-90000, -90000}, Case{1500, 150000}}) {
        form->SetWindowTwips(c.left, c.top, 6000, 4500);
        const QRect frame(static_cast<int>(form->WindowLeftTwips() / 15), static_cast<int>(form->WindowTopTwips() / 15),
                          static_cast<int>(form->WindowWidthTwips() / 15), 20);
        EXPECT_TRUE(screen.intersects(frame)) << c.left << "," << c.top;
    }
    form->close();
}

}  // namespace

namespace {

// A situation saved on a larger screen reopens on a 1280 x 800 screen at
// 150 %: the main window shrinks to the screen, and a tool window stored
// near the larger screen's corner comes back wholly onto this one.
TEST_F(ProgramTest, ASituationFromALargerScreenReopensOnThisOne) {
    auto form = Start();
    form->mnuNew_Click();
    platform::SetScreenAreasForTesting({QRect(0, 0, 1600, 1000)});
    form->SetWindowTwips(0, 0, 24000, 15000);
    platform::Windows().Open(platform::Win::frmTimeRate);
    instruments::TimeRateWindow(false)->SetLeftTwips(22500);
    instruments::TimeRateWindow(false)->SetTopTwips(14000);
    const std::string path = (dir_ / "large.orvl").string();
    ASSERT_TRUE(Module1::SaveSituation(path));

    const QRect small(0, 0, 853, 533);
    platform::SetScreenAreasForTesting({small});
    ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
    // Under a window manager the frames come a moment later.
    for (int tries = 0; tries < 200; ++tries) {
        if (!platform::OnScreenPending(form.get()) && !platform::OnScreenPending(instruments::TimeRateWindow(false)))
            break;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    EXPECT_TRUE(small.contains(form->frameGeometry())) << form->frameGeometry().width() << "x"
                                                        << form->frameGeometry().height();
    const QRect dash = instruments::TimeRateWindow(false)->frameGeometry();
    EXPECT_TRUE(small.contains(dash)) << dash.x() << "," << dash.y() << " " << dash.width() << "x" << dash.height();
    form->close();
}

}  // namespace

namespace {

// The program's font at a scale (half as large again stands for 150 %),
// the one there was back at the end of the test.
class ScaledFont {
public:
    ScaledFont() = default;
    ScaledFont(const ScaledFont&) = delete;
    ScaledFont& operator=(const ScaledFont&) = delete;
    ~ScaledFont() { QApplication::setFont(original_); }
    void Set(double by) const {
        QFont f = original_;
        f.setPointSizeF(original_.pointSizeF() * by);
        QApplication::setFont(f);
    }

private:
    const QFont original_ = QApplication::font();
};

// The dash-board windows' frames in pixels, in the order F8 and F9 take them.
std::vector<QRect> DashFrames() {
    std::vector<QRect> out;
    for (int k = 0; k < instruments::DashCount; ++k)
        if (const auto* w = instruments::DashWindowOf(static_cast<instruments::Dash>(k), false); w && w->isVisible())
            out.push_back(platform::FrameRect(w));
    return out;
}

// Every frame wholly on the screen, and none over another.
void ExpectOnTheScreenAndApart(const std::vector<QRect>& frames, const QRect& screen) {
    for (std::size_t k = 0; k < frames.size(); ++k) {
        EXPECT_TRUE(screen.contains(frames[k])) << k;
        for (std::size_t j = 0; j < k; ++j) EXPECT_FALSE(frames[j].intersects(frames[k])) << j << " and " << k;
    }
}

// The row F9 made and the column F8 made, saved at one scale and reopened at
// the other (a font half as large again stands for 150 %): the windows come
// back in their row or column, those that came back larger moving the ones
// after them along (into a new row at the screen's edge, as F9 goes on),
// none over another.
TEST_F(ProgramTest, ADashBoardRowOrColumnReopenedAtAnotherScaleKeepsItsWindowsApart) {
    auto form = Start();
    form->mnuNew_Click();
    const QRect screen(0, 0, 1280, 800);
    platform::SetScreenAreasForTesting({screen});
    ScaledFont scale;
    const std::string path = (dir_ / "row.orvl").string();
    struct Case {
        bool row;
        double saved, reopened;
    };
    for (const Case& c : {Case{true, 1.0, 1.5}, Case{true, 1.5, 1.0}, Case{false, 1.0, 1.5}, Case{false, 1.5, 1.0}}) {
        SCOPED_TRACE(std::string(c.row ? "row " : "column ") + std::to_string(c.saved));
        scale.Set(c.saved);
        if (c.row)
            form->mnuAlignHorizontal_Click();
        else
            form->mnuAlignVertically_Click();
        QApplication::processEvents();
        const std::vector<QRect> saved = DashFrames();
        ASSERT_EQ(saved.size(), 5u);
        ASSERT_TRUE(Module1::SaveSituation(path));
        instruments::HideAllDashWindows();

        scale.Set(c.reopened);
        ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
        QApplication::processEvents();
        const std::vector<QRect> back = DashFrames();
        ASSERT_EQ(back.size(), 5u);
        bool wider = false;
        for (std::size_t k = 0; k < back.size(); ++k) {
            wider = wider || back[k].width() > saved[k].width();
            EXPECT_TRUE(screen.contains(back[k])) << k;
            for (std::size_t j = 0; j < k; ++j) EXPECT_FALSE(back[j].intersects(back[k])) << j << " and " << k;
            if (k == 0) continue;
            // After the one before in its row (its column), or in a new row
            // under it (a new column beside it).
            const QRect before = back[k - 1], now = back[k];
            if (c.row) {
                EXPECT_TRUE(now.top() == before.top() ? now.left() > before.right() : now.top() > before.bottom()) << k;
            } else {
                EXPECT_TRUE(now.left() == before.left() ? now.top() > before.bottom() : now.left() > before.right()) << k;
            }
        }
        if (c.row && c.reopened > c.saved) {
            EXPECT_TRUE(wider) << "the larger font widened a window";
        }
        instruments::HideAllDashWindows();
    }
    form->close();
}

// A row the user laid out in an order of their own comes back in that order
// (the F9 row laid again right to left).
TEST_F(ProgramTest, ADashBoardRowInTheUsersOwnOrderKeepsItsOrderWhenReopened) {
    auto form = Start();
    form->mnuNew_Click();
    platform::SetScreenAreasForTesting({QRect(0, 0, 1280, 800)});
    form->mnuAlignHorizontal_Click();
    QApplication::processEvents();
    std::vector<instruments::DashWindowBase*> shown;
    for (int k = 0; k < instruments::DashCount; ++k)
        if (auto* w = instruments::DashWindowOf(static_cast<instruments::Dash>(k), false); w && w->isVisible())
            shown.push_back(w);
    ASSERT_EQ(shown.size(), 5u);
    double left = shown.front()->LeftTwips();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        (*it)->SetLeftTwips(left);
        left += static_cast<double>((*it)->WidthTwips());
    }
    QApplication::processEvents();
    const std::vector<QRect> laid = DashFrames();
    const std::string path = (dir_ / "mine.orvl").string();
    ASSERT_TRUE(Module1::SaveSituation(path));
    instruments::HideAllDashWindows();

    ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
    QApplication::processEvents();
    const std::vector<QRect> back = DashFrames();
    ASSERT_EQ(back.size(), laid.size());
    // Each window after the one laid before it, on the same line, none over
    // another (one that came back wider moves the rest along).
    for (std::size_t k = 0; k + 1 < back.size(); ++k) {
        EXPECT_EQ(back[k].top(), laid[k].top()) << k;
        EXPECT_GT(back[k].left(), back[k + 1].right()) << k;
    }
    instruments::HideAllDashWindows();
    form->close();
}

// A row laid on a second screen stays a row there: it wraps at the edge of
// its own screen, not of the first one.
TEST_F(ProgramTest, ADashBoardRowOnASecondScreenStaysARowWhenReopened) {
    auto form = Start();
    form->mnuNew_Click();
    platform::SetScreenAreasForTesting({QRect(0, 0, 1280, 800), QRect(1280, 0, 1280, 800)});
    form->mnuAlignHorizontal_Click();
    QApplication::processEvents();
    for (int k = 0; k < instruments::DashCount; ++k)
        if (auto* w = instruments::DashWindowOf(static_cast<instruments::Dash>(k), false); w && w->isVisible())
            w->SetLeftTwips(static_cast<double>(w->LeftTwips()) + 1280 * 15);
    QApplication::processEvents();
    const std::vector<QRect> laid = DashFrames();
    ASSERT_EQ(laid.size(), 5u);
    const std::string path = (dir_ / "second.orvl").string();
    ASSERT_TRUE(Module1::SaveSituation(path));
    instruments::HideAllDashWindows();

    ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
    QApplication::processEvents();
    const std::vector<QRect> back = DashFrames();
    ASSERT_EQ(back.size(), laid.size());
    for (std::size_t k = 0; k < back.size(); ++k) {
        EXPECT_EQ(back[k].top(), laid[k].top()) << k;
        EXPECT_GE(back[k].left(), 1280) << k;
    }
    instruments::HideAllDashWindows();
    form->close();
}

}  // namespace

namespace {

// F9 on a screen too narrow for one row (1280 x 800 shown at 150 %) makes two
// rows. Reopened where its windows come back taller than the room the rows
// left them, the second row would lie over the first: under a window manager
// a layout made at 150 % comes back so at 100 %, its title bars, drawn at the
// manager's own size, being thicker in these pixels. A font half as large
// again stands in for the taller windows here; both ways, by File > Open and
// by a restart, the windows come back apart and on the screen.
TEST_F(ProgramTest, ATwoRowDashBoardReopenedAtAnotherScaleKeepsItsRowsApart) {
    const QRect screen(0, 0, 853, 533);
    platform::SetScreenAreasForTesting({screen});
    ScaledFont scale;
    const std::string path = (dir_ / "rows.orvl").string();
    struct Case {
        double saved, reopened;
        bool restart;
    };
    for (const Case& c : {Case{1.0, 1.5, false}, Case{1.0, 1.5, true}, Case{1.5, 1.0, false}, Case{1.5, 1.0, true}}) {
        SCOPED_TRACE(std::to_string(c.saved) + " to " + std::to_string(c.reopened) +
                     (c.restart ? " by a restart" : " by File > Open"));
        Module1::ResetAllState();
        scale.Set(c.saved);
        {
            auto form = Start();
            form->mnuNew_Click();
            // The time step's caption after its first change widens the row.
            ASSERT_TRUE(Module1::MultiplyTimeStep(1));
            form->mnuAlignHorizontal_Click();
            QApplication::processEvents();
            const std::vector<QRect> saved = DashFrames();
            ASSERT_EQ(saved.size(), 5u);
            ASSERT_NE(saved.front().top(), saved.back().top()) << "F9 made two rows";
            ASSERT_TRUE(Module1::SaveSituation(path));
            form->close();  // writes the resume file
        }
        // The program run again at the other scale.
        Module1::ResetAllState();
        scale.Set(c.reopened);
        auto form = Start();
        if (!c.restart) {
            form->mnuNew_Click();
            instruments::HideAllDashWindows();
            ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
        }
        QApplication::processEvents();
        const std::vector<QRect> back = DashFrames();
        ASSERT_EQ(back.size(), 5u);
        ExpectOnTheScreenAndApart(back, screen);
        form->close();
    }
}

}  // namespace

namespace {

// A row F9 laid across a wide screen and moved down near its bottom,
// reopened on a smaller one (1280 x 800 at 150 %): the windows past its
// edges are brought onto it as they show, yet the row comes back in its
// order, going on in a new line at the right edge, all of it on the screen.
TEST_F(ProgramTest, ADashBoardRowPastTheEdgesOfASmallerScreenComesBackOnItInItsOrder) {
    auto form = Start();
    form->mnuNew_Click();
    ASSERT_TRUE(Module1::MultiplyTimeStep(1));
    platform::SetScreenAreasForTesting({QRect(0, 0, 1600, 1000)});
    form->mnuAlignHorizontal_Click();
    QApplication::processEvents();
    for (int k = 0; k < instruments::DashCount; ++k)
        if (auto* w = instruments::DashWindowOf(static_cast<instruments::Dash>(k), false); w && w->isVisible())
            w->SetTopTwips(900 * 15);
    QApplication::processEvents();
    const std::vector<QRect> laid = DashFrames();
    ASSERT_EQ(laid.size(), 5u);
    const QRect narrow(0, 0, 853, 533);
    ASSERT_GT(laid.back().right(), narrow.right());
    ASSERT_GT(laid.back().top(), narrow.bottom());
    const std::string path = (dir_ / "wide.orvl").string();
    ASSERT_TRUE(Module1::SaveSituation(path));
    instruments::HideAllDashWindows();

    platform::SetScreenAreasForTesting({narrow});
    ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
    QApplication::processEvents();
    const std::vector<QRect> back = DashFrames();
    ASSERT_EQ(back.size(), 5u);
    ExpectOnTheScreenAndApart(back, narrow);
    for (std::size_t k = 1; k < back.size(); ++k) {
        const QRect before = back[k - 1], now = back[k];
        EXPECT_TRUE(now.top() == before.top() ? now.left() > before.right() : now.top() > before.bottom()) << k;
    }
    instruments::HideAllDashWindows();
    form->close();
}

}  // namespace
