// Sample situations of the three formats (tests/app/pinned), opened in the
// running program: what the program holds after the open, the bytes each
// writer saves from it, a run continued from it, and what each single item
// of a file changes, all compared with records kept beside the samples.
//
// The records were taken from the program as it stood when the samples were
// made. ORVALON_PIN_RECORD=1 rewrites them from the program as it stands;
// that is for a change of behaviour made on purpose, never for making a
// failing comparison pass.
#include <QTimer>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/pinned_state.h"
#include "app/program_fixture.h"
#include "engine/autopilot.h"
#include "engine/loop.h"
#include "files/betafile.h"
#include "files/situation.h"
#include "support/pinned_record.h"

namespace {

namespace fs = std::filesystem;

using pinned::ReadBytes;
using pinned::WriteBytes;

// The directory is looked up once, on the first call, and the static keeps it alive for the
// returned reference.
const fs::path& DataDir() {
    static const fs::path dir = pinned::RecordDir("app");
    return dir;
}

void ExpectRecord(const std::string& name, const std::string& actual) { pinned::ExpectRecord(DataDir() / name, actual); }

// Tells Open which entry point to use. Tagged and Positional both go through OpenSituation, which
// has to tell the two formats apart from the file itself; KeyValue goes through OpenBeta.
enum class Reader { Tagged, Positional, KeyValue };

// The stem names the input and its records: tagged gives tagged.orvl for the input, and
// tagged.state.txt, tagged.saved.orvl, tagged.saved.kv, tagged.run.txt and tagged.items.txt for
// what is compared.
struct Sample {
    const char* stem;
    Reader reader;
};
constexpr Sample kSamples[] = {{"tagged", Reader::Tagged}, {"positional", Reader::Positional},
                               {"keyvalue", Reader::KeyValue}};

// FNV-1a over the bytes of the values.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    // Feeds the value's raw bytes into the running hash, so a difference in the last bit of a
    // double shows, 0.0 and -0.0 count as different, and the order of the Add calls is part of the
    // result. T must be trivially copyable and free of padding, whose bytes would be arbitrary.
    template <class T>
    void Add(const T& v) {
        unsigned char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        for (unsigned char c : b) h = (h ^ c) * 1099511628211ull;
    }
};

// Runs one program after another inside a single test. Open builds a new one from a text and
// returns its state as text; form_ stays alive after that, so a test can go on to save or run what
// was opened until the next Open replaces it.
class PinnedSituationTest : public ProgramTest {
protected:
    // form_ belongs to this class, and without the reset it would outlive the base class's
    // TearDown.
    void TearDown() override {
        form_.reset();
        ProgramTest::TearDown();
    }

    // A fresh program (as a start without a resume file and File New leave
    // it) that opens text as the sample file; the state text after the open.
    std::string Open(Reader reader, const std::string& text) {
        // The first Open of a test finds no form and uses the program as SetUp left it; a later
        // one has to undo its predecessor. The form is closed and destroyed before ResetAllState,
        // so nothing the closing window does lands in the fresh state, and the directory is
        // emptied last, which also removes whatever the closing wrote there.
        if (form_) {
            // The next program starts as the first did: no resume file, no
            // application data, nothing left of the state before.
            form_->close();
            form_.reset();
            Module1::ResetAllState();
            std::error_code ec;
            // The move to cwd_ comes before the removal because some systems refuse to delete a
            // process's current directory. Errors of the move and the removal go into ec and are
            // not looked at, while create_directories is given no error code and throws.
            fs::current_path(cwd_, ec);
            fs::remove_all(dir_, ec);
            fs::create_directories(dir_);
        }
        // Windows an earlier test left on screen are not this program's.
        const std::set<const QWidget*> before = pinned::ShownWindows();
        form_ = Start();
        form_->mnuNew_Click();
        messages.clear();
        const std::string path = (dir_ / "sample.orvl").string();
        // The same file name serves every open, so the path held in the state does not differ
        // between two opens that are compared.
        WriteBytes(path, text);
        const Module1::OpenResult r =
            reader == Reader::KeyValue ? Module1::OpenBeta(path) : Module1::OpenSituation(path);
        // EXPECT and not ASSERT: googletest's ASSERT macros return without a value, which a
        // function returning a string cannot do. After a failure the dump is still taken.
        EXPECT_EQ(r, Module1::OpenResult::Loaded);
        EXPECT_TRUE(messages.empty()) << messages.front();
        return Normalised(pinned::Dump(*form_, dir_.string(), before));
    }

    // The temporary directory may differ from run to run, so its path gives way to a fixed mark
    // before a text is compared with a record. The state dump and the bytes of both saved files
    // pass through here.
    std::string Normalised(const std::string& s) const { return pinned::ReplaceAll(s, dir_.string(), "<dir>"); }

    std::unique_ptr<Form1> form_;
};

