#include "platform/qt/screenkeeper.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/qt/framegeometry.h"
#include "support/qt_app.h"

namespace {

// The screen of a 1280 x 800 display shown at 150 %.
const QRect Screen(0, 0, 853, 533);

class ScreenKeeperTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        platform::SetScreenAreasForTesting({Screen});
        platform::KeepWindowsOnScreen();
    }
    void TearDown() override { platform::SetScreenAreasForTesting({}); }
    // Shows w and waits while its frame is brought onto the screen.
    static void ShowAndSettle(QWidget& w) {
        w.show();
        for (int tries = 0; tries < 200 && platform::OnScreenPending(&w); ++tries) {
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
};

// Every window shown lies on the screen with its frame: one reaching past
// an edge moves onto it, one larger than the screen is shrunk to it where it
// may be resized, and one already on the screen stays where it is.
TEST_F(ScreenKeeperTest, ShownWindowsComeWhollyOntoTheScreen) {
    struct Case {
        const char* what;
        QRect asked;
        bool fixed;
    };
    const Case cases[] = {
        {"on the screen", {100, 80, 300, 200}, false},
        {"past the right and bottom edges", {700, 400, 300, 200}, true},
        {"larger than the screen (a main window's 1280 x 800)", {0, 0, 1280, 800}, false},
        {"above and left of the screen", {-200, -100, 300, 200}, true},
    };
    for (const Case& c : cases) {
        QWidget w;
        w.setGeometry(c.asked);
        if (c.fixed) w.setFixedSize(c.asked.size());
        ShowAndSettle(w);
        const QRect frame = w.frameGeometry();
        EXPECT_TRUE(Screen.contains(frame)) << c.what;
        if (Screen.contains(c.asked.marginsAdded(QMargins(4, 4, 4, 4)))) {
            EXPECT_EQ(w.geometry(), c.asked) << c.what;
        }
        if (c.fixed) {
            EXPECT_EQ(w.size(), c.asked.size()) << c.what;
        }
    }
}

// A window opens at its design size where the screen has room for it, else
// at what the screen holds, but never below what its layout needs.
TEST_F(ScreenKeeperTest, OpeningSizeFitsTheScreenAndTheLayout) {
    QWidget w;
    auto* inner = new QWidget(&w);
    inner->setMinimumSize(400, 300);
    (new QVBoxLayout(&w))->addWidget(inner);
    EXPECT_EQ(platform::OpeningSize(&w, QSize(600, 400)), QSize(600, 400));
    const QSize big = platform::OpeningSize(&w, QSize(844, 656));
    EXPECT_LT(big.height(), Screen.height());
    EXPECT_LE(big.width(), Screen.width());
    inner->setMinimumSize(900, 300);
    EXPECT_GE(platform::OpeningSize(&w, QSize(844, 656)).width(), 900);
}

}  // namespace
