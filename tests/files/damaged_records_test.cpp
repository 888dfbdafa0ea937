// A tagged file edited by hand: a line deleted or added inside a record or a
// section read by count is refused whole, never read one line off; tags with
// blanks after them are still tags; a missing section is told.
#include <algorithm>
#include <string>
#include <vector>

#include "files/loadreport.h"
#include "files/taggedlayout.h"
#include "files_fixture.h"
#include "platform/core/elide.h"

namespace {

using Module1::OpenResult;
using Lines = std::vector<std::string>;

// What an open leaves of the bodies and the command list, as text.
std::string BodiesAndCommands() {
    const auto& t = Module1::Bodies;
    std::string s = "objects " + std::to_string(t.objects) + "\n";
    for (int i = 1; i <= t.objects; ++i) {
        s += t.objname[i] + " " + std::to_string(t.objmass[i]) + " " + t.objref[i] + " " + std::to_string(t.objcolor[i]) +
             " " + std::to_string(t.objsize[i]) + " " + std::to_string(t.objx[i]) + " " + std::to_string(t.objvy[i]) +
             " " + std::to_string(t.ObjOrientMode[i]) + "\n";
    }
    const auto& a = Module1::Autopilot;
    s += "commands " + std::to_string(a.apc) + "\n";
    for (int k = 1; k <= a.apc; ++k)
        s += a.ApcLine[k] + " @" + std::to_string(a.ApcTime[k]) + " " + a.ApcComment[k] + "\n";
    return s;
}

// The distance boxes an open applied, as text.
std::string DistanceBoxes(const files::Situation& s) {
    std::string text;
    for (const files::Box& b : s.BoxesOf(files::BoxKind::Distance))
        text += std::to_string(b.Left.value_or(-1)) + " " + std::to_string(b.Top.value_or(-1)) + " " +
                std::to_string(b.A.value_or(-1)) + " " + std::to_string(b.B.value_or(-1)) + "\n";
    return text;
}

class DamagedFileTest : public FilesTest {
protected:
    // Three bodies, two distance boxes and two commands, saved: the lines of
    // the file.
    Lines Fixture() {
        AddBody("Sun", 330000);
        const int e = AddBody("Earth", 1, 1.5e11);
        Module1::Bodies.objref[e] = "Sun";
        Module1::Bodies.objsize[e] = 12742000;
        Module1::Bodies.objvy[e] = 29780;
        const int m = AddBody("Moon", 0.0123, 1.504e11);
        Module1::Bodies.objref[m] = "Earth";
        Module1::Bodies.ObjOrientMode[m] = 2;
        auto& a = Module1::Autopilot;
        a.apc = 2;
        a.ApcLine[1] = "line one";
        a.ApcTime[1] = 500;
        a.ApcComment[1] = "first";
        a.ApcLine[2] = "line two";
        a.ApcTime[2] = 900;
        host.boxes[files::BoxKind::Distance] = {{10.0f, 20.0f, "Sun", "Earth", 1, 2}, {30.0f, 40.0f, "Earth", "Moon", 2, 3}};
        EXPECT_TRUE(Module1::SaveSituation(Path("fixture.orvl")));
        host.boxes.clear();
        Module1::ResetAllState();
        // The state the intact file opens to.
        EXPECT_EQ(Open(FileLines(Path("fixture.orvl"))), OpenResult::Loaded);
        intact_ = BodiesAndCommands();
        intactBoxes_ = DistanceBoxes(host.Applied());
        Module1::ResetAllState();
        host.applied.clear();
        return FileLines(Path("fixture.orvl"));
    }

    // A running situation that a refused open must leave as it is.
    void MakeRunningSituation() {
        Module1::ResetAllState();
        AddBody("Keep");
        AddBody("These");
        Module1::Autopilot.apc = 1;
        Module1::Autopilot.ApcLine[1] = "kept";
        Module1::Autopilot.ApcTime[1] = 9;
        Module1::Files.isitname = "/somewhere/current.orvl";
        Module1::Files.FileLoadOk = true;
        host.applied.clear();
        prompts.clear();
        running_ = BodiesAndCommands();
    }

    OpenResult Open(const Lines& lines) {
        WriteAll(Path("edited.orvl"), Join(lines));
        return Module1::OpenSituation(Path("edited.orvl"));
    }

