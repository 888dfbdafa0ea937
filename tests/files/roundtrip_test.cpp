// A situation saved and opened again comes back field for field, and saving
// it again writes the same bytes.
#include <cmath>
#include <random>
#include <string>

#include "engine/bodycolumns.h"
#include "engine/loop.h"
#include "files/loadreport.h"
#include "files_fixture.h"
#include "platform/core/numtext.h"

namespace {

// Each test fills the global Module1 state and the fixture's host with MakeSituation, may
// overwrite parts of it, and copies what it wants to compare. It then saves, opens and checks the
// live state against the copies with exact equality, mostly followed by a second save whose bytes
// must equal the first. The copies have to be taken after the last change and before the save,
// because the open writes into the same globals.
class RoundTripTest : public FilesTest {
protected:
    // The seed is fixed and googletest builds a new fixture for each test, so a test draws the
    // same sequence on every run of one build. An extra draw shifts every value drawn after it.
    std::mt19937_64 rng{20240611};

    // A value as the file holds it: doubles keep 15 significant digits,
    // singles 6 (so that text and value map one to one).
    double D(double lo, double hi) {
        // The drawn value goes out through Str and back through Val, so what is returned is
        // already the value of a printed text. That is why the tests can compare without a
        // tolerance.
        std::uniform_real_distribution<double> u(lo, hi);
        return platform::Val(platform::Str(u(rng)));
    }
    // Same idea for single precision: 0.123456789 prints as "0.123457", and the float nearest to
    // that text is returned. Six significant digits always survive a trip through a float.
    float F(double lo, double hi) {
        std::uniform_real_distribution<double> u(lo, hi);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", u(rng));
        return static_cast<float>(platform::Val(buf));
    }
    // Both ends are included, and lo must not exceed hi.
    int I(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // Writes straight into the global tables, bodies in slots 0 to bodies and commands in slots 1
    // to commands, so neither count may exceed the last valid index of its table. Slots above are
    // left as they were. The boxes are appended, not replaced, so a second call within one test
    // would add to those already there.
    void MakeSituation(int bodies, int commands) {
        auto& t = Module1::Bodies;
        // The upper bound is inclusive: slot 0 is the floating focus point and the real bodies are
        // numbered from 1.
        for (int i = 0; i <= bodies; ++i) {
            // Every seventh body has a comma in its name, such as "Body 7, moon", so a comma
            // inside a text must not be taken for a separator.
            t.objname[i] = i == 0 ? "Floating" : "Body " + std::to_string(i) + (i % 7 == 0 ? ", moon" : "");
            t.objref[i] = i > 1 ? "Body " + std::to_string(I(1, i - 1)) : "";
            t.objmass[i] = D(1e-12, 1e6);
            t.objcolor[i] = I(0, 16777215);
            // Sizes at multiples of 11, slot 0 included, are negative, so the sign has to survive
            // as well as the magnitude.
            t.objsize[i] = i % 11 == 0 ? -D(1, 1e9) : D(1, 1e9);
            t.objx[i] = D(-1e13, 1e13);
            t.objy[i] = D(-1e13, 1e13);
            t.objz[i] = D(-1e-3, 1e-3);
            t.objvx[i] = D(-1e5, 1e5);
            t.objvy[i] = D(-1e5, 1e5);
            t.objvz[i] = D(-1, 1);
            // The direction columns are compared as singles, so they are drawn with F; a value
            // from D could carry more digits than a float holds.
            t.objdirx[i] = F(-1, 1);
            t.objdiry[i] = F(-1, 1);
            t.objdirz[i] = F(-1, 1);
            t.ObjOrientMode[i] = static_cast<int16_t>(i == 0 ? 0 : I(0, 4));
            // The text is set without regard to the mode drawn above, so a body with mode 0 can
            // still carry a text that must come back.
            t.ObjOrientText[i] = i % 5 == 0 ? "toward " + std::to_string(i) : "";
        }
        t.objects = bodies;
        // With three or more bodies the focus is body 3. With fewer it is the last one, so 2
        // bodies give 2 and none gives slot 0.
        t.focusobj = bodies > 2 ? 3 : bodies;
        Module1::Clock.SecondsElapsed = D(6e10, 7e10);
        Module1::Clock.timescale = D(1, 1000);
        Module1::Clock.TimeForward = false;
        auto& v = Module1::View;
        v.ScalePixel = D(1e-12, 1e-6);
        v.OffsetX = D(-500, 500);
        v.OffsetY = D(-500, 500);
        v.menus = false;
        v.llabels = true;
        v.RotatingFrame = true;
        v.RotatingPeriod = D(1e3, 1e8);
        v.RotateClockwise = false;
        v.MinObjectSize = 3;
        v.ExaggerationFactor = 25;
        v.anchor = false;
        v.trails = false;
        v.pplot = true;
        v.UpdateGraphicsInterval = 4;
        v.PointerShown = true;
        auto& f = Module1::Files;
        // This is the same path the tests save to first, so the name held by the situation and the
        // name it is opened under agree.
        f.isitname = Path("source.orvl");
        f.AutoSaveOn = true;
        f.AutoSaveInterval = F(1, 1e5);
        f.AutoSaveCount = 3;
        f.AutoSaveMax = 40;
        f.AutoSaveNextTime = D(6e10, 7e10);

        auto& w = host.window;
        w.HScroll1 = 2500;
        w.VScroll1 = -7000;
        w.BackColor = 4210752;
        w.place = {0, 120.0f, 240.0f, 9000.0f, 7000.0f};
        w.Titlebar = false;
        w.ExaggerateChecked = true;
        host.bar = {true, 97, 20, 390, 65280};
        // The caption names body 2, and the first test expects PointerTarget to be 2 after the
        // open although nothing here sets that field.
        host.pointer = {"To Body 2", 300, 200, 255};
        // Four texts that are awkward in a line-based file: a comma, a leading blank, a line break
        // inside the text, and nothing at all. The loop below uses one for each caption.
        const char* texts[] = {"Title, with comma", " leading blank", "two\r\nlines", ""};
        for (int m = 0; m < 4; ++m) {
            auto& c = host.captions[static_cast<std::size_t>(m)];
            c.Text = texts[m];
            c.FontName = m == 1 ? "DejaVu Sans, Bold" : "Arial";
            c.FontSize = F(6, 40);
            c.ForeColor = I(0, 16777215);
            // Each caption has exactly one of the four style flags set, a different one each time,
            // so two flags swapped on the way through the file would show up.
            c.FontBold = m == 0;
            c.FontItalic = m == 1;
            c.FontStrikethru = m == 2;
            c.FontUnderline = m == 3;
            c.Top = F(0, 500);
            c.Left = F(0, 500);
            c.Height = F(10, 50);
            c.Width = F(10, 500);
        }
        // The boxes use at most the first four bodies. The n >= 2 test in the loop keeps a and b
        // different and is checked before the modulo, so zero bodies never divide by zero.
        const int n = bodies < 4 ? bodies : 4;
        for (int k = 1; k <= 3 && n >= 2; ++k) {
            // With n = 4 the pairs (a, b) are (2, 3), (3, 4) and (4, 1); with n = 2 they are (2,
            // 1), (1, 2) and (2, 1). Both stay within 1 to n.
            const auto a = static_cast<int16_t>(k % n + 1), b = static_cast<int16_t>((k + 1) % n + 1);
            host.boxes[files::BoxKind::Distance].push_back(
                {F(0, 9000), F(0, 9000), t.objname[a], t.objname[b], a, b});
            // The first orbit box refers to "Reference Object" with index 0 instead of a body; the
            // other two name a real body. Both forms have to come back.
            host.boxes[files::BoxKind::Orbit].push_back(
                {F(0, 9000), F(0, 9000), t.objname[a], k == 1 ? "Reference Object" : t.objname[b], a,
                 static_cast<int16_t>(k == 1 ? 0 : b)});
            // Thrust boxes carry typed numbers as text where the other kinds carry body names, so
            // the text must return exactly as entered.
            host.boxes[files::BoxKind::Thrust].push_back({F(0, 9000), F(0, 9000), "12.5", "-3", a, b});
        }
        host.dash[0] = {true, 100.0f, 200.0f};
        host.dash[3] = {true, 300.0f, 400.0f};

        // Body 0, the floating focus point, where an open places it: at the
        // view centre, with the focus body's velocity.
        t.objx[0] = v.OffsetX / v.ScalePixel;
        t.objy[0] = 0;  // the tilt blend PercentageYZ is 0 here
        // The sign is turned for the vertical axis: OffsetY 200 at ScalePixel 1e-8 gives -2e10.
        // These lines replace the random values that the loop gave slot 0, and must follow it and
        // the choice of focusobj. Without them the comparison of slot 0 after an open would fail.
        t.objz[0] = -v.OffsetY / v.ScalePixel;
        t.objvx[0] = t.objvx[t.focusobj];
        t.objvy[0] = t.objvy[t.focusobj];
        t.objvz[0] = t.objvz[t.focusobj];

        auto& ap = Module1::Autopilot;
        ap.apc = commands;
        // Commands are numbered from 1, and apc is both the count and the last used index.
        for (int k = 1; k <= commands; ++k) {
            ap.ApcLine[k] = "01 01  2000          12 00 00 Thrust              " + std::to_string(k) + ", 2";
            // Times are one minute apart: command 1 is at 60000000060. They are set apart from the
            // line text, so a test can replace the text and still expect the times back.
            ap.ApcTime[k] = 6e10 + 60.0 * k;
            // Every third comment holds a comma and double quotes, which a quoted field has to
            // carry intact; the others are empty.
            ap.ApcComment[k] = k % 3 == 0 ? "burn, \"then\" coast" : "";
        }
    }
};

TEST_F(RoundTripTest, EveryStoredFieldComesBackAndTheBytesRepeat) {
    MakeSituation(60, 25);
    // These are copies by value, not references, so they keep the saved state while the globals
    // are reset and loaded again.
    const auto t0 = Module1::Bodies;
    const auto clock0 = Module1::Clock;
    const auto view0 = Module1::View;
    const auto files0 = Module1::Files;
    const auto window0 = host.window;
    const auto bar0 = host.bar;
    const auto pointer0 = host.pointer;
    const auto captions0 = host.captions;
    const auto boxes0 = host.boxes;
    const auto dash0 = host.dash;
    const auto ap0 = Module1::Autopilot;

    const std::string first = Path("source.orvl");
    ASSERT_TRUE(Module1::SaveSituation(first));
    // State is cleared between save and open so that the values compared below have to come from
    // the file and not from what was left in memory.
    Module1::ResetAllState();
    host.window = {};
    host.bar = {};
    host.pointer = {};
    host.captions = files::Captions{};
    host.boxes.clear();
    ASSERT_EQ(Module1::OpenSituation(first), Module1::OpenResult::Loaded);

    auto& t = Module1::Bodies;
    ASSERT_EQ(t.objects, t0.objects);
    // Slot 0 is compared too, which works because MakeSituation put the floating point exactly
    // where an open computes it.
    for (int i = 0; i <= t.objects; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.objname[i], t0.objname[i]);
        EXPECT_EQ(t.objref[i], t0.objref[i]);
        EXPECT_EQ(t.objmass[i], t0.objmass[i]);
        EXPECT_EQ(t.objcolor[i], t0.objcolor[i]);
        EXPECT_EQ(t.objsize[i], t0.objsize[i]);
        EXPECT_EQ(t.objx[i], t0.objx[i]);
        EXPECT_EQ(t.objy[i], t0.objy[i]);
        EXPECT_EQ(t.objz[i], t0.objz[i]);
        EXPECT_EQ(t.objvx[i], t0.objvx[i]);
        EXPECT_EQ(t.objvy[i], t0.objvy[i]);
        EXPECT_EQ(t.objvz[i], t0.objvz[i]);
        EXPECT_EQ(t.objdirx[i], t0.objdirx[i]);
        EXPECT_EQ(t.objdiry[i], t0.objdiry[i]);
        EXPECT_EQ(t.objdirz[i], t0.objdirz[i]);
        EXPECT_EQ(t.ObjOrientMode[i], t0.ObjOrientMode[i]);
        EXPECT_EQ(t.ObjOrientText[i], t0.ObjOrientText[i]);
    }
    EXPECT_EQ(t.focusobj, t0.focusobj);
    // Compared with a literal because MakeSituation never sets this flag; the open has to produce
    // it.
    EXPECT_TRUE(t.AnyOrientMode);
    EXPECT_EQ(Module1::Clock.SecondsElapsed, clock0.SecondsElapsed);
    EXPECT_EQ(Module1::Clock.timescale, clock0.timescale);
    EXPECT_EQ(Module1::Clock.TimeForward, clock0.TimeForward);
    const auto& v = Module1::View;
    EXPECT_EQ(v.ScalePixel, view0.ScalePixel);
    EXPECT_EQ(v.OffsetX, view0.OffsetX);
    EXPECT_EQ(v.OffsetY, view0.OffsetY);
    EXPECT_EQ(v.menus, view0.menus);
    EXPECT_EQ(v.llabels, view0.llabels);
    EXPECT_EQ(v.RotatingFrame, view0.RotatingFrame);
    EXPECT_EQ(v.RotatingPeriod, view0.RotatingPeriod);
    EXPECT_EQ(v.RotateClockwise, view0.RotateClockwise);
    EXPECT_EQ(v.MinObjectSize, view0.MinObjectSize);
    EXPECT_EQ(v.ExaggerationFactor, view0.ExaggerationFactor);
    EXPECT_EQ(v.anchor, view0.anchor);
    EXPECT_EQ(v.trails, view0.trails);
    EXPECT_EQ(v.pplot, view0.pplot);
    EXPECT_EQ(v.UpdateGraphicsInterval, view0.UpdateGraphicsInterval);
    EXPECT_EQ(v.PointerShown, view0.PointerShown);
    EXPECT_EQ(v.PointerTarget, 2);
    const auto& f = Module1::Files;
    EXPECT_EQ(f.AutoSaveOn, files0.AutoSaveOn);
    EXPECT_EQ(f.AutoSaveInterval, files0.AutoSaveInterval);
    EXPECT_EQ(f.AutoSaveCount, files0.AutoSaveCount);
    EXPECT_EQ(f.AutoSaveMax, files0.AutoSaveMax);
    EXPECT_EQ(f.AutoSaveNextTime, files0.AutoSaveNextTime);
    // After an open the current name is the path that was opened, while IsItNameRead holds the
    // name the situation had when it was saved.
    EXPECT_EQ(f.isitname, first);
    EXPECT_EQ(Module1::Collisions.IsItNameRead, files0.isitname);