// Each sample opens to the recorded state, both writers save it to the
// recorded bytes, and a run continued from it moves the bodies bit for bit
// as recorded. Every command word stands in every sample's command list.
TEST_F(PinnedSituationTest, SamplesOpenSaveAndRunAsRecorded) {
    // Each sample is opened and its state compared, its commands are checked, it is saved in both
    // formats, and it is then opened afresh for the run. Saving comes before the run, so the saved
    // bytes describe the file as opened and not as it stands 120 passes later.
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.stem);
        const std::string input = ReadBytes(DataDir() / (std::string(s.stem) + ".orvl"));
        ASSERT_FALSE(input.empty());
        ExpectRecord(std::string(s.stem) + ".state.txt", Open(s.reader, input));

        // Commands are numbered from 1 to apc. They are gathered in a set, so repeats do no harm,
        // and each row of the program's command table must be found in it: a command added to the
        // table fails here until all three samples use it.
        std::set<engine::ApCommand> words;
        for (int i = 1; i <= Module1::Autopilot.apc; ++i)
            words.insert(engine::CommandOfLine(Module1::Autopilot.ApcLine[static_cast<std::size_t>(i)]));
        for (const engine::ApCommandSpec& row : engine::AutopilotCommandTable())
            EXPECT_TRUE(words.count(row.command)) << row.word << " is missing from the sample's commands";

        ASSERT_TRUE(Module1::SaveSituation((dir_ / "saved.orvl").string()));
        ExpectRecord(std::string(s.stem) + ".saved.orvl", Normalised(ReadBytes(dir_ / "saved.orvl")));
        ASSERT_TRUE(Module1::SaveBeta((dir_ / "saved.kv").string()));
        ExpectRecord(std::string(s.stem) + ".saved.kv", Normalised(ReadBytes(dir_ / "saved.kv")));

        // The run: 120 passes (two yield points with their re-centring) with
        // the built-in gravitation step, from a fresh open.
        Open(s.reader, input);
        // Set after Open, whose ResetAllState would otherwise be free to put the flag back.
        Module1::Loop.UseLoopLibrary = false;
        constexpr int kPasses = 120;
        for (int p = 0; p < kPasses; ++p) engine::OnePass();
        const auto& t = Module1::Bodies;
        Hash h;
        // The count goes in first, then slots 0 to objects inclusive with seven doubles each: four
        // bodies make 5 x 7 = 35 values. The two clock values follow. Reordering any of this
        // changes the hash and so the record.
        h.Add(t.objects);
        for (int i = 0; i <= t.objects; ++i)
            for (const double v : {t.objx[i], t.objy[i], t.objz[i], t.objvx[i], t.objvy[i], t.objvz[i], t.objmass[i]})
                h.Add(v);
        h.Add(Module1::Clock.SecondsElapsed);
        h.Add(Module1::Clock.timescale);
        // The hash tells only that something differs; the counts and the elapsed time beside it
        // are readable and narrow down a mismatch. std::hex stays in force once set, so it comes
        // after the decimal numbers.
        std::ostringstream run;
        run << "passes = " << kPasses << "\nobjects = " << t.objects
            << "\nSecondsElapsed = " << pinned::StateText::Double(Module1::Clock.SecondsElapsed) << "\nhash = " << std::hex
            << h.h << "\n";
        ExpectRecord(std::string(s.stem) + ".run.txt", run.str());
    }
}

// ---- What each item of a file changes ----

using Edit = std::function<std::string(const std::string&)>;

// Cuts at CR LF pairs; a lone CR or LF stays inside its line. A text that ends in CR LF gets no
// empty last line, a last line without one is still returned, and an empty text gives no lines.
std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Ends every line with CR LF, the last one too, so splitting and joining give back the same bytes
// only for a text that ended that way.
std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

// Tagged: line n after the section's opening tag (1 = the first line inside).
Edit TaggedLine(std::string tag, int n, std::string value) {
    // The capture copies the tag, the number and the value, since the returned Edit runs after the
    // arguments are gone.
    return [=](const std::string& text) {
        auto lines = SplitCrLf(text);
        std::size_t i = 0;
        while (i < lines.size() && lines[i] != tag) ++i;
        // A tag that is not found leaves i at lines.size(), so a missing section and a line past
        // the end fail the same check. The tag must be the whole line, and its first occurrence
        // counts; with the tag at index 10 and n = 2, index 12 is replaced. The condition is
        // tested again for the write because EXPECT goes on after a failure.
        EXPECT_LT(i + static_cast<std::size_t>(n), lines.size()) << tag << " " << n;
        if (i + static_cast<std::size_t>(n) < lines.size()) lines[i + static_cast<std::size_t>(n)] = value;
        return JoinCrLf(lines);
    };
}

// Positional: item n (1-based) as the format splits them: at commas and line
// ends, blanks before an item skipped, a quoted item running to its closing
// quote.
Edit Item(int n, std::string value) {
    return [=](const std::string& text) {
        std::size_t at = 0;
        // Steps from item to item in the text itself, so the bytes outside item n stay as they
        // were. In a, "b,c",d item 2 starts at the quote, after the blank, and ends after the
        // closing quote, so the comma inside does not split it and d is item 3.
        for (int k = 1; at < text.size(); ++k) {
            while (at < text.size() && text[at] == ' ') ++at;
            std::size_t end = at;
            if (end < text.size() && text[end] == '"') {
                // A quote without a partner takes the rest of the text into the item; otherwise
                // end is put just after the closing quote.
                end = text.find('"', end + 1);
                end = end == std::string::npos ? text.size() : end + 1;
            }
            while (end < text.size() && text[end] != ',' && text[end] != '\r' && text[end] != '\n') ++end;
            // What is replaced includes the item's own quotes but neither the blanks before it nor
            // the separator after it, so a quoted value has to bring its quotes along.
            if (k == n) return text.substr(0, at) + value + text.substr(end);
            at = end;
            // Moves past one separator: a comma is one character and CR LF two, the CR being
            // skipped here and the LF by the next line. Two commas in a row thus enclose an empty
            // item that has its own number.
            if (at < text.size() && text[at] == '\r') ++at;
            if (at < text.size()) ++at;
        }
        // Returning the text unchanged lets Check stop at its test that the edit made a
        // difference.
        ADD_FAILURE() << "no item " << n;
        return text;
    };
}

