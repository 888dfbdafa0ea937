// The autopilot editor in the running program: "Auto Pilot..." opens it, a
// list composed there is saved, reopened and run, and its caption, probe and
// creation commands act on the main window; relative Open commands follow
// the situation after a restart.
#include <QComboBox>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "app/program_fixture.h"
#include "autopilot/frmAddCaptionAutopilot.h"
#include "autopilot/frmAutoPilot.h"
#include "bodies/frmCreateMultipleObjects.h"
#include "engine/autopilot.h"
#include "files/situation.h"
#include "overlays/captions.h"
#include "start_program.h"
#include "platform/qt/windowregistry.h"
#include "support/mainform.h"

using autopilot::frmAddCaptionAutopilot;
using autopilot::frmAutoPilot;
using Module1::Autopilot;
using Module1::Bodies;
using Module1::Clock;
using Module1::Loop;

namespace {

class AutopilotEditorProgramTest : public ProgramTest {
protected:
    // Runs the loop as its timer does until it pauses itself.
    static void RunUntilPaused(Form1& form) {
        Loop.Paused = false;
        Loop.PassCount = 0;
        const ui::MainFormHooks wired = form.Hooks();
        testsupport::ChangeHooks(form, [](ui::MainFormHooks& h) {
            h.recordingServices.push_back([] {
                if (Loop.PassCount > 100000) Loop.Paused = true;
            });
        });
        form.Timer1_Timer();
        form.SetHooks(wired);
        ASSERT_LE(Loop.PassCount, 100000) << "the loop did not pause itself";
    }
    static int AddBody(const std::string& name, double mass, double x, double size) {
        const int i = ++Bodies.objects;
        Bodies.objname[i] = name;
        Bodies.objmass[i] = mass;
        Bodies.objx[i] = x;
        Bodies.objsize[i] = size;
        return i;
    }
    static void Choose(frmAutoPilot* w, const char* command) {
        w->ComboCommand->setCurrentIndex(w->ComboCommand->findText(command));
        w->ComboCommand_Click();
    }
    static void AddAt(frmAutoPilot* w, double t) {
        engine::ApEditorFields f = w->ReadFields();
        engine::SetEditorDate(f, t);
        w->WriteFields(f);
        w->btnAdd_Click();
    }
};

TEST_F(AutopilotEditorProgramTest, AListComposedInTheEditorRunsAfterASaveAndReopen) {
    auto form = Start();
    form->mnuNew_Click();
    Bodies.objects = 0;
    AddBody("Sun", 332946.0 * 3600, 0, 1.4e9);
    AddBody("Ship", 1e-20, 1.5e11, 10);
    form->ResetObjectLabels();
    Module1::RefreshObjectLists();
    Clock.SecondsElapsed = kT0;
    Clock.timescale = 60;
    Loop.Paused = false;
    messages.clear();

    form->MenuItem(MenuEntry::mnuAutoPilot)->trigger();
    frmAutoPilot* w = platform::Windows().Find<frmAutoPilot>(platform::Win::frmAutoPilot);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Loop.Paused);
    EXPECT_EQ(w->ComboReleaseProbe->count(), 2);

    Choose(w, "Caption");
    frmAddCaptionAutopilot* d = platform::Windows().Find<frmAddCaptionAutopilot>(platform::Win::frmAddCaptionAutopilot);
    ASSERT_NE(d, nullptr);
    d->Option1_Click(2);
    d->Text1->setPlainText("Launch day");
    d->Text2->setText("40");
    d->Text3->setText("30");
    d->btnOK_Click();
    AddAt(w, kT0 + 60);

    Choose(w, "Release Probe");
    w->ComboReleaseProbe->setEditText("Ship");
    w->Text4->setText("1e-22");
    w->opButEarthMasses->setChecked(true);
    w->Text6->setText("1");
    AddAt(w, kT0 + 120);