    const auto& w = host.window;
    EXPECT_EQ(w.HScroll1, window0.HScroll1);
    EXPECT_EQ(w.VScroll1, window0.VScroll1);
    EXPECT_EQ(w.BackColor, window0.BackColor);
    EXPECT_EQ(w.place.WindowState, window0.place.WindowState);
    EXPECT_EQ(w.place.Top, window0.place.Top);
    EXPECT_EQ(w.place.Left, window0.place.Left);
    EXPECT_EQ(w.place.Width, window0.place.Width);
    EXPECT_EQ(w.place.Height, window0.place.Height);
    EXPECT_EQ(w.Titlebar, window0.Titlebar);
    EXPECT_EQ(w.ExaggerateChecked, window0.ExaggerateChecked);
    EXPECT_EQ(host.bar.Visible, bar0.Visible);
    EXPECT_EQ(host.bar.Width, bar0.Width);
    EXPECT_EQ(host.bar.Color, bar0.Color);
    EXPECT_EQ(host.bar.Left, bar0.Left);
    EXPECT_EQ(host.bar.Top, bar0.Top);
    EXPECT_EQ(host.pointer.Caption, pointer0.Caption);
    EXPECT_EQ(host.pointer.Left, pointer0.Left);
    EXPECT_EQ(host.pointer.Top, pointer0.Top);
    EXPECT_EQ(host.pointer.Color, pointer0.Color);
    for (std::size_t m = 0; m < 4; ++m) {
        SCOPED_TRACE(m);
        const auto& c = host.captions[m];
        const auto& c0 = captions0[m];
        EXPECT_EQ(c.Text, c0.Text);
        EXPECT_EQ(c.FontName, c0.FontName);
        EXPECT_EQ(c.FontSize, c0.FontSize);
        EXPECT_EQ(c.ForeColor, c0.ForeColor);
        EXPECT_EQ(c.FontBold, c0.FontBold);
        EXPECT_EQ(c.FontItalic, c0.FontItalic);
        EXPECT_EQ(c.FontStrikethru, c0.FontStrikethru);
        EXPECT_EQ(c.FontUnderline, c0.FontUnderline);
        EXPECT_EQ(c.Top, c0.Top);
        EXPECT_EQ(c.Left, c0.Left);
        EXPECT_EQ(c.Height, c0.Height);
        EXPECT_EQ(c.Width, c0.Width);
    }
    for (const auto kind : {files::BoxKind::Distance, files::BoxKind::Orbit, files::BoxKind::Thrust}) {
        const auto& got = host.boxes[kind];
        // The copy is const, so it is read with at(). All three kinds exist in it because 60
        // bodies are enough for MakeSituation to create boxes.
        const auto& want = boxes0.at(kind);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].Left, want[k].Left);
            EXPECT_EQ(got[k].Top, want[k].Top);
            EXPECT_EQ(got[k].Text1, want[k].Text1);
            EXPECT_EQ(got[k].Text2, want[k].Text2);
            EXPECT_EQ(got[k].A, want[k].A);
            EXPECT_EQ(got[k].B, want[k].B);
        }
    }
    for (std::size_t d = 0; d < dash0.size(); ++d) {
        EXPECT_EQ(host.dash[d].Shown, dash0[d].Shown);
        EXPECT_EQ(host.dash[d].Top, dash0[d].Top);
        EXPECT_EQ(host.dash[d].Left, dash0[d].Left);
    }
    const auto& ap = Module1::Autopilot;
    ASSERT_EQ(ap.apc, ap0.apc);
    for (int k = 1; k <= ap.apc; ++k) {
        EXPECT_EQ(ap.ApcLine[k], ap0.ApcLine[k]);
        EXPECT_EQ(ap.ApcTime[k], ap0.ApcTime[k]);
        EXPECT_EQ(ap.ApcComment[k], ap0.ApcComment[k]);
    }

    const std::string second = Path("again.orvl");
    ASSERT_TRUE(Module1::SaveSituation(second));
    // The line by line comparison names the first place where the files differ. The comparison of
    // the whole content after it also covers bytes that splitting into lines could hide. The size
    // check comes first so that no index runs past the shorter file.
    const auto a = FileLines(first), b = FileLines(second);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(b[i], a[i]) << "line " << i + 1;
    EXPECT_EQ(ReadAll(second), ReadAll(first));
}