// Key/value: the value line under a key line (the occurrence-th such key);
// "apc" + k for the k-th line after the command count.
Edit Value(std::string key, std::string value, int occurrence = 0) {
    return [=](const std::string& text) {
        auto lines = SplitCrLf(text);
        int seen = 0;
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            // The && keeps seen from counting other lines, so occurrence counts from 0 among the
            // equal keys: 1 picks the second refboxorbit1loaded. The key must match the whole
            // line, blanks included. The loop stops one line early, so a match has a value line
            // under it.
            if (lines[i] == key && seen++ == occurrence) {
                lines[i + 1] = value;
                return JoinCrLf(lines);
            }
        }
        ADD_FAILURE() << "no key " << key;
        return text;
    };
}
// Under the key apc come the count and then the commands, which have no keys of their own and take
// three lines each: command line, time, comment. With apc at index i the count is at i + 1, so k =
// 1 gives i + 2, the first command's line, and k = 3 its comment. k must name a line the text has.
Edit AfterCount(int k, std::string value) {
    return [=](const std::string& text) {
        auto lines = SplitCrLf(text);
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i] == "apc") {
                lines[i + 1 + static_cast<std::size_t>(k)] = value;
                return JoinCrLf(lines);
            }
        ADD_FAILURE() << "no command count";
        return text;
    };
}
// Pads the word to width and adds a blank and the body number: objname with width 10 and body 2
// gives the word, four blanks and 2. The width differs by key (10, 11 or 12) and must not be below
// the word's length, as the subtraction is unsigned and would wrap.
std::string BodyKey(const std::string& word, std::size_t width, int j) {
    return word + std::string(width - word.size(), ' ') + " " + std::to_string(j);
}

// One row of an item table. The names list what has to change at the least; further changes are
// let through by the row and pinned by the record instead. A row without names allows no change at
// all.
struct ItemCase {
    std::string item;    // the item, as the format names it
    Edit edit;           // the item given another value
    std::vector<std::string> names;  // state it changes (key prefixes); empty: the reader ignores it
};

// "key = value" lines by key (a repeated key numbered).
std::map<std::string, std::string> ByKey(const std::string& text) {
    std::map<std::string, std::string> m;
    std::map<std::string, int> repeats;
    for (const std::string& l : pinned::SplitLines(text)) {
        const std::size_t eq = l.find(" = ");
        // Without a separator eq is npos, so the whole line becomes the key, with an empty value.
        // The split is at the first separator, so a value may contain another.
        std::string key = l.substr(0, eq);
        // The first of several equal keys keeps its name, the second becomes key#1 and the third
        // key#2, so none overwrites another.
        if (m.count(key)) key += "#" + std::to_string(++repeats[key]);
        m[key] = eq == std::string::npos ? "" : l.substr(eq + 3);
    }
    return m;
}

// Collects the keys whose value differs, that vanished or that are new. The set gives them once
// and in sorted order, which keeps the recorded list stable.
std::vector<std::string> ChangedKeys(const std::string& before, const std::string& after) {
    const auto a = ByKey(before), b = ByKey(after);
    std::set<std::string> keys;
    for (const auto& [k, v] : a)
        if (!b.count(k) || b.at(k) != v) keys.insert(k);
    for (const auto& [k, v] : b)
        if (!a.count(k)) keys.insert(k);
    return {keys.begin(), keys.end()};
}

class PinnedItemTest : public PinnedSituationTest {
protected:
    // Each case opens the sample with one item changed, in a fresh program:
    // the state it names changes (nothing for an ignored item), and what
    // changed besides is as recorded.
    void Check(const char* stem, Reader reader, const std::vector<ItemCase>& cases) {
        const std::string input = ReadBytes(DataDir() / (std::string(stem) + ".orvl"));
        // One open of the untouched sample is the baseline for all the cases, each of which starts
        // a program of its own. The comparison rests on Open giving the same state text for the
        // same input.
        const std::string base = Open(reader, input);
        std::string record;
        for (const ItemCase& c : cases) {
            SCOPED_TRACE(c.item);
            const std::string edited = c.edit(input);
            // An edit that leaves the text as it was would let an ignored item pass without
            // testing anything, so it ends Check here. A new value in a table must therefore
            // differ from the sample's.
            ASSERT_NE(edited, input);
            const std::vector<std::string> changed = ChangedKeys(base, Open(reader, edited));
            if (c.names.empty()) {
                EXPECT_TRUE(changed.empty()) << changed.front();
            }
            for (const std::string& name : c.names) {
                bool found = false;
                // Searching from position 0 makes this a prefix match, so a name such as
                // Caption[1] accepts any changed property of that caption, while Caption[1].font
                // asks for the font.
                for (const std::string& k : changed) found = found || k.rfind(name, 0) == 0;
                EXPECT_TRUE(found) << name << " did not change";
            }
            // Writes one line per case: the item and all its changed keys. Adding, renaming or
            // moving a case changes this text, and with it what the record has to hold.
            record += c.item + ":";
            for (const std::string& k : changed) record += " " + k;
            record += "\n";
        }
        ExpectRecord(std::string(stem) + ".items.txt", record);
    }
};