    QTimer::singleShot(0, [] {
        auto* c = platform::Windows().Find<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects);
        if (!c) return;
        c->Text18->setText("Rock");
        c->Combo1->setEditText("Sun");
        c->Text3->setText("3");
        c->SetValueText(engine::ParamIndex(engine::CreateParam::SemiMajorAxis), "2");
        c->Text1->setText("0.1");
        c->Text4->setText("0");   // mass
        c->Text8->setText("0");   // inclination
        c->Text17->setText("0");  // size
        c->Command1_Click();
        // A refused block leaves the modal dialog open: close it, so that the
        // test fails on the missing command instead of waiting for ever.
        if (c->isVisible()) c->close();
    });
    Choose(w, "Create Objects");
    AddAt(w, kT0 + 180);

    Choose(w, "Pause");
    AddAt(w, kT0 + 240);
    ASSERT_EQ(Autopilot.apc, 4) << (messages.empty() ? "" : messages.back());
    w->btnOK_Click();
    EXPECT_FALSE((platform::Windows().Find(platform::Win::frmAutoPilot) != nullptr));
    EXPECT_FALSE(Loop.Paused);
    Loop.Paused = true;
    form->StopTimer();

    const std::string path = (dir_ / "show.orvl").string();
    ASSERT_TRUE(Module1::SaveSituation(path));
    form->mnuNew_Click();
    ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
    ASSERT_EQ(Autopilot.apc, 4);
    RunUntilPaused(*form);
    EXPECT_TRUE(messages.empty()) << messages.front();

    overlays::CaptionLabel* c = overlays::labelCaption(2);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Text(), "Launch day");
    EXPECT_EQ(c->Left(), 40);
    EXPECT_EQ(c->Top(), 30);
    ASSERT_EQ(Bodies.objects, 6);
    EXPECT_EQ(Bodies.objname[3], "Probe 1");
    EXPECT_EQ(Bodies.objname[4], "Rock");
    EXPECT_EQ(Bodies.objname[5], "Rock 5");
    EXPECT_EQ(Bodies.objname[6], "Rock 6");
    for (int i = 3; i <= 6; ++i) EXPECT_TRUE(form->ObjectLabels().Loaded(i)) << i;

    // A caption command for a slot the window does not have changes no
    // caption, and the list steps on.
    overlays::labelCaption(3)->SetWidth(50);  // empty, so a real caption command would shrink it
    std::string fifth = Module1::MakeDateText(Clock.SecondsElapsed) + " Caption";
    fifth.resize(44, ' ');
    fifth += "5";
    fifth.resize(275, ' ');
    fifth += "Nowhere";
    engine::InsertAutopilotCommand(Autopilot, fifth, Clock.SecondsElapsed, "");
    Module1::FindNextAutopilotCommand();
    const int next = Autopilot.ApcNext;
    form->RunAutoPilotCommand();
    EXPECT_EQ(overlays::labelCaption(3)->Width(), 50);
    EXPECT_EQ(c->Text(), "Launch day");
    EXPECT_EQ(Autopilot.ApcNext, next + 1);
    EXPECT_NEAR(std::hypot(Bodies.objx[5], Bodies.objy[5]) / 149597870691.0, 2, 0.3);
    form->close();
}

// A relative Open after a restart from the resume file is taken from the
// folder of the situation the list came from; for a situation that never
// had a file, from the resume file's own folder.
TEST_F(AutopilotEditorProgramTest, RelativeOpenAfterARestartFollowsTheSituation) {
    for (const bool ownFile : {true, false}) {
        SCOPED_TRACE(ownFile);
        Module1::ResetAllState();
        const std::filesystem::path base = ownFile ? dir_ / "sims" : dir_;
        std::filesystem::create_directories(base);
        {
            auto form = Start();
            form->mnuNew_Click();
            Bodies.objname[1] = "Next";
            ASSERT_TRUE(Module1::SaveSituation((base / "next.orvl").string()));
            form->mnuNew_Click();
            Bodies.objname[1] = "First";
            Clock.SecondsElapsed = kT0;
            const std::string open = engine::ComposeCommandLine(Module1::MakeDateText(kT0 + 60),
                                                                engine::ApCommand::Open, std::vector<std::string>{"next.orvl"});
            engine::InsertAutopilotCommand(Autopilot, open, kT0 + 60, "");
            Module1::FindNextAutopilotCommand();
            if (ownFile) {
                // The user's own file is the current one when the program ends.
                ASSERT_TRUE(Module1::SaveSituation((base / "first.orvl").string()));
                ASSERT_EQ(Module1::OpenSituation((base / "first.orvl").string()), Module1::OpenResult::Loaded);
            }
            form->close();
        }
        Module1::ResetAllState();
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        messages.clear();
        auto form = Start();
        ASSERT_EQ(Bodies.objname[1], "First");
        ASSERT_TRUE(Loop.ApcPending);
        form->RunAutoPilotCommand();
        EXPECT_TRUE(messages.empty()) << messages.front();
        EXPECT_EQ(Bodies.objname[1], "Next");
        form->close();
    }
}

}  // namespace