    // The open either read the file as the intact one reads, or refused it
    // with one message naming a line from `from` to `to` (1-based) and the
    // section, and left the running situation as it was.
    void ExpectRefusedOrReadRight(OpenResult r, const std::string& section, std::size_t from, std::size_t to) {
        if (r == OpenResult::Loaded) {
            EXPECT_EQ(BodiesAndCommands(), intact_);
            EXPECT_EQ(DistanceBoxes(host.Applied()), intactBoxes_);
            return;
        }
        EXPECT_EQ(r, OpenResult::Unreadable);
        EXPECT_EQ(BodiesAndCommands(), running_);
        EXPECT_TRUE(host.applied.empty());
        EXPECT_EQ(Module1::Files.isitname, "/somewhere/current.orvl");
        EXPECT_FALSE(Module1::Files.FileLoadOk);
        ASSERT_EQ(prompts.size(), 1u);
        const std::string& text = prompts[0].text;
        const std::string at = "its lines do not line up at line ";
        const std::size_t n = text.find(at);
        ASSERT_NE(n, std::string::npos) << text;
        const std::size_t line = std::stoul(text.substr(n + at.size()));
        EXPECT_GE(line, from) << text;
        EXPECT_LE(line, to) << text;
        EXPECT_EQ(text, platform::ElideMessage(Path("edited.orvl") + " was not opened: " + at + std::to_string(line) +
                                               ", in the " + section +
                                               " section (a line there or before it may have been deleted or "
                                               "added).\nThe situation was left as it was."));
    }