TEST_F(PinnedItemTest, EachTaggedItemChangesTheStateItNames) {
    const std::string D = "<Distance Boxes>", O = "<Orbit Boxes>", S = "<SData>", B = "<Command Buttons>",
                      C = "<Captions>", T = "<Thrust Box>", J = "<Objects>", A = "<Auto Pilot>";
    // Rows with an empty list pin behaviour as much as the others do: a box's bodies come from
    // their numbers and not from the list texts above them, and the body count is passed over. In
    // the window section -1 on a top line means closed and a position in its place opens the
    // window, hence the rows that put a number on the time step and graphics lines.
    std::vector<ItemCase> cases = {
        {"distance box 1 left", TaggedLine(D, 2, " 6000 "), {"DistBoxes[1].left"}},
        {"distance box 1 top", TaggedLine(D, 3, " 1500 "), {"DistBoxes[1].top"}},
        {"distance box 1 first list text", TaggedLine(D, 4, "Sun"), {}},
        {"distance box 1 second list text", TaggedLine(D, 5, "Sun"), {}},
        {"distance box 1 body A", TaggedLine(D, 6, " 4 "), {"DistBoxes[1].Srb1a"}},
        {"distance box 1 body B", TaggedLine(D, 7, " 1 "), {"DistBoxes[1].Srb1b"}},
        {"orbit box 2 left", TaggedLine(O, 9, " 4500 "), {"OrbitBoxes[2].left"}},
        {"orbit box 2 top", TaggedLine(O, 10, " 900 "), {"OrbitBoxes[2].top"}},
        {"orbit box 2 first list text", TaggedLine(O, 11, "Sun"), {}},
        {"orbit box 2 second list text", TaggedLine(O, 12, "Sun"), {}},
        {"orbit box 2 body", TaggedLine(O, 13, " 2 "), {"OrbitBoxes[2].Srbo1a"}},
        {"orbit box 2 reference", TaggedLine(O, 14, " 1 "), {"OrbitBoxes[2].Srbo1b"}},
        {"thrust box 1 top", TaggedLine(T, 2, " 1200 "), {"ThrustBoxes[1].top"}},
        {"thrust box 1 left", TaggedLine(T, 3, " 8700 "), {"ThrustBoxes[1].left"}},
        {"thrust box 1 azimuth", TaggedLine(T, 4, "30"), {"ThrustBoxes[1]"}},
        {"thrust box 1 altitude", TaggedLine(T, 5, "5"), {"ThrustBoxes[1]"}},
        {"thrust box 1 body", TaggedLine(T, 6, " 3 "), {"ThrustBoxes[1].cpObject"}},
        {"thrust box 1 reference", TaggedLine(T, 7, " 1 "), {"ThrustBoxes[1].cpReference"}},
        {"settings 1 zoom", TaggedLine(S, 1, " 6E-09 "), {"View.ScalePixel"}},
        {"settings 2 time", TaggedLine(S, 2, " 63000000723.5 "), {"Clock.SecondsElapsed"}},
        {"settings 3 time step", TaggedLine(S, 3, " 120 "), {"Clock.timescale"}},
        {"settings 4 view centre x", TaggedLine(S, 4, " 30 "), {"View.OffsetX"}},
        {"settings 5 view centre y", TaggedLine(S, 5, " 30 "), {"View.OffsetY"}},
        {"settings 6 focus body", TaggedLine(S, 6, " 3 "), {"Bodies.focusobj"}},
        {"settings 7 body count", TaggedLine(S, 7, " 3 "), {}},
        {"settings 8 menus", TaggedLine(S, 8, "False"), {"View.menus"}},
        {"settings 9 labels", TaggedLine(S, 9, "False"), {}},
        {"settings 10 horizontal tilt", TaggedLine(S, 10, " 2500 "), {"Form1.HScroll1", "View.TiltH"}},
        {"settings 11 vertical tilt", TaggedLine(S, 11, " -5000 "), {"Form1.VScroll1", "View.TiltV"}},
        {"settings 12 situation path", TaggedLine(S, 12, "/home/user/sims/other.orvl"), {"Collisions.IsItNameRead"}},
        {"settings 13 rotating frame", TaggedLine(S, 13, "False"), {"View.RotatingFrame"}},
        {"settings 14 rotating period", TaggedLine(S, 14, " 86400 "), {"View.RotatingPeriod"}},
        {"settings 15 time forward", TaggedLine(S, 15, "False"), {"Clock.TimeForward", "View.RotateClockwise"}},
        {"settings 16 background", TaggedLine(S, 16, " 255 "), {"Form1.BackColor"}},
        {"settings 17 window state", TaggedLine(S, 17, " 2 "), {"Form1.WindowState"}},
        {"settings 18 window top", TaggedLine(S, 18, " 900 "), {"Form1.Top"}},
        {"settings 19 window left", TaggedLine(S, 19, " 900 "), {"Form1.Left"}},
        {"settings 20 window width", TaggedLine(S, 20, " 11000 "), {"Form1.Width"}},
        {"settings 21 window height", TaggedLine(S, 21, " 7500 "), {"Form1.Height"}},
        {"settings 22 title bar", TaggedLine(S, 22, "False"), {"Form1.Titlebar"}},
        {"settings 23 exaggerate check", TaggedLine(S, 23, "False"), {"Form1.menu"}},
        {"settings 24 smallest disc", TaggedLine(S, 24, " 5 "), {"View.MinObjectSize"}},
        {"settings 25 exaggeration", TaggedLine(S, 25, " 7 "), {"View.ExaggerationFactor"}},
        {"settings 26 anchor", TaggedLine(S, 26, "True"), {"View.anchor"}},
        {"settings 27 labels", TaggedLine(S, 27, "False"), {"View.llabels"}},
        {"settings 28 trails", TaggedLine(S, 28, "True"), {"View.trails"}},
        {"settings 29 drawing", TaggedLine(S, 29, "False"), {"View.pplot"}},
        {"settings 30 current folder", TaggedLine(S, 30, "/elsewhere"), {}},
        {"settings 31 resumed-from name", TaggedLine(S, 31, "/elsewhere/x.orvl"), {}},
        {"settings 32 autosave", TaggedLine(S, 32, "False"), {"Files.AutoSaveOn"}},
        {"settings 33 autosave interval", TaggedLine(S, 33, " 3600 "), {"Files.AutoSaveInterval"}},
        {"settings 34 autosave count", TaggedLine(S, 34, " 5 "), {"Files.AutoSaveCount"}},
        {"settings 35 autosave maximum", TaggedLine(S, 35, " 20 "), {"Files.AutoSaveMax"}},
        {"settings 36 next autosave", TaggedLine(S, 36, " 63000003600 "), {"Files.AutoSaveNextTime"}},
        {"settings 37 scale bar shown", TaggedLine(S, 37, "False"), {"ScaleBar.lblBase.shown"}},
        {"settings 38 scale bar width", TaggedLine(S, 38, " 200 "), {"ScaleBar.lblBase.rect"}},
        {"settings 39 scale bar colour", TaggedLine(S, 39, " 255 "), {"ScaleBar.lblBase.back"}},
        {"settings 40 scale bar left", TaggedLine(S, 40, " 80 "), {"ScaleBar.lblBase.rect"}},
        {"settings 41 scale bar top", TaggedLine(S, 41, " 300 "), {"ScaleBar.lblBase.rect"}},
        {"settings 42 drawing interval", TaggedLine(S, 42, " 5 "), {"View.UpdateGraphicsInterval"}},
        {"settings 43 pointer shown", TaggedLine(S, 43, "False"), {"View.PointerShown"}},
        {"settings 44 pointer caption", TaggedLine(S, 44, "To Sun"), {"Pointer.caption"}},
        {"settings 45 pointer left", TaggedLine(S, 45, " 350 "), {"Pointer.left"}},
        {"settings 46 pointer top", TaggedLine(S, 46, " 250 "), {"Pointer.top"}},
        {"settings 47 pointer colour", TaggedLine(S, 47, " 255 "), {"Pointer.color"}},
        {"screen width window top", TaggedLine(B, 1, " 1500 "), {"Dash.ScreenScale.top"}},
        {"screen width window left", TaggedLine(B, 2, " 600 "), {"Dash.ScreenScale.left"}},
        {"screen width window closed", TaggedLine(B, 1, "-1"), {"Instruments.ScreenScaleShown"}},
        {"time step window open", TaggedLine(B, 3, " 3000 "), {"Instruments.TimeRateShown"}},
        {"focus window closed", TaggedLine(B, 5, "-1"), {"Instruments.FocusObjectShown"}},
        {"date window closed", TaggedLine(B, 7, "-1"), {"Instruments.DateAndTimeShown"}},
        {"graphics window open", TaggedLine(B, 9, " 3600 "), {"Instruments.GraphicsOptionsShown"}},
        {"caption 1 text", TaggedLine(C, 1, "Other` words"), {"Caption[1].text"}},
        {"caption 1 font", TaggedLine(C, 2, "Serif"), {"Caption[1].font"}},
        {"caption 1 size", TaggedLine(C, 3, " 20 "), {"Caption[1].size"}},
        {"caption 1 colour", TaggedLine(C, 4, " 255 "), {"Caption[1].fore"}},
        {"caption 1 bold", TaggedLine(C, 5, "False"), {"Caption[1].style"}},
        {"caption 1 italic", TaggedLine(C, 6, "True"), {"Caption[1].style"}},
        {"caption 1 strikethrough", TaggedLine(C, 7, "True"), {"Caption[1].style"}},
        {"caption 1 underline", TaggedLine(C, 8, "True"), {"Caption[1].style"}},
        {"caption 1 top", TaggedLine(C, 9, " 60 "), {"Caption[1].top"}},
        {"caption 1 left", TaggedLine(C, 10, " 70 "), {"Caption[1].left"}},
        {"caption 1 height", TaggedLine(C, 11, " 30 "), {"Caption[1].height"}},
        {"caption 1 width", TaggedLine(C, 12, " 250 "), {"Caption[1].width"}},
        {"earth name", TaggedLine(J, 2 * 19 + 2, "Terra"), {"Bodies[2].objname"}},
        {"earth mass", TaggedLine(J, 2 * 19 + 3, " 7200 "), {"Bodies[2].objmass"}},
        {"earth reference", TaggedLine(J, 2 * 19 + 4, "Moon"), {"Bodies[2].objref"}},
        {"earth colour", TaggedLine(J, 2 * 19 + 5, " 255 "), {"Bodies[2].objcolor"}},
        {"earth size", TaggedLine(J, 2 * 19 + 6, " 1000 "), {"Bodies[2].objsize"}},
        {"earth x", TaggedLine(J, 2 * 19 + 7, " 149500000000 "), {"Bodies[2].objx"}},
        {"earth y", TaggedLine(J, 2 * 19 + 8, " 5 "), {"Bodies[2].objy"}},
        {"earth z", TaggedLine(J, 2 * 19 + 9, " 6 "), {"Bodies[2].objz"}},
        {"earth vx", TaggedLine(J, 2 * 19 + 10, " 7 "), {"Bodies[2].objvx"}},
        {"earth vy", TaggedLine(J, 2 * 19 + 11, " 1786000 "), {"Bodies[2].objvy"}},
        {"earth vz", TaggedLine(J, 2 * 19 + 12, " 8 "), {"Bodies[2].objvz"}},
        {"earth direction x", TaggedLine(J, 2 * 19 + 13, " 60 "), {"Bodies[2].objdirx"}},
        {"earth direction y", TaggedLine(J, 2 * 19 + 14, " 60 "), {"Bodies[2].objdiry"}},
        {"earth direction z", TaggedLine(J, 2 * 19 + 15, " 60 "), {"Bodies[2].objdirz"}},
        {"earth orientation", TaggedLine(J, 2 * 19 + 16, "2"), {"Bodies[2].ObjOrientMode"}},
        {"earth reserved line", TaggedLine(J, 2 * 19 + 17, "Used"), {}},
        // The records are read to the closing tag whatever the count says.
        {"command count", TaggedLine(A, 1, " 5 "), {}},
        {"command 1 line", TaggedLine(A, 3, "05 23 1996     16 00 00 Pause               "), {"Autopilot[1].line"}},
        {"command 1 time", TaggedLine(A, 4, "63000086000"), {"Autopilot[1].time"}},
        {"command 1 comment", TaggedLine(A, 5, "\"other` words\""), {"Autopilot[1].comment"}},
    };
    Check("tagged", Reader::Tagged, cases);
}

