// Screen shots: bitmap names, the number sequence and the no-overwrite rule,
// the loop's series, and the Screen Shots window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "autopilot/frmScreenShots.h"
#include "autopilot/install.h"
#include "autopilot/screenprint.h"
#include "autopilot/screenshots_state.h"
#include "engine/module1.h"
#include "files/filestate.h"
#include "mainwindow/Form1.h"
#include "platform/core/progfolder.h"
#include "platform/core/textfile.h"
#include "platform/qt/prompts.h"
#include "mainwindow/form_fixture.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"

using autopilot::frmScreenShots;
using Module1::ScreenShots;

namespace {

namespace fs = std::filesystem;

// The main window's fixture, with a situation path and a clock for the
// bitmaps' names and due times.
class ScreenShotTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        autopilot::AddWindowRows();
        Module1::Files.isitname = Situation("earth");
        Module1::Clock.SecondsElapsed = 1000;
    }
    void TearDown() override {
        platform::Windows().Unload(platform::Win::frmScreenShots);
        Module1::ResetAllState();
        FormTest::TearDown();
    }

    std::string Situation(const std::string& name) const { return (dir_ / (name + ".orvl")).string(); }
    // The bitmaps in the test folder, by name.
    std::vector<std::string> Bitmaps() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().extension() == ".bmp") names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // One pass of the loop's screen-shot step, dt seconds after the last.
    void Pass(double dt = 1) {
        Module1::Clock.SecondsElapsed += dt;
        autopilot::ScreenShotService(*form);
    }
    static void Touch(const fs::path& p, const std::string& content) { std::ofstream(p) << content; }
    static std::string Contents(const fs::path& p) {
        std::string out;
        platform::ReadFileBytes(p.string(), out);
        return out;
    }
};

TEST(ScreenShotNames, SituationPathLessItsExtensionThenTheNumber) {
    struct Case {
        std::string isitname;
        int32_t number;
        std::string expected;  // "" = no name can be formed
    };
    for (const Case& c : {Case{"/data/earth.orvl", 1, "/data/earth0001.bmp"},
                          Case{"/data/earth.orvl", 12, "/data/earth0012.bmp"},
                          Case{"/data/earth.orvl", 999, "/data/earth0999.bmp"},
                          Case{"/data/earth.orvl", 10000, "/data/earth10000.bmp"},
                          Case{"/data/earth.orvl", 2147483647, "/data/earth2147483647.bmp"},
                          // Five characters are cut whatever they are, counted as characters.
                          Case{"/data/earth.or", 3, "/data/ear0003.bmp"},
                          Case{"/data/na\xc3\xafve", 1, "/data/0001.bmp"},
                          Case{"New", 1, ""},
                          Case{"", 1, ""},
                          Case{".orvl", 1, ""}}) {
        const auto stem = autopilot::ScreenShotStem(c.isitname);
        if (c.expected.empty()) {
            EXPECT_FALSE(stem) << c.isitname;
        } else {
            ASSERT_TRUE(stem) << c.isitname;
            EXPECT_EQ(autopilot::ScreenShotFileName(*stem, c.number), c.expected) << c.isitname;
        }
    }
}

// Every call takes a number, also one that writes nothing; files are written
// only while the count does not exceed the maximum.
TEST_F(ScreenShotTest, NumbersFollowCallsNotFiles) {
    ScreenShots.ScreenShotMax = 3;
    ScreenShots.ScreenShotsOn = true;
    ScreenShots.ScreenShotNextTime = Module1::Clock.SecondsElapsed;
    for (int i = 0; i < 5; ++i) Pass();
    EXPECT_EQ(ScreenShots.ScreenShotCount, 3);
    EXPECT_FALSE(ScreenShots.ScreenShotsOn);
    EXPECT_EQ(Bitmaps(), (std::vector<std::string>{"earth0001.bmp", "earth0002.bmp", "earth0003.bmp"}));

    // The autopilot's print after the series: count 3 is not above 3.
    EXPECT_TRUE(autopilot::ScreenPrint(*form));
    // After File New no name can be formed, yet the number is used up.
    Module1::Files.isitname = "New";
    EXPECT_FALSE(autopilot::ScreenPrint(*form));
    Module1::Files.isitname = Situation("earth");
    // Above the maximum nothing is written; the number goes all the same.
    ScreenShots.ScreenShotCount = 4;
    EXPECT_FALSE(autopilot::ScreenPrint(*form));
    ScreenShots.ScreenShotCount = 3;
    EXPECT_TRUE(autopilot::ScreenPrint(*form));
    EXPECT_EQ(Bitmaps(), (std::vector<std::string>{"earth0001.bmp", "earth0002.bmp", "earth0003.bmp",
                                                   "earth0004.bmp", "earth0007.bmp"}));
    EXPECT_EQ(ScreenShots.ScreenPrintNumber, 7);
    EXPECT_EQ(ScreenShots.ScreenShotCount, 3) << "a print counts nothing";
}

