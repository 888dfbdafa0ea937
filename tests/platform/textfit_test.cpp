/*
 * Checks that texts in hand-placed windows are not cut and that window frames are brought back
 * onto a screen. The first two tests build widgets after TestApp() and pass them to FitToText,
 * with CutTexts telling what is still clipped. The last one hands plain rectangles to OnScreen and
 * needs no widgets.
 */
#include "platform/qt/textfit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/framegeometry.h"
#include "support/qt_app.h"

namespace {

// A window laid out by hand, too small for its texts: fitting grows it
// evenly (positions with sizes, so the order stays) until nothing is cut,
// and never shrinks one that fits.
TEST(TextFit, GrowsAHandPlacedWindowUntilNothingIsCut) {
    TestApp();
    QWidget w;
    w.setWindowTitle("A window title that needs some room");
    w.setFixedSize(120, 40);
    auto* label = new QLabel("Semi-major axis of the orbit", &w);
    label->setGeometry(4, 4, 40, 10);
    auto* button = new QPushButton("Distribution", &w);
    button->setGeometry(60, 20, 30, 12);
    auto* box = new QLineEdit(&w);
    box->setGeometry(4, 20, 50, 8);
    // Proves that texts are cut to begin with, so the empty list after fitting means something.
    EXPECT_FALSE(platform::CutTexts(&w).empty());

    EXPECT_TRUE(platform::FitToText(&w));
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(platform::CutTexts(&w).empty()) << platform::CutTexts(&w).front();
    // Arrangement kept: the button stays right of the box, below the label.
    EXPECT_GE(button->x(), box->x() + box->width());
    EXPECT_GE(button->y(), label->y() + label->height());
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "a fixed window stays fixed";

    const QSize fitted = w.size();
    // False means nothing had to change: fitting twice must not grow the window twice.
    EXPECT_FALSE(platform::FitToText(&w));
    EXPECT_EQ(w.size(), fitted);

    // A read-out that grows later grows its window.
    label->setText(label->text() + " and a great deal more besides");
    // No layout manages the label, so setText alone leaves its size and the window's as they were.
    platform::KeepTextVisible(label);
    EXPECT_TRUE(platform::CutTexts(&w).empty());
    EXPECT_GT(w.width(), fitted.width());
}

TEST(TextFit, NumberBoxesShowTheirFirstCharacters) {
    TestApp();
    QWidget w;
    auto* box = new QLineEdit(&w);
    box->setGeometry(0, 0, 30, 20);
    // Fitting comes before the text is set, so its effect on the box has to last.
    // QLineEdit::setText itself leaves the cursor at the end, which would scroll a narrow box to
    // the last digits.
    platform::FitToText(&w);
    box->setText("-1234567890123456789.25");
    EXPECT_EQ(box->cursorPosition(), 0);
}

TEST(FrameGeometry, PlacesOffTheScreensComeBackWhole) {
    const QList<QRect> screens{QRect(0, 0, 1600, 1000), QRect(1600, 0, 1280, 1024)};
    struct Case {
        const char* what;
        QRect frame;
        bool shrink;
        QRect expected;
    };
    // A frame goes to the screen holding most of it, or a near one, and moves just far enough. The
    // second screen ends at 1600 + 1280 = 2880, so a width of 400 gives x = 2480. The frame at
    // 1400 has 200 of its 300 pixels on the first screen, hence 1600 - 300 = 1300.
    const Case cases[] = {
        {"on the first screen", {100, 100, 400, 300}, false, {100, 100, 400, 300}},
        {"across the second's right edge", {2800, 500, 400, 300}, false, {2480, 500, 400, 300}},
        {"across both, more on the first", {1400, 100, 300, 200}, false, {1300, 100, 300, 200}},
        {"above the top", {100, -200, 400, 300}, false, {100, 0, 400, 300}},
        {"far right", {5000, 100, 400, 300}, false, {2480, 100, 400, 300}},
        {"far left and below", {-3000, 4000, 400, 300}, false, {0, 700, 400, 300}},
        {"larger than the screen", {-50, -2000, 2000, 1200}, true, {0, 0, 1600, 1000}},
        {"larger, not to be shrunk", {100, 100, 2000, 1200}, false, {0, 0, 2000, 1200}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::OnScreen(c.frame, screens, 20, c.shrink), c.expected) << c.what;
    }
}

}  // namespace