TEST_F(PinnedItemTest, EachPositionalItemChangesTheStateItNames) {
    // Items 1 to 146 come before the bodies, which take 18 items each from body 0 on. Earth is
    // body 2, so its name is item 146 + 36 + 1 = 183. After the five records of bodies 0 to 4 the
    // first command's line is item 146 + 90 + 1 = 237, which holds as long as the sample keeps its
    // four numbered bodies.
    auto body = [](int k) { return 146 + 18 * 2 + k; };  // Earth's record
    auto command = [](int k) { return 146 + 18 * 5 + k; };  // the first command's record
    // Some items pack several settings into one text and so get several rows: for item 51, n86400
    // is there for the flag and y3600 for the period. Blanks inside such texts set the columns and
    // have to be kept. Items 24, 25 and 27 give truth values in other spellings, which the reader
    // has to accept. Unlike in the tagged format, the body count takes effect here.
    std::vector<ItemCase> cases = {
        {"2 version", Item(2, "2.4"), {}},
        {"3 reference box 1 open", Item(3, "False"), {"Loop.refbox1loaded"}},
        {"4 reference box 1 left", Item(4, "1500"), {"RefBox1.left"}},
        {"5 reference box 1 top", Item(5, "3300"), {"RefBox1.top"}},
        // The bodies of items 8 and 9 choose in the lists after the names.
        {"6 reference box 1 first name", Item(6, "\"Sun\""), {}},
        {"7 reference box 1 second name", Item(7, "\"Ship\""), {}},
        {"8 reference box 1 body a", Item(8, "1"), {"Instruments.rb1a"}},
        {"9 reference box 1 body b", Item(9, "4"), {"Instruments.rb1b"}},
        {"10 reference box 2 open", Item(10, "False"), {"Loop.refbox2loaded"}},
        {"11 reference box 2 left", Item(11, "6000"), {"RefBox2.left"}},
        {"12 reference box 2 top", Item(12, "4500"), {"RefBox2.top"}},
        {"13 reference box 2 first name", Item(13, "\"Earth\""), {}},
        {"14 reference box 2 second name", Item(14, "\"Ship\""), {}},
        {"15 reference box 2 body a", Item(15, "2"), {"Instruments.rb2a"}},
        {"16 reference box 2 body b", Item(16, "4"), {"Instruments.rb2b"}},
        {"17 zoom", Item(17, "2E-09"), {"View.ScalePixel"}},
        {"18 time", Item(18, "63000000600"), {"Clock.SecondsElapsed"}},
        {"19 time step", Item(19, "120"), {"Clock.timescale"}},
        {"20 view centre x", Item(20, "30"), {"View.OffsetX"}},
        {"21 view centre y", Item(21, "30"), {"View.OffsetY"}},
        {"22 focus body", Item(22, "3"), {"Bodies.focusobj"}},
        {"23 body count", Item(23, "3"), {"Bodies.objects"}},
        {"24 menus", Item(24, "#FALSE#"), {"View.menus"}},
        {"25 labels", Item(25, "\"true\""), {"View.llabels"}},
        {"26 tilt", Item(26, "\"    2500   -5000\""), {"Form1.HScroll1", "Form1.VScroll1"}},
        {"27 time backwards", Item(27, "#TRUE#"), {"View.RotateClockwise"}},
        {"28 situation path", Item(28, "\"C:\\sims\\other.orvl\""), {"Collisions.IsItNameRead"}},
        {"29 dash-board windows", Item(29, "\"x150!250!-1!-1!-1!-1!-1!500!600!700!\""), {"Instruments"}},
        {"30 caption 1 text", Item(30, "\"Other`words\""), {"Caption[1].text"}},
        {"31 caption 1 font", Item(31, "\"Serif\""), {"Caption[1].font"}},
        {"32 caption 1 style", Item(32, "\" .002          nnyy       255\""), {"Caption[1]"}},
        {"33 caption 1 place", Item(33, "\" .2             .03            .1             .06           \""),
         {"Overlays.Caption[1]"}},
        {"46 no extended block", Item(46, "False"), {"Bodies"}},
        {"47 orbit box open", Item(47, "False"), {"Instruments.refboxorbit1loaded"}},
        {"48 orbit box body", Item(48, "2"), {"Instruments.rbo1a"}},
        {"49 orbit box left", Item(49, "800"), {"DefaultOrbitBox.left"}},
        {"50 orbit box top", Item(50, "900"), {"DefaultOrbitBox.top"}},
        {"51 rotating frame", Item(51, "\"n86400\""), {"View.RotatingFrame"}},
        {"51 rotating period", Item(51, "\"y3600\""), {"View.RotatingPeriod"}},
        {"52 time forward", Item(52, "True"), {"Form1.menu"}},
        {"53 background", Item(53, "65280"), {"Form1.BackColor"}},
        {"54 exaggerate", Item(54, "\"n5\""), {"View.ExaggerateSizes"}},
        {"54 exaggeration", Item(54, "\"y9\""), {"View.ExaggerationFactor"}},
        {"55 smallest disc", Item(55, "4"), {"View.MinObjectSize"}},
        {"56 main window", Item(56, "\"0              900            900            11000          7500           \""),
         {"Form1.Top", "Form1.Left", "Form1.Width", "Form1.Height"}},
        {"57 anchor", Item(57, "\"n  y\""), {"View.anchor"}},
        {"57 windowed view", Item(57, "\"y  n\""), {"Files.FileWindowedView"}},
        {"58 thrust box closed", Item(58, "\"n\""), {"Thrust.formcontrolcenterloaded"}},
        {"59 thrust box place", Item(59, "\"0              1800           3300           4000           5000           \""),
         {"DefaultThrustBox"}},
        {"60 thrust box names and angles", Item(60, "\"Moon           Sun            30             15             \""),
         {"Thrust.CpObjectName", "Thrust.CpReferenceName"}},
        {"61 trails", Item(61, "\"yyy\""), {"View.trails"}},
        {"61 drawing", Item(61, "\"ynn\""), {"View.pplot"}},
        {"62 resumed-from folder", Item(62, "\"C:\\other\""), {"Files.ResumedFromDir"}},
        {"63 resumed-from name", Item(63, "\"C:\\other\\x.orvl\""), {"Files.ResumedFromName"}},
        {"64 autosave interval", Item(64, "\"7200                         5\""), {"Files.AutoSaveInterval", "Files.AutoSaveCount"}},
        {"65 autosave maximum", Item(65, "20"), {"Files.AutoSaveMax"}},
        {"66 next autosave", Item(66, "63000007200"), {"Files.AutoSaveNextTime"}},
        {"67 placeholder", Item(67, "used"), {}},
        {"earth name", Item(body(1), "\"Terra\""), {"Bodies[2].objname"}},
        {"earth mass", Item(body(2), "7200"), {"Bodies[2].objmass"}},
        {"earth reference", Item(body(3), "\"Moon\""), {"Bodies[2].objref"}},
        {"earth colour", Item(body(4), "255"), {"Bodies[2].objcolor"}},
        {"earth size", Item(body(5), "1000"), {"Bodies[2].objsize"}},
        {"earth x", Item(body(6), "1.495E+11"), {"Bodies[2].objx"}},
        {"earth y", Item(body(7), "5"), {"Bodies[2].objy"}},
        {"earth z", Item(body(8), "6"), {"Bodies[2].objz"}},
        {"earth vx", Item(body(9), "7"), {"Bodies[2].objvx"}},
        {"earth vy", Item(body(10), "1786000"), {"Bodies[2].objvy"}},
        {"earth vz", Item(body(11), "8"), {"Bodies[2].objvz"}},
        {"earth item 12", Item(body(12), "60"), {}},
        {"earth item 15", Item(body(15), "\"s\""), {}},
        {"command 1 line", Item(command(1), "\"05 23 1996     16 00 00 Pause               \""), {"Autopilot[1].line"}},
        {"command 1 time", Item(command(2), "63000086000"), {"Autopilot[1].time"}},
        {"command 1 comment", Item(command(3), "\"other words\""), {"Autopilot[1].comment"}},
    };
    Check("positional", Reader::Positional, cases);
}