// A new run starts its numbers after the pictures an earlier run left for
// the same situation, so none of them is overwritten.
TEST_F(ScreenShotTest, ANewRunNeverOverwritesEarlierBitmaps) {
    for (const char* old : {"earth0001.bmp", "earth0002.bmp", "earth0041.bmp"}) Touch(dir_ / old, old);
    // Names of other situations and other files do not count.
    Touch(dir_ / "earthling0099.bmp", "x");
    Touch(dir_ / "earth0500.txt", "x");
    Touch(dir_ / "mars0300.bmp", "x");
    ASSERT_EQ(autopilot::HighestScreenShotNumber((dir_ / "earth").string()), 41);

    EXPECT_TRUE(autopilot::ScreenPrint(*form));
    EXPECT_TRUE(fs::exists(dir_ / "earth0042.bmp"));
    for (const char* old : {"earth0001.bmp", "earth0002.bmp", "earth0041.bmp"})
        EXPECT_EQ(Contents(dir_ / old), old) << old;

    // Another situation continues after its own pictures and the run's number.
    Module1::Files.isitname = Situation("mars");
    EXPECT_TRUE(autopilot::ScreenPrint(*form));
    EXPECT_TRUE(fs::exists(dir_ / "mars0301.bmp"));
    Module1::Files.isitname = Situation("venus");
    EXPECT_TRUE(autopilot::ScreenPrint(*form));
    EXPECT_TRUE(fs::exists(dir_ / "venus0302.bmp"));

    // With the last number taken nothing more can be named or written.
    Touch(dir_ / "venus2147483647.bmp", "x");
    EXPECT_FALSE(autopilot::ScreenPrint(*form));
    EXPECT_EQ(ScreenShots.ScreenPrintNumber, 302);
}

// The bitmap holds the drawing area as it was at the call; the series then
// clears the drawing.
TEST_F(ScreenShotTest, TheShotIsTheDrawingAreaAndTheSeriesClearsItAfterwards) {
    form->show();
    QApplication::processEvents();
    ASSERT_EQ(form->Canvas().size(), form->DrawingSurface()->size());
    form->SetBackground(0x00FF00);  // green
    // A red picture, drawn before the background changed.
    const_cast<QImage&>(form->Canvas()).fill(QColor(255, 0, 0));
    ScreenShots.ScreenShotMax = 1;
    ScreenShots.ScreenShotsOn = true;
    ScreenShots.ScreenShotNextTime = Module1::Clock.SecondsElapsed;
    Pass();
    QImage shot;
    ASSERT_TRUE(shot.load(QString::fromStdString((dir_ / "earth0001.bmp").string()), "BMP"));
    const QSize area = form->DrawingSurface()->size() * form->DrawingSurface()->devicePixelRatio();
    EXPECT_EQ(shot.size(), area);
    const QPoint inside(3, shot.height() / 2);
    EXPECT_EQ(shot.pixelColor(inside), QColor(255, 0, 0));
    EXPECT_EQ(form->Canvas().pixelColor(inside), QColor(0, 255, 0)) << "the series clears the drawing";
}