// Every line a section could be taken to begin or end at, as names, captions,
// comments, command lines and box texts: saved, opened and saved again, the
// situation comes back whole and the bytes repeat.
TEST_F(RoundTripTest, NamesThatLookLikeTagsComeBackAsNames) {
    // Besides the section tags, some in another letter case, the list has plain values that a
    // reader might treat specially: "-1", a blank, an empty text and "True". The order matters,
    // since the captions below pick entries by index.
    const std::vector<std::string> tags = {
        "<OrVALON>",     "</OrVALON>",     "</orvalon>",         "<Distance Boxes>", "</Distance Boxes>",
        "<Orbit Boxes>", "</Orbit Boxes>", "<SData>",            "</SData>",         "<Command Buttons>",
        "</Command Buttons>", "<Captions>", "</captions>",       "<Thrust Box>",     "</Thrust Box>",
        "<Objects>",     "</Objects>",     "<Auto Pilot>",       "</Auto Pilot>",    "-1",
        " ",             "",               "True"};
    // One body and one command per tag, 23 of each, so every entry is used as a name, a command
    // line and a comment.
    const int bodies = static_cast<int>(tags.size());
    MakeSituation(bodies, bodies);
    auto& t = Module1::Bodies;
    auto& ap = Module1::Autopilot;
    for (int i = 1; i <= bodies; ++i) {
        const std::string& tag = tags[static_cast<std::size_t>(i - 1)];
        t.objname[i] = tag;
        // References run through the list backwards: body 1 gets "True" and body 23 gets
        // "<OrVALON>". Name and reference therefore differ for every body but the middle one, body
        // 12.
        t.objref[i] = tags[static_cast<std::size_t>(bodies - i)];
        t.ObjOrientText[i] = i % 2 == 0 ? tag : "";
        ap.ApcLine[i] = tag;
        ap.ApcComment[i] = tag;
    }
    for (std::size_t m = 0; m < 4; ++m) {
        // Texts come from entries 4, 9, 14 and 19, and font names from 2, 7, 12 and 17, so the
        // list must keep at least 20 entries.
        host.captions[m].Text = tags[m * 5 + 4];
        host.captions[m].FontName = tags[m * 5 + 2];
    }
    // The boxes show the bodies' new names in their lists.
    for (const auto kind : {files::BoxKind::Distance, files::BoxKind::Orbit}) {
        for (auto& box : host.boxes[kind]) {
            box.Text1 = t.objname[*box.A];
            // Index 0 marks the orbit box that shows "Reference Object", and that text stays.
            // MakeSituation gives every box both indices, so the dereferences here are valid.
            if (box.B != 0) box.Text2 = t.objname[*box.B];
        }
    }
    host.boxes[files::BoxKind::Thrust].push_back({10.0f, 20.0f, "<Auto Pilot>", "</Thrust Box>", 1, 2});
    host.pointer.Caption = "<Objects>";
    // Taken only now, after the tags are in place; copies made right after MakeSituation would
    // hold the old names.
    const auto t0 = Module1::Bodies;
    const auto ap0 = Module1::Autopilot;
    const auto captions0 = host.captions;
    const auto boxes0 = host.boxes;

    const std::string first = Path("source.orvl");
    ASSERT_TRUE(Module1::SaveSituation(first));
    Module1::ResetEngineState();
    Module1::Autopilot = engine::AutopilotList{};
    host.captions = files::Captions{};
    host.boxes.clear();
    ASSERT_EQ(Module1::OpenSituation(first), Module1::OpenResult::Loaded);
    // A result of Loaded is not taken as enough: the same lines are read once more on their own
    // and must give an empty report, and the open must not have prompted.
    EXPECT_TRUE(files::ReadTaggedSituation(FileLines(first), files::Situation{}).report.Empty());
    EXPECT_TRUE(prompts.empty());

    ASSERT_EQ(t.objects, bodies);
    // The callback gets one descriptor per column and reaches the data through its member pointer,
    // so a column added to that list is checked without a change here. It is a generic lambda
    // because the columns have different element types. Columns marked NotInFile are passed over,
    // as they cannot come back from a file.
    engine::ForEachBodyColumn([&](const auto& c) {
        if (c.line == engine::NotInFile) return;
        for (int i = 1; i <= bodies; ++i) EXPECT_EQ((t.*c.member)[i], (t0.*c.member)[i]) << c.name << " " << i;
    });
    ASSERT_EQ(ap.apc, ap0.apc);
    for (int k = 1; k <= ap.apc; ++k) {
        EXPECT_EQ(ap.ApcLine[k], ap0.ApcLine[k]) << k;
        EXPECT_EQ(ap.ApcTime[k], ap0.ApcTime[k]) << k;
        EXPECT_EQ(ap.ApcComment[k], ap0.ApcComment[k]) << k;
    }
    for (std::size_t m = 0; m < 4; ++m) {
        EXPECT_EQ(host.captions[m].Text, captions0[m].Text) << m;
        EXPECT_EQ(host.captions[m].FontName, captions0[m].FontName) << m;
    }
    for (const auto kind : {files::BoxKind::Distance, files::BoxKind::Orbit, files::BoxKind::Thrust}) {
        ASSERT_EQ(host.boxes[kind].size(), boxes0.at(kind).size());
        for (std::size_t k = 0; k < host.boxes[kind].size(); ++k) {
            EXPECT_EQ(host.boxes[kind][k].Text1, boxes0.at(kind)[k].Text1);
            EXPECT_EQ(host.boxes[kind][k].Text2, boxes0.at(kind)[k].Text2);
        }
    }
    EXPECT_EQ(host.pointer.Caption, "<Objects>");

    const std::string second = Path("again.orvl");
    ASSERT_TRUE(Module1::SaveSituation(second));
    EXPECT_EQ(ReadAll(second), ReadAll(first));
}

