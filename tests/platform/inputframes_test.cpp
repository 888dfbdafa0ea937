// A multi-line input box wears the frame of a one-line box, and shows as
// one does that it has the keyboard.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <memory>

#include "platform/qt/inputframes.h"
#include "support/focusframe.h"
#include "support/qt_app.h"

namespace {

using testsupport::FrameRing;
using testsupport::GiveKeyboard;

// A one-line box and multi-line boxes of the same size, side by side.
struct Boxes {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* line = new QLineEdit(window.get());
    QPlainTextEdit* plain = new QPlainTextEdit(window.get());
    QTextEdit* rich = new QTextEdit(window.get());
    Boxes() {
        window->resize(420, 120);
        line->setGeometry(10, 10, 120, 60);
        plain->setGeometry(140, 10, 120, 60);
        rich->setGeometry(270, 10, 120, 60);
        platform::FrameInputBoxes(window.get());
        window->show();
        GiveKeyboard(line);
    }
};

TEST(InputFrames, AMultiLineBoxShowsTheFrameOfAOneLineBoxWithTheKeyboardAndWithout) {
    TestApp();
    Boxes b;
    for (QWidget* box : {static_cast<QWidget*>(b.plain), static_cast<QWidget*>(b.rich)}) {
        SCOPED_TRACE(box->metaObject()->className());
        GiveKeyboard(b.line);
        const auto lineFocused = FrameRing(b.line);
        const auto boxUnfocused = FrameRing(box);
        GiveKeyboard(box);
        ASSERT_TRUE(box->hasFocus());
        const auto boxFocused = FrameRing(box);
        const auto lineUnfocused = FrameRing(b.line);
        EXPECT_EQ(boxFocused, lineFocused);
        EXPECT_EQ(boxUnfocused, lineUnfocused);
        EXPECT_NE(boxFocused, boxUnfocused) << "the box with the keyboard is marked";
    }
}

// A box that takes no typing keeps the frame it was made with.
TEST(InputFrames, AReadOnlyBoxIsLeftAsItIs) {
    TestApp();
    QWidget window;
    auto* box = new QPlainTextEdit(&window);
    box->setReadOnly(true);
    const QStyle* style = box->style();
    const int shape = box->frameStyle();
    platform::FrameInputBoxes(&window);
    EXPECT_EQ(box->style(), style);
    EXPECT_EQ(box->frameStyle(), shape);
}

}  // namespace