// The due time is passed only when the clock is strictly above it; the next
// one is measured from the shot's own time.
TEST_F(ScreenShotTest, ShotsFallDueByTheirInterval) {
    ScreenShots.ScreenShotMax = 100;
    ScreenShots.ScreenShotsOn = true;
    ScreenShots.ScreenShotInterval = 10;
    ScreenShots.ScreenShotNextTime = 1000;
    Pass(0);
    EXPECT_EQ(ScreenShots.ScreenShotCount, 0) << "not due at exactly its time";
    Pass(3);  // 1003
    EXPECT_EQ(ScreenShots.ScreenShotCount, 1);
    EXPECT_EQ(ScreenShots.ScreenShotNextTime, 1013);
    Pass(10);  // 1013
    EXPECT_EQ(ScreenShots.ScreenShotCount, 1);
    Pass(4);  // 1017
    EXPECT_EQ(ScreenShots.ScreenShotCount, 2);
    // Running backwards nothing further falls due.
    for (int i = 0; i < 5; ++i) Pass(-7);
    EXPECT_EQ(ScreenShots.ScreenShotCount, 2);
    EXPECT_EQ(Bitmaps().size(), 2u);
}

class ScreenShotWindowTest : public ScreenShotTest {
protected:
    frmScreenShots* Open() { return testsupport::Opened<frmScreenShots>(platform::Win::frmScreenShots); }
    static std::string Text(const QLineEdit* e) { return e->text().toStdString(); }
    static std::string Text(const QLabel* l) { return l->text().toStdString(); }
};

TEST_F(ScreenShotWindowTest, TheWindowAndItsControls) {
    frmScreenShots* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->parentWidget(), nullptr) << "shown without an owner";
    EXPECT_EQ(w->windowTitle(), "Screen Shots");
    EXPECT_TRUE(ScreenShots.ScreenShotsShown);
    EXPECT_EQ(w->findChild<QGroupBox*>("Frame1")->title(), "Every");
    EXPECT_EQ(w->findChild<QGroupBox*>("Frame2")->title(), "Maximum number of Screen Shots");
    EXPECT_EQ(w->findChild<QPushButton*>("Command1")->text(), "Apply");
    EXPECT_EQ(w->findChild<QPushButton*>("Command2")->text(), "Close");
    const char* options[][2] = {{"optSeconds", "Seconds"}, {"optMinutes", "Minutes"}, {"optHours", "Hours"},
                                {"optDays", "Days"}, {"optYears", "Years"}};
    for (const auto& o : options) {
        const auto* b = w->findChild<QRadioButton*>(o[0]);
        ASSERT_NE(b, nullptr) << o[0];
        EXPECT_EQ(b->text(), o[1]);
    }
    // Before the first Apply: maximum 0, seconds, no count.
    EXPECT_EQ(Text(w->findChild<QLineEdit*>("txtMax")), "0");
    EXPECT_EQ(Text(w->findChild<QLineEdit*>("txtInterval")), "0");
    EXPECT_TRUE(w->optSeconds->isChecked());
    EXPECT_EQ(Text(w->findChild<QLabel*>("lblScreenShotCount")), "");

    // The program's shortcuts work from the window: "p" pauses and plays.
    const bool paused = Module1::Loop.Paused;
    QKeyEvent p(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, "p");
    w->Command1->setFocus();
    QApplication::sendEvent(w->Command1, &p);
    EXPECT_NE(Module1::Loop.Paused, paused);

    w->Command2->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(ScreenShots.ScreenShotsShown);
}