// Doubles with every bit used: saved, opened and saved again they give the
// same bytes and the same bits in every stored column, and a run continued
// from the reopened file equals the unbroken run bit for bit.
TEST_F(RoundTripTest, RandomDoublesSurviveAndARunContinuesBitForBit) {
    MakeSituation(40, 3);
    auto& t = Module1::Bodies;
    std::uniform_real_distribution<double> u(-1, 1);
    std::uniform_int_distribution<int> e(-12, 12);
    for (int i = 1; i <= t.objects; ++i) {
        // These values skip D and its rounding to 15 digits, so they use the full precision of a
        // double. Scaling by 2 to the 40th changes only the exponent and gives positions up to
        // about 1.1e12 either way.
        for (auto* a : {&t.objx, &t.objy, &t.objz}) (*a)[i] = std::ldexp(u(rng), 40);
        // The random exponent spreads the velocities over many magnitudes, with a bound between 2
        // to the -12th and 4096, so both small and large numbers have to be written exactly.
        for (auto* a : {&t.objvx, &t.objvy, &t.objvz}) (*a)[i] = std::ldexp(u(rng), e(rng));
        t.objmass[i] = std::fabs(u(rng)) * 1e-3;
        t.objsize[i] = 0;  // no merges: the run is compared pass for pass
        t.objdirx[i] = static_cast<float>(u(rng));
    }
    // The loop has just changed the focus body's velocity, so the copy MakeSituation made is stale
    // and is taken again. The position of slot 0 depends only on the view, which is unchanged.
    t.objvx[0] = t.objvx[t.focusobj];  // where an open places the floating point
    t.objvy[0] = t.objvy[t.focusobj];
    t.objvz[0] = t.objvz[t.focusobj];
    Module1::Clock.timescale = 1 + std::fabs(u(rng));
    Module1::Clock.SecondsElapsed = 6e10 + u(rng);
    const auto t0 = Module1::Bodies;
    const auto clock0 = Module1::Clock;

    const std::string first = Path("source.orvl"), second = Path("again.orvl");
    ASSERT_TRUE(Module1::SaveSituation(first));
    ASSERT_EQ(Module1::OpenSituation(first), Module1::OpenResult::Loaded);
    ASSERT_TRUE(Module1::SaveSituation(second));
    EXPECT_EQ(ReadAll(second), ReadAll(first));
    engine::ForEachBodyColumn([&](const auto& c) {
        if (c.line == engine::NotInFile) return;
        for (int i = 1; i <= t.objects; ++i) EXPECT_EQ((t.*c.member)[i], (t0.*c.member)[i]) << c.name << " " << i;
    });
    EXPECT_EQ(Module1::Clock.timescale, clock0.timescale);
    EXPECT_EQ(Module1::Clock.SecondsElapsed, clock0.SecondsElapsed);

    // Kept because the first run moves the bodies, and slot 0 as the open placed it is needed
    // again for the second run.
    const auto reopened = Module1::Bodies;
    auto run = [](int passes) {
        // Both runs start with the same pass counter, so a difference between them cannot come
        // from there. The table is returned as a copy, which the next run does not touch.
        Module1::Loop.PassesSinceYield = 0;
        for (int p = 0; p < passes; ++p) engine::OnePass();
        return Module1::Bodies;
    };
    // This run has to come first, while the globals still hold what the open loaded.
    const auto continued = run(30);
    // The second run starts from the state before the save. The assignment changes the table in
    // place, so the reference t stays valid.
    Module1::Bodies = t0;
    Module1::Bodies.objx[0] = reopened.objx[0];  // the open places the floating point
    Module1::Bodies.objy[0] = reopened.objy[0];
    Module1::Bodies.objz[0] = reopened.objz[0];
    Module1::Bodies.objvx[0] = reopened.objvx[0];
    Module1::Bodies.objvy[0] = reopened.objvy[0];
    Module1::Bodies.objvz[0] = reopened.objvz[0];
    // The clock goes back as well, so that both runs begin at the same time and with the same
    // timescale.
    Module1::Clock = clock0;
    const auto unbroken = run(30);
    for (int i = 0; i <= t.objects; ++i) {
        for (auto a : {&engine::BodyTable::objx, &engine::BodyTable::objy, &engine::BodyTable::objz,
                       &engine::BodyTable::objvx, &engine::BodyTable::objvy, &engine::BodyTable::objvz}) {
            // Exact equality is meant: a single bit lost in a stored position or velocity could
            // grow over the 30 passes and show up here.
            EXPECT_EQ((continued.*a)[i], (unbroken.*a)[i]) << i;
        }
    }
}

