// The user's own situation stays the current one over a restart; the resume
// file only carries it across.
#include <fstream>
#include <sstream>

#include "files/filemenu.h"
#include "files/situation.h"
#include "program_fixture.h"
#include "support/file_bytes.h"

namespace {

// Runs the program twice in one process and checks which situation file counts as current after
// the second start. A run is Start() up to close(), and Module1::ResetAllState() between runs
// empties the globals, so what the second run knows comes from the files in dir_. A saved file
// that still exists stays current; without one, resume.orvl is current itself.
class CurrentFileTest : public ProgramTest {
protected:
    // Saves a one-body situation under name through Save As, then quits.
    void SaveAsAndQuit(const std::string& name) {
        auto form = Start();
        form->mnuNew_Click();
        Module1::Bodies.objname[1] = "Star";
        platform::SetFileDialogResponder([&](const platform::FileDialogRequest&) { return (dir_ / name).string(); });
        form->SaveasMnu_Click();
        platform::SetFileDialogResponder({});
        form->close();
    }
};

TEST_F(CurrentFileTest, RestartKeepsTheUsersFileCurrent) {
    SaveAsAndQuit("inner_system.orvl");
    const std::string own = (dir_ / "inner_system.orvl").string();
    const std::string saved = FileBytes(own);

    // The globals outlive close() within this process. Without the reset, the name checks below
    // could pass on values left by the first run.
    Module1::ResetAllState();
    auto form = Start();
    EXPECT_EQ(Module1::Files.isitname, own);
    EXPECT_EQ(Module1::Files.SituationFile, "inner_system.orvl");
    EXPECT_EQ(Module1::Files.SituationDir, dir_.string() + "/");
    EXPECT_EQ(form->windowTitle().toStdString(), "Orvalon -- " + own);
    const std::string archive = files::ArchiveFileName(Module1::Files.isitname);
    // rfind with position 0 matches only at the very start, so this asks for a prefix: same
    // folder, same stem, whatever the archive name adds after it.
    EXPECT_EQ(archive.rfind(dir_.string() + "/inner_system", 0), 0u) << archive;

    // Save writes the user's file, not the resume file.
    Module1::Bodies.objname[1] = "Renamed";
    // Read after the restart and just before Save, so a difference later can only come from the
    // Save.
    const std::string resumeBefore = FileBytes(dir_ / "resume.orvl");
    form->mnuSave_Click();
    EXPECT_NE(FileBytes(own), saved);
    EXPECT_NE(FileBytes(own).find("Renamed"), std::string::npos);
    EXPECT_EQ(FileBytes(dir_ / "resume.orvl"), resumeBefore);
    form->close();
}

TEST_F(CurrentFileTest, ResumeStaysCurrentWithoutAFileOfItsOwn) {
    struct Case {
        const char* what;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"File New never saved",
         [this] {
             auto form = Start();
             form->mnuNew_Click();
             form->close();
         }},
        {"the user's file deleted since",
         [this] {
             // The exit inside leaves a resume file behind, so deleting gone.orvl takes away the
             // named file but not the situation.
             SaveAsAndQuit("gone.orvl");
             std::filesystem::remove(dir_ / "gone.orvl");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        Module1::ResetAllState();
        auto form = Start();
        const std::string resume = (dir_ / "resume.orvl").string();
        EXPECT_EQ(Module1::Files.isitname, resume);
        EXPECT_EQ(form->windowTitle().toStdString(), "Orvalon -- " + resume);
        form->close();
    }
}

}  // namespace