TEST_F(ScreenShotWindowTest, ApplyStartsASeriesInTheChosenUnit) {
    struct Case {
        const char* interval;
        QRadioButton* frmScreenShots::*option;
        double seconds;
    };
    for (const Case& c : {Case{"1.5", &frmScreenShots::optHours, 5400}, Case{"1", &frmScreenShots::optYears, 31557600},
                          Case{"2", &frmScreenShots::optMinutes, 120}, Case{"30", &frmScreenShots::optSeconds, 30},
                          Case{"0.5", &frmScreenShots::optDays, 43200}}) {
        frmScreenShots* w = Open();
        ScreenShots.ScreenShotCount = 7;
        w->txtInterval->setText(c.interval);
        (w->*c.option)->setChecked(true);
        w->txtMax->setText("12.5");  // halves go to the even neighbour
        ASSERT_TRUE(w->Command1_Click());
        EXPECT_EQ(ScreenShots.ScreenShotInterval, c.seconds) << c.interval;
        EXPECT_EQ(ScreenShots.ScreenShotMax, 12);
        EXPECT_EQ(ScreenShots.ScreenShotCount, 0);
        EXPECT_TRUE(ScreenShots.ScreenShotsOn);
        EXPECT_EQ(ScreenShots.ScreenShotNextTime, Module1::Clock.SecondsElapsed);
        EXPECT_TRUE(w->isVisible()) << "the window stays open";
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ScreenShotWindowTest, TheUnitAndTheCountAreShownOnTheNextOpening) {
    frmScreenShots* w = Open();
    w->txtInterval->setText("2");
    w->optDays->setChecked(true);
    w->txtMax->setText("10");
    ASSERT_TRUE(w->Command1_Click());
    EXPECT_EQ(Text(w->lblScreenShotCount), "") << "Apply leaves the label alone";
    Pass();
    EXPECT_EQ(Text(w->lblScreenShotCount), " 1 /");
    w->close();
    EXPECT_EQ(ScreenShots.ScreenShotUnit, "days");
    EXPECT_FALSE(ScreenShots.ScreenShotsShown);
    Pass(86400 * 2 + 1);
    Pass(86400 * 2 + 1);
    EXPECT_EQ(ScreenShots.ScreenShotCount, 3) << "the series goes on without the window";

    w = Open();
    EXPECT_TRUE(w->optDays->isChecked());
    EXPECT_EQ(Text(w->txtInterval), "2");
    EXPECT_EQ(Text(w->txtMax), "10");
    EXPECT_EQ(Text(w->lblScreenShotCount), " 3 /");
}

// A maximum below 1 starts no series; the autopilot's prints still follow
// the count against the maximum. A maximum that no 16-bit number holds, or an
// interval too long, is refused and changes nothing.
TEST_F(ScreenShotWindowTest, MaximumsThatStartNoSeries) {
    struct Case {
        const char* max;
        bool printWrites;
    };
    for (const Case& c : {Case{"0", true}, Case{"-3", false}}) {
        platform::Windows().Unload(platform::Win::frmScreenShots);
        Module1::ResetScreenShotState();
        frmScreenShots* w = Open();
        w->txtInterval->setText("1");
        w->txtMax->setText(c.max);
        ASSERT_TRUE(w->Command1_Click());
        EXPECT_FALSE(ScreenShots.ScreenShotsOn) << c.max;
        const auto before = Bitmaps().size();
        Pass();
        EXPECT_EQ(Bitmaps().size(), before) << c.max;
        EXPECT_EQ(ScreenShots.ScreenShotCount, 0);
        EXPECT_EQ(autopilot::ScreenPrint(*form), c.printWrites) << c.max;
    }
    EXPECT_TRUE(messages.empty());

    frmScreenShots* w = Open();
    w->txtMax->setText("5");
    ASSERT_TRUE(w->Command1_Click());
    const auto before = ScreenShots;
    // Texts holding no number are refused too, naming their field.
    for (const auto& [max, interval] : {std::pair{"40000", "1"}, std::pair{"-32769", "1"}, std::pair{"5", "1e308"},
                                        std::pair{"x", "1"}, std::pair{"5", "abc"}}) {
        w->txtMax->setText(max);
        w->txtInterval->setText(interval);
        w->optYears->setChecked(true);
        EXPECT_FALSE(w->Command1_Click()) << max;
        EXPECT_EQ(ScreenShots.ScreenShotMax, before.ScreenShotMax);
        EXPECT_EQ(ScreenShots.ScreenShotInterval, before.ScreenShotInterval);
        EXPECT_EQ(ScreenShots.ScreenShotsOn, before.ScreenShotsOn);
    }
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_NE(messages[3].find("Maximum number of Screen Shots"), std::string::npos);
    EXPECT_NE(messages[4].find("Every"), std::string::npos);
}

}  // namespace
