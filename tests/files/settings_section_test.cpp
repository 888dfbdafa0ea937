// The settings section of the tagged format as a value meets it: every line
// as written from a situation that leaves the window's parts unset, and how
// each line is read when it holds text that is no number or flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/tagged.h"

namespace {

using TextLines = std::vector<std::string>;

std::size_t LineAfter(const TextLines& lines, const std::string& tag) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), tag) - lines.begin()) + 1;
}

TextLines SettingsLines(const files::Situation& s) {
    const TextLines all = files::SplitSituationText(files::WriteTaggedSituation(s));
    const std::size_t first = LineAfter(all, "<SData>"), end = LineAfter(all, "</SData>") - 1;
    return {all.begin() + static_cast<long>(first), all.begin() + static_cast<long>(end)};
}

// A situation whose main window, tilt bars and colours are unset writes the
// values that stand in for them; the written-only lines carry the body count
// and the situation's names.
TEST(SettingsSection, AnUnsetWindowIsWrittenWithItsStandIns) {
    files::Situation s;
    s.bodies.objects = 2;
    s.bodies.focusobj = 2;
    s.files.isitname = "/sims/a.orvl";
    s.files.CurrentFolder = "/sims";
    s.files.OwnName = "/sims/own.orvl";
    s.pointer.Caption = "To Moon";
    const TextLines expected = {
        " 2.44140625E-09 ", " 0 ", " 1 ", " 0 ", " 0 ",    // zoom, clock, step, view centre
        " 2 ", " 2 ", "True", "False",                       // focus, body count, menus, labels
        " 0 ", "-10000 ", "/sims/a.orvl",                    // tilt bars, path
        "False", " 2000000 ", "True",                        // rotating frame, time forward
        " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ",            // background, window state and place
        "True", "False", " 2 ", " 10 ",                      // title bar, exaggeration
        "True", "False", "True", "True",                     // anchor, labels, trails, drawing
        "/sims", "/sims/own.orvl",                           // folder, own name
        "False", " 0 ", " 0 ", " 0 ", " 0 ",                 // autosave
        "False", " 116 ", " 16777215 ", " 16 ", " 408 ", " 1 ",  // scale bar, drawing interval
        "False", "To Moon", " 0 ", " 0 ", " 16777215 ",      // pointer
    };
    EXPECT_EQ(SettingsLines(s), expected);
}

// Text that is no number in every line: a number line reads as 0 and is
// named in the report, except the zoom and the time step, which must be
// above 0 and are kept; the focus reads as 0 silently; lines that must be a
// number as a whole, flags and the drawing interval keep the program's value
// silently; texts are taken as they stand.
TEST(SettingsSection, TextInEveryLineReadsAsTheFormatSays) {
    files::Situation now;
    now.bodies.objects = 2;
    now.bodies.objname.Set(2, "Moon");
    now.bodies.focusobj = 1;
    now.main.HScroll1 = 5;
    now.main.place.Top = 7;
    now.view.ScalePixel = 3e-9;
    now.clock.timescale = 20;
    now.scaleBar.Width = 90;
    now.view.UpdateGraphicsInterval = 4;
    now.view.menus = false;

    TextLines lines = files::SplitSituationText(files::WriteTaggedSituation(now));
    const std::size_t first = LineAfter(lines, "<SData>");
    for (std::size_t k = 0; k < 47; ++k) lines[first + k] = "xx Moon";
    const files::TaggedRead read = files::ReadTaggedSituation(lines, now);

    std::vector<std::size_t> noted;
    for (const std::size_t line : read.report.unreadableNumberLines) noted.push_back(line - first);
    EXPECT_EQ(noted, (std::vector<std::size_t>{1, 2, 3, 4, 5, 10, 11, 14, 16, 17, 18, 19, 20, 21, 24, 25, 33, 34, 35,
                                               36, 45, 46, 47}));
    const files::Situation& s = read.situation;
    EXPECT_EQ(s.files.IsItNameRead, "xx Moon");
    EXPECT_EQ(s.view.PointerTarget, 2);  // the caption less its first three characters
    EXPECT_FALSE(s.view.PointerShown);
    EXPECT_EQ(s.main.HScroll1, int16_t{0});
    EXPECT_EQ(s.main.VScroll1, int16_t{0});
    EXPECT_EQ(s.main.place.Top, 0.0f);
    EXPECT_EQ(s.main.place.Width, 0.0f);
    EXPECT_EQ(s.main.BackColor, 0);
    EXPECT_EQ(s.view.RotatingPeriod, 0);

    files::Situation expected = now;
    expected.pointer.Caption = "xx Moon";
    expected.main.VScroll1 = 0;
    expected.view.RotatingPeriod = 0;
    expected.view.MinObjectSize = 0;
    expected.view.ExaggerationFactor = 0;
    expected.pointer.Color = 0;
    expected.main.HScroll1 = 0;
    expected.main.place.Top = 0;
    expected.bodies.focusobj = 0;
    EXPECT_EQ(files::WriteTaggedSituation(s), files::WriteTaggedSituation(expected));
}