// Every file the writer can produce reads back whole: the full body table
// and the full command list, far beyond 100000 lines.
TEST_F(RoundTripTest, LargestSituationReadsBackWhole) {
    // MaxBodyIndex and MaxAutopilotCommands are the last valid indices, and MakeSituation fills up
    // to and including them.
    MakeSituation(engine::MaxBodyIndex, engine::MaxAutopilotCommands);
    const std::string path = Path("big.orvl");
    ASSERT_TRUE(Module1::SaveSituation(path));
    // Makes sure the file really is large, so the test keeps its point if the format becomes
    // shorter.
    EXPECT_GT(FileLines(path).size(), 230000u);
    const auto t0 = Module1::Bodies;
    const auto ap0 = Module1::Autopilot;
    Module1::ResetAllState();

    ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
    const auto& t = Module1::Bodies;
    ASSERT_EQ(t.objects, engine::MaxBodyIndex);
    // With the counts checked, only the last body and the last command are compared; a reader that
    // stopped early would not have filled them.
    EXPECT_EQ(t.objname[engine::MaxBodyIndex], t0.objname[engine::MaxBodyIndex]);
    EXPECT_EQ(t.objvx[engine::MaxBodyIndex], t0.objvx[engine::MaxBodyIndex]);
    const auto& ap = Module1::Autopilot;
    ASSERT_EQ(ap.apc, engine::MaxAutopilotCommands);
    EXPECT_EQ(ap.ApcLine[engine::MaxAutopilotCommands], ap0.ApcLine[engine::MaxAutopilotCommands]);
    EXPECT_EQ(ap.ApcTime[engine::MaxAutopilotCommands], ap0.ApcTime[engine::MaxAutopilotCommands]);
}

}  // namespace
