// The read-outs of the dash-board windows at any value, at the default font
// and at one half as large again: the text shows where nothing lies over
// it, inside its window; a text too long to show whole is elided, the whole
// of it in the tool tip; the window stays on the screen.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QStyle>

#include <functional>
#include <string>

#include "instruments_fixture.h"
#include "platform/core/numtext.h"
#include "platform/qt/screenkeeper.h"
#include "platform/qt/textfit.h"

using instruments::Dash;

namespace {

// Where the label's text is drawn, in its window's coordinates.
QRect TextPlace(const QLabel* label) {
    const QRect inside = label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(), label->alignment(),
                                                      label->isEnabled(), label->text());
    return inside.translated(label->mapTo(label->window(), QPoint(0, 0)));
}

// Nothing of the window lies over the label's text, and the text lies inside
// the window.
void ExpectTextInSight(const QLabel* label, const std::string& what) {
    const QWidget* window = label->window();
    const QRect text = TextPlace(label);
    EXPECT_TRUE(window->rect().contains(text)) << what << ": the text reaches past the window's edge";
    for (const QWidget* other : window->findChildren<QWidget*>()) {
        if (other == label || other->isWindow() || !other->isVisibleTo(window) || other->isAncestorOf(label))
            continue;
        const QRect place(other->mapTo(window, QPoint(0, 0)), other->size());
        EXPECT_FALSE(place.intersects(text))
            << what << ": \"" << label->text().toStdString() << "\" lies under " << other->metaObject()->className()
            << " \"" << other->property("text").toString().toStdString() << "\"";
    }
}

// The label shows whole, or elided with the whole text in its tool tip (tip
// as the user reads it).
void ExpectWholeOrInTip(const QLabel* label, const QString& tip, const QString& whole, const std::string& what) {
    if (label->text() == whole) return;
    EXPECT_TRUE(label->text().contains(QChar(0x2026))) << what << ": " << label->text().toStdString();
    EXPECT_EQ(tip, whole) << what;
}

struct Readout {
    const char* what;
    Dash window;
    std::function<QLabel*()> label;
    // Shows the value and returns the text in full.
    std::function<QString(double)> show;
};

const Readout Readouts[] = {
    {"time step", Dash::TimeRate, [] { return instruments::TimeRateWindow(false)->Label1; },
     [](double v) {
         const engine::TimeRateText t = Module1::TimeRateTexts(v);
         instruments::OnTimeRateChanged(t);
         return QString::fromStdString(t.number);
     }},
    {"screen width", Dash::ScreenScale, [] { return instruments::ScreenScaleWindow(false)->Label1; },
     [](double v) {
         Module1::View.scre = v;
         instruments::OnScreenScaleChanged();
         return QString::fromStdString(instruments::ScreenWidthText(v).value_or(""));
     }},
    {"date", Dash::DateAndTime, [] { return instruments::DateAndTimeWindow(false)->Label11; },
     [](double v) {
         Module1::Clock.SecondsElapsed = v;
         instruments::DateAndTimeWindow(false)->tick();
         return QString::fromStdString(Module1::MakeDateText(v));
     }},
};

class ReadoutsTest : public InstrumentsTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        InstrumentsTest::SetUp();
        original_ = QApplication::font();
        QFont f = original_;
        f.setPointSizeF(original_.pointSizeF() * GetParam());
        QApplication::setFont(f);
        // A 1280 x 800 screen at 150 %, in the pixels of a run at this font.
        const double scale = 1.5 / GetParam();
        screen_ = QRect(0, 0, static_cast<int>(1280 / scale), static_cast<int>(800 / scale));
        platform::SetScreenAreasForTesting({screen_});
    }
    void TearDown() override {
        InstrumentsTest::TearDown();
        QApplication::setFont(original_);
    }
    QFont original_;
    QRect screen_;
};

TEST_P(ReadoutsTest, ATimeStepOf1E300ShowsClearOfTheButtons) {
    Module1::Clock.timescale = 1;
    instruments::ShowDashWindow(Dash::TimeRate);
    auto* w = instruments::TimeRateWindow(false);
    Module1::Clock.timescale = 1e300;
    ASSERT_TRUE(Module1::MultiplyTimeStep(1));
    const QString whole = QString::fromStdString(Module1::TimeRateTexts(1e300).number);
    ASSERT_TRUE(whole.startsWith("3170979198376")) << whole.toStdString();
    ExpectTextInSight(w->Label1, "1E+300");
    ExpectWholeOrInTip(w->Label1, TipText(w->Label1), whole, "1E+300");
    EXPECT_TRUE(w->Label1->text().startsWith("3170979198376")) << w->Label1->text().toStdString();
    EXPECT_EQ(platform::CutTexts(w), std::vector<std::string>{});
    EXPECT_TRUE(screen_.contains(platform::FrameRect(w)));
}

// Every read-out, at values small, in reason, huge and negative.
TEST_P(ReadoutsTest, EveryReadoutShowsClearOfItsControlsAtAnyValue) {
    for (const Readout& r : Readouts) {
        instruments::ShowDashWindow(r.window);
        for (const double v : {1.0, 0.001, 1e20, 1e300, -1.0, -1e20, -1e300, 1.7976931348623157e308}) {
            const std::string what = std::string(r.what) + " at " + platform::Str(v);
            const QString whole = r.show(v);
            QLabel* label = r.label();
            ExpectTextInSight(label, what);
            ExpectWholeOrInTip(label, TipText(label), whole, what);
            EXPECT_EQ(platform::CutTexts(label->window()), std::vector<std::string>{}) << what;
            EXPECT_TRUE(screen_.contains(platform::FrameRect(label->window()))) << what;
        }
        instruments::UnloadDashWindow(r.window);
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, ReadoutsTest, ::testing::Values(1.0, 1.5));

}  // namespace
