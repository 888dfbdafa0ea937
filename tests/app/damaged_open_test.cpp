// A situation file edited by hand, opened from the File menu of the program
// as it is put together: a file whose records no longer line up changes
// nothing, so the next exit saves the situation that was running; a tag with
// a blank after it still opens its section.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/situation.h"
#include "files/tagged.h"
#include "program_fixture.h"
#include "support/bodies.h"
#include "support/file_bytes.h"

namespace {

class DamagedOpenTest : public ProgramTest {
protected:
    // File New's star, a planet and two commands, saved as name; the lines
    // of the file.
    std::vector<std::string> SaveTrip(Form1& form, const std::string& name) {
        form.mnuNew_Click();
        testsupport::AddBody("Planet", 1, 1.5e11, 0, 0, 0, 29780);
        auto& a = Module1::Autopilot;
        a.apc = 2;
        a.ApcLine[1] = "line one";
        a.ApcTime[1] = 500;
        a.ApcLine[2] = "line two";
        a.ApcTime[2] = 900;
        EXPECT_TRUE(Module1::SaveSituation((dir_ / name).string()));
        return files::SplitSituationText(FileBytes(dir_ / name));
    }

    void Write(const std::string& name, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    void OpenFromMenu(Form1& form, const std::string& name) {
        const std::string path = (dir_ / name).string();
        platform::SetFileDialogResponder([path](const platform::FileDialogRequest&) { return path; });
        form.OpenMnu_Click();
        platform::SetFileDialogResponder({});
    }

    static std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line) return i;
        ADD_FAILURE() << "no " << line;
        return 0;
    }

    static void ExpectTrip() {
        const auto& t = Module1::Bodies;
        ASSERT_EQ(t.objects, 2);
        EXPECT_EQ(t.objname[2], "Planet");
        EXPECT_EQ(t.objx[2], 1.5e11);
        EXPECT_EQ(t.objvy[2], 29780);
        ASSERT_EQ(Module1::Autopilot.apc, 2);
        EXPECT_EQ(Module1::Autopilot.ApcLine[2], "line two");
    }
};

// The planet's record with its x coordinate deleted: read on, every later
// line would be one off (its x taken for its size, the commands lost).
TEST_F(DamagedOpenTest, AFileWhoseRecordsDoNotLineUpChangesNothingAndTheExitSavesTheRunningSituation) {
    auto form = Start();
    std::vector<std::string> lines = SaveTrip(*form, "trip.orvl");
    const std::size_t planet = IndexOf(lines, "<Objects>") + 1 + 2 * 19;
    ASSERT_EQ(lines[planet + 1], "Planet");
    lines.erase(lines.begin() + static_cast<long>(planet + 6));
    Write("edited.orvl", lines);
    const std::string title = form->windowTitle().toStdString();
    const std::string current = Module1::Files.isitname;

    messages.clear();
    OpenFromMenu(*form, "edited.orvl");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("edited.orvl was not opened: its lines do not line up at line " +
                               std::to_string(planet + 19) + ", in the <Objects> section"),
              std::string::npos)
        << messages[0];
    ExpectTrip();
    EXPECT_EQ(form->windowTitle().toStdString(), title);
    EXPECT_EQ(Module1::Files.isitname, current);

    form->close();
    form.reset();
    Module1::ResetAllState();
    messages.clear();
    form = Start();
    EXPECT_TRUE(messages.empty()) << messages.front();
    ExpectTrip();
    form->close();
}

// "<Objects> " as an editor may leave it: the bodies are read, so a Save
// after the open writes them back rather than an empty table.
TEST_F(DamagedOpenTest, AnObjectsTagWithABlankAfterItOpensTheBodies) {
    auto form = Start();
    std::vector<std::string> lines = SaveTrip(*form, "trip.orvl");
    lines[IndexOf(lines, "<Objects>")] = "<Objects> ";
    Write("edited.orvl", lines);
    form->mnuNew_Click();
    ASSERT_EQ(Module1::Bodies.objects, 1);

    messages.clear();
    OpenFromMenu(*form, "edited.orvl");
    EXPECT_TRUE(messages.empty()) << messages.front();
    ExpectTrip();
    ASSERT_TRUE(Module1::SaveSituation((dir_ / "edited.orvl").string()));
    form->mnuNew_Click();
    OpenFromMenu(*form, "edited.orvl");
    ExpectTrip();
    form->close();
}

}  // namespace