    std::string intact_, intactBoxes_, running_;
};

struct Edit {
    const char* what;
    bool remove;         // the line deleted; otherwise `added` inserted before it
    const char* added;
};
constexpr Edit kEdits[] = {
    {"deleted", true, ""},
    {"a blank line added", false, " "},
    {"a number line added", false, " 7 "},
};

// Every line of every body record (the floating point's record first, the
// last record's last line included), of every command record and of every
// box record, deleted or with a line added before it.
TEST_F(DamagedFileTest, ALineDeletedOrAddedInARecordIsRefusedOrReadRight) {
    const Lines lines = Fixture();
    const std::size_t bodies = After(lines, "<Objects>"), bodiesEnd = After(lines, "</Objects>") - 1;
    const std::size_t commands = After(lines, "<Auto Pilot>"), commandsEnd = After(lines, "</Auto Pilot>") - 1;
    const std::size_t boxes = After(lines, "<Distance Boxes>"), boxesEnd = After(lines, "</Distance Boxes>") - 1;
    ASSERT_EQ(bodiesEnd - bodies, 4u * 19);
    ASSERT_EQ(commandsEnd - commands, 1u + 2 * 4);
    ASSERT_EQ(boxesEnd - boxes, 2u * 7);
    struct Range {
        const char* section;
        std::size_t first, end;
    };
    for (const Range& range : {Range{"<Objects>", bodies, bodiesEnd}, Range{"<Auto Pilot>", commands, commandsEnd},
                               Range{"<Distance Boxes>", boxes, boxesEnd}}) {
        for (std::size_t i = range.first; i < range.end; ++i) {
            for (const Edit& e : kEdits) {
                SCOPED_TRACE(std::string(e.what) + " at line " + std::to_string(i + 1));
                Lines damaged = lines;
                if (e.remove) {
                    damaged.erase(damaged.begin() + static_cast<long>(i));
                } else {
                    damaged.insert(damaged.begin() + static_cast<long>(i), e.added);
                }
                MakeRunningSituation();
                // Out of line at the latest at the next record's opening line
                // or the section's closing line.
                ExpectRefusedOrReadRight(Open(damaged), range.section, i + 1, i + 21);
            }
        }
    }
    // After the last record, before the closing line.
    for (const Edit& e : kEdits) {
        if (e.remove) continue;
        SCOPED_TRACE(std::string(e.what) + " before </Objects>");
        Lines damaged = lines;
        damaged.insert(damaged.begin() + static_cast<long>(bodiesEnd), e.added);
        MakeRunningSituation();
        ExpectRefusedOrReadRight(Open(damaged), "<Objects>", bodiesEnd + 1, bodiesEnd + 3);
    }
}

// The closing line of a section read by count stands after its known number
// of lines; one line more or less is refused, naming the first line out of
// place.
TEST_F(DamagedFileTest, ASectionReadByCountWithALineMoreOrLessIsRefused) {
    const Lines lines = Fixture();
    for (const auto& [open, close] : {std::pair{"<SData>", "</SData>"}, std::pair{"<Command Buttons>", "</Command Buttons>"},
                                      std::pair{"<Captions>", "</captions>"}}) {
        const std::size_t first = After(lines, open);
        // 1-based: the closing line one early, or a value where it belongs.
        const std::size_t closing = After(lines, close);
        for (const std::size_t at : {first, first + 5}) {
            for (const Edit& e : kEdits) {
                SCOPED_TRACE(std::string(open) + " " + e.what + " at line " + std::to_string(at + 1));
                Lines damaged = lines;
                if (e.remove) {
                    damaged.erase(damaged.begin() + static_cast<long>(at));
                } else {
                    damaged.insert(damaged.begin() + static_cast<long>(at), e.added);
                }
                MakeRunningSituation();
                const OpenResult r = Open(damaged);
                EXPECT_EQ(r, OpenResult::Unreadable);
                ExpectRefusedOrReadRight(r, open, closing - 1, closing);
            }
        }
    }
}

// Tags are found with blanks after them, as an editor may leave them: the
// file opens whole and says nothing.
TEST_F(DamagedFileTest, TagsWithBlanksAfterThemAreTags) {
    const Lines lines = Fixture();
    for (const char* tag : {"<Objects>", "</Objects>", "<Auto Pilot>", "</Auto Pilot>", "<SData>", "</SData>",
                            "<Captions>", "</captions>", "</OrVALON>"}) {
        for (const char* after : {" ", "  \t"}) {
            SCOPED_TRACE(std::string(tag) + " followed by " + std::to_string(std::string(after).size()) + " blanks");
            Lines edited = lines;
            const auto at = std::find(edited.begin(), edited.end(), tag);
            ASSERT_NE(at, edited.end());
            *at += after;
            Module1::ResetAllState();
            prompts.clear();
            ASSERT_EQ(Open(edited), OpenResult::Loaded);
            EXPECT_TRUE(prompts.empty()) << prompts.front().text;
            EXPECT_EQ(BodiesAndCommands(), intact_);
        }
    }
}

struct TagCase {
    const char* line;
    bool objectsClose, documentEnd, separator, anyTag;
};

TEST(TaggedLines, TagsSeparatorsAndDocumentEndsIgnoreWhatTrailsThem) {
    const TagCase cases[] = {
        {"</Objects>", true, false, false, true},
        {"</Objects> \t\r", true, false, false, true},
        {"</OBJECTS>", false, false, false, false},
        {" </Objects>", false, false, false, false},
        {"</Objects>x", false, false, false, false},
        {"</OrVALON>", false, true, false, true},
        {"</orvalon> \r", false, true, false, true},
        {"<Auto Pilot>  ", false, false, false, true},
        {" ", false, false, true, false},
        {"", false, false, true, false},
        {"\t \r", false, false, true, false},
        {" 0 ", false, false, false, false},
        {"Reserved for future use", false, false, false, false},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(files::IsTagLine(c.line, "</Objects>"), c.objectsClose);
        EXPECT_EQ(files::IsDocumentEnd(c.line), c.documentEnd);
        EXPECT_EQ(files::IsSeparator(c.line), c.separator);
        EXPECT_EQ(files::IsAnyTag(c.line), c.anyTag);
    }
}

// A whole file without one of its sections opens with the others and says
// which is missing, so an open never comes up empty without a word.
TEST_F(DamagedFileTest, AMissingSectionIsTold) {
    const Lines lines = Fixture();
    const std::string lead = Path("edited.orvl") + " could not be read whole; what could be read was loaded.\n";
    for (const auto& [open, close] : {std::pair{"<Distance Boxes>", "</Distance Boxes>"},
                                      std::pair{"<Orbit Boxes>", "</Orbit Boxes>"}, std::pair{"<SData>", "</SData>"},
                                      std::pair{"<Command Buttons>", "</Command Buttons>"},
                                      std::pair{"<Captions>", "</captions>"}, std::pair{"<Thrust Box>", "</Thrust Box>"},
                                      std::pair{"<Objects>", "</Objects>"}, std::pair{"<Auto Pilot>", "</Auto Pilot>"}}) {
        SCOPED_TRACE(open);
        Lines edited = lines;
        edited.erase(edited.begin() + static_cast<long>(After(edited, open) - 1),
                     edited.begin() + static_cast<long>(After(edited, close)));
        MakeRunningSituation();
        ASSERT_EQ(Open(edited), OpenResult::Loaded);
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0].text, platform::ElideMessage(lead + "The " + open + " section is missing."));
        if (std::string(open) == "<Objects>") {
            EXPECT_EQ(Module1::Bodies.objname[1], "Keep");  // the bodies are left as they were
        } else {
            EXPECT_EQ(Module1::Bodies.objname[3], "Moon");
        }
    }

    Lines two = lines;
    for (const auto& [open, close] : {std::pair{"<Objects>", "</Objects>"}, std::pair{"<Auto Pilot>", "</Auto Pilot>"}})
        two.erase(two.begin() + static_cast<long>(After(two, open) - 1),
                  two.begin() + static_cast<long>(After(two, close)));
    MakeRunningSituation();
    ASSERT_EQ(Open(two), OpenResult::Loaded);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, platform::ElideMessage(lead + "The <Objects> and <Auto Pilot> sections are missing."));
}

}  // namespace