TEST_F(PinnedItemTest, EachKeyValueItemChangesTheStateItNames) {
    // A key has to be given as the file writes it, so ScalePixel keeps its leading blank and the
    // body keys are built by BodyKey. Both counts take effect in this format, the objects on the
    // bodies and apc on the autopilot, where the tagged reader passes over them. A key that is
    // written is not thereby one that is read, which is what the rows with empty lists pin down.
    std::vector<ItemCase> cases = {
        {"refbox1loaded", Value("refbox1loaded", "False"), {"Loop.refbox1loaded"}},
        {"refbox1left", Value("refbox1left", " 1500"), {"RefBox1.left"}},
        {"refbox1top", Value("refbox1top", " 3300"), {"RefBox1.top"}},
        {"rb1a", Value("rb1a", " 1"), {"Instruments.rb1a"}},
        {"rb1b", Value("rb1b", " 4"), {"Instruments.rb1b"}},
        {"refbox1width", Value("refbox1width", " 5000"), {}},
        {"refbox1height", Value("refbox1height", " 2500"), {}},
        {"refbox2loaded", Value("refbox2loaded", "False"), {"Loop.refbox2loaded"}},
        {"refbox2left", Value("refbox2left", " 6000"), {"RefBox2.left"}},
        {"rb2a", Value("rb2a", " 2"), {"Instruments.rb2a"}},
        // The orbit box's group applies only to an orbit box already open; its
        // flag is not taken from the file.
        {"refboxorbit1loaded", Value("refboxorbit1loaded", "False"), {}},
        {"refboxorbit1left", Value("refboxorbit1left", " 800"), {}},
        {"refboxorbit1top", Value("refboxorbit1top", " 900"), {}},
        {"rbo1a", Value("rbo1a", " 2"), {}},
        {"rbo1b", Value("rbo1b", " 1"), {}},
        {"refboxorbit1loaded again", Value("refboxorbit1loaded", "False", 1), {}},
        {"formcontrolcenterloaded", Value("formcontrolcenterloaded", "False"), {"Thrust.formcontrolcenterloaded"}},
        {"formcontrolcenterleft", Value("formcontrolcenterleft", " 3300"), {"DefaultThrustBox"}},
        {"formcontrolcentertop", Value("formcontrolcentertop", " 1800"), {"DefaultThrustBox"}},
        // The lists show the two bodies until the body-list refresh at the end
        // selects the thrust box's names in them.
        {"cpobject", Value("cpobject", " 3"), {}},
        {"cpreference", Value("cpreference", " 1"), {}},
        {"fuelused", Value("fuelused", " 20"), {"Thrust.fuelused"}},
        {"altitude", Value("altitude", "15"), {"DefaultThrustBox"}},
        {"azimuth", Value("azimuth", "30"), {"DefaultThrustBox"}},
        {" ScalePixel", Value(" ScalePixel", " 6E-09"), {"View.ScalePixel"}},
        {"SecondsElapsed", Value("SecondsElapsed", " 63000000723.5"), {"Clock.SecondsElapsed"}},
        {"timescale", Value("timescale", " 120"), {"Clock.timescale"}},
        {"OffsetX", Value("OffsetX", " 30"), {"View.OffsetX"}},
        {"OffsetY", Value("OffsetY", " 30"), {"View.OffsetY"}},
        {"focusobj", Value("focusobj", " 3"), {"Bodies.focusobj"}},
        {"objects", Value("objects", " 3"), {"Bodies.objects"}},
        {"menus", Value("menus", "False"), {"View.menus"}},
        {"llabels", Value("llabels", "False"), {"View.llabels"}},
        // The tilt bars are written, not read.
        {"hscrollbarvalue1", Value("hscrollbarvalue1", " 2500"), {}},
        {"vscrollbarvalue1", Value("vscrollbarvalue1", "-5000"), {}},
        {"timedirection", Value("timedirection", "True"), {"Clock.TimeForward"}},
        {"isitname", Value("isitname", "/home/user/sims/other.orvl"), {"Collisions.IsItNameRead"}},
        {"screenscaletop", Value("screenscaletop", " 1500"), {"Dash.ScreenScale.top"}},
        {"screenscaleleft", Value("screenscaleleft", " 600"), {"Dash.ScreenScale.left"}},
        {"timeratetop", Value("timeratetop", " 2100"), {"Dash.TimeRate.top"}},
        {"focusobjectleft", Value("focusobjectleft", " 600"), {"Dash.FocusObject.left"}},
        {"dateandtimetop", Value("dateandtimetop", " 3300"), {"Dash.DateAndTime.top"}},
        {"graphicsoptionsleft", Value("graphicsoptionsleft", " 600"), {"Dash.GraphicsOptions.left"}},
        {"pplot", Value("pplot", "False"), {"View.pplot"}},
        {"trails", Value("trails", "True"), {"View.trails"}},
        {"anchor", Value("anchor", "True"), {"View.anchor"}},
        {"windowstate", Value("windowstate", " 2"), {"Form1.WindowState"}},
        {"form1top", Value("form1top", " 900"), {"Form1.Top"}},
        {"form1left", Value("form1left", " 900"), {"Form1.Left"}},
        {"form1width", Value("form1width", " 11000"), {"Form1.Width"}},
        {"form1height", Value("form1height", " 7500"), {"Form1.Height"}},
        {"caption", Value("caption", "Other words"), {"Caption[1].text"}},
        {"objname 2", Value(BodyKey("objname", 10, 2), "Terra"), {"Bodies[2].objname"}},
        {"objmass 2", Value(BodyKey("objmass", 10, 2), " 7200"), {"Bodies[2].objmass"}},
        {"objref 2", Value(BodyKey("objref", 10, 2), "Moon"), {"Bodies[2].objref"}},
        {"objcolor 2", Value(BodyKey("objcolor", 11, 2), " 255"), {"Bodies[2].objcolor"}},
        {"objsize 2", Value(BodyKey("objsize", 11, 2), " 1000"), {"Bodies[2].objsize"}},
        {"objx 2", Value(BodyKey("objx", 11, 2), " 149500000000"), {"Bodies[2].objx"}},
        {"objy 2", Value(BodyKey("objy", 11, 2), " 5"), {"Bodies[2].objy"}},
        {"objz 2", Value(BodyKey("objz", 11, 2), " 6"), {"Bodies[2].objz"}},
        {"objvx 2", Value(BodyKey("objvx", 12, 2), " 7"), {"Bodies[2].objvx"}},
        {"objvy 2", Value(BodyKey("objvy", 12, 2), " 1786000"), {"Bodies[2].objvy"}},
        {"objvz 2", Value(BodyKey("objvz", 12, 2), " 8"), {"Bodies[2].objvz"}},
        {"objdirx 2", Value(BodyKey("objdirx", 12, 2), " 60"), {"Bodies[2].objdirx"}},
        {"objdiry 2", Value(BodyKey("objdiry", 12, 2), " 60"), {"Bodies[2].objdiry"}},
        {"objdirz 2", Value(BodyKey("objdirz", 12, 2), " 60"), {"Bodies[2].objdirz"}},
        {"apc", Value("apc", " 5"), {"Autopilot"}},
        {"command 1 line", AfterCount(1, "05 23 1996     16 00 00 Pause               "), {"Autopilot[1].line"}},
        {"command 1 time", AfterCount(2, " 63000086000"), {"Autopilot[1].time"}},
        {"command 1 comment", AfterCount(3, "other words"), {"Autopilot[1].comment"}},
    };
    Check("keyvalue", Reader::KeyValue, cases);
}

}  // namespace