// Each line read from its own text: the values reach the parts they belong
// to, and the lines that are only written are not read back.
TEST(SettingsSection, EachLineReachesItsSetting) {
    files::Situation now;
    now.bodies.objects = 3;
    now.bodies.objname.Set(3, "Moon");
    const TextLines values = {
        " 3E-09 ", " 1000.5 ", " 60 ", " 11 ", " 12 ", " 3 ", " 99 ", "False", "True", " 250 ", "-500 ",
        "/read/path.orvl", "True", " 86400 ", "False", " 255 ", " 2 ", " 100 ", " 200 ", " 9000 ", " 7000 ",
        "False", "True", " 5 ", " 7 ", "False", "False", "False", "False", "/folder", "/own.orvl", "True",
        " 3600 ", " 4 ", " 9 ", " 4600 ", "True", " 150 ", " 65280 ", " 40 ", " 380 ", " 3 ", "True", "To Moon",
        " 300 ", " 200 ", " 16776960 ",
    };
    TextLines lines = files::SplitSituationText(files::WriteTaggedSituation(now));
    const std::size_t first = LineAfter(lines, "<SData>");
    std::copy(values.begin(), values.end(), lines.begin() + static_cast<long>(first));
    const files::TaggedRead read = files::ReadTaggedSituation(lines, now);
    EXPECT_TRUE(read.report.Empty());
    const files::Situation& s = read.situation;
    EXPECT_EQ(s.view.ScalePixel, 3e-9);
    EXPECT_EQ(s.clock.SecondsElapsed, 1000.5);
    EXPECT_EQ(s.clock.timescale, 60);
    EXPECT_EQ(s.view.OffsetX, 11);
    EXPECT_EQ(s.view.OffsetY, 12);
    EXPECT_EQ(s.bodies.focusobj, 3);
    EXPECT_EQ(s.bodies.objects, 3);  // the body count line is not read
    EXPECT_FALSE(s.view.menus);
    EXPECT_FALSE(s.view.llabels);  // the second labels line wins
    EXPECT_EQ(s.main.HScroll1, int16_t{250});
    EXPECT_EQ(s.main.VScroll1, int16_t{-500});
    EXPECT_EQ(s.files.IsItNameRead, "/read/path.orvl");
    EXPECT_EQ(s.files.isitname, "");
    EXPECT_TRUE(s.view.RotatingFrame);
    EXPECT_EQ(s.view.RotatingPeriod, 86400);
    EXPECT_FALSE(s.clock.TimeForward);
    EXPECT_FALSE(s.view.RotateClockwise);
    EXPECT_EQ(s.main.BackColor, 255);
    EXPECT_EQ(s.main.place.WindowState, int16_t{2});
    EXPECT_EQ(s.main.place.Top, 100.0f);
    EXPECT_EQ(s.main.place.Left, 200.0f);
    EXPECT_EQ(s.main.place.Width, 9000.0f);
    EXPECT_EQ(s.main.place.Height, 7000.0f);
    EXPECT_FALSE(s.main.Titlebar);
    EXPECT_TRUE(s.main.ExaggerateChecked);
    EXPECT_EQ(s.view.MinObjectSize, 5);
    EXPECT_EQ(s.view.ExaggerationFactor, 7);
    EXPECT_FALSE(s.view.anchor);
    EXPECT_FALSE(s.view.trails);
    EXPECT_FALSE(s.view.pplot);
    EXPECT_EQ(s.files.CurrentFolder, "");
    EXPECT_EQ(s.files.OwnName, "");
    EXPECT_TRUE(s.files.AutoSaveOn);
    EXPECT_EQ(s.files.AutoSaveInterval, 3600.0f);
    EXPECT_EQ(s.files.AutoSaveCount, 4);
    EXPECT_EQ(s.files.AutoSaveMax, 9);
    EXPECT_EQ(s.files.AutoSaveNextTime, 4600);
    EXPECT_TRUE(s.scaleBar.Visible);
    EXPECT_EQ(s.scaleBar.Width, 150.0f);
    EXPECT_EQ(s.scaleBar.Color, 65280);
    EXPECT_EQ(s.scaleBar.Left, 40.0f);
    EXPECT_EQ(s.scaleBar.Top, 380.0f);
    EXPECT_EQ(s.view.UpdateGraphicsInterval, 3);
    EXPECT_TRUE(s.view.PointerShown);
    EXPECT_EQ(s.pointer.Caption, "To Moon");
    EXPECT_EQ(s.view.PointerTarget, 3);
    EXPECT_EQ(s.pointer.Left, 300.0f);
    EXPECT_EQ(s.pointer.Top, 200.0f);
    EXPECT_EQ(s.pointer.Color, 16776960);
}

}  // namespace
