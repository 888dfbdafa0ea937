// A new user's first bodies: the first start finds no resume file and shows
// an empty situation, and Objects > Create Objects... makes bodies about the
// floating focus point, the only entry its Reference list can offer.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

#include "bodies/frmCreateMultipleObjects.h"
#include "engine/autopilot.h"
#include "engine/createblock.h"
#include "mainwindow/menuentries.h"
#include "platform/qt/windowregistry.h"
#include "program_fixture.h"
#include "support/mainform.h"
#include "support/windows.h"

namespace {

bool StateFinite(int i) {
    const auto& t = Module1::Bodies;
    for (const double v : {t.objx[i], t.objy[i], t.objz[i], t.objvx[i], t.objvy[i], t.objvz[i]})
        if (!std::isfinite(v)) return false;
    return true;
}

TEST_F(ProgramTest, TheFirstStartMakesItsFirstBodiesAboutTheFloatingPoint) {
    auto form = Start();
    ASSERT_EQ(messages.size(), 1u) << "the first start finds no resume file";
    messages.clear();
    ASSERT_EQ(Module1::Bodies.objects, 0);
    // What an earlier body could have left in the first slot.
    Module1::Bodies.ElementsRefIndex[1] = 7;

    form->MenuItem(MenuEntry::CreateObjClassmnu)->trigger();
    auto* d = testsupport::Found<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Combo1->currentText(), "Floating");
    d->Text3->setText("3");
    d->SetValueText(engine::ParamIndex(engine::CreateParam::SemiMajorAxis), "1");
    d->SetValueText(engine::ParamIndex(engine::CreateParam::Eccentricity), "0.1");
    d->SetValueText(engine::ParamIndex(engine::CreateParam::Mass), "1");
    d->SetValueText(engine::ParamIndex(engine::CreateParam::Size), "1000");
    d->Command1->click();
    QApplication::processEvents();
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(platform::Windows().Find<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects), nullptr);

    auto& t = Module1::Bodies;
    ASSERT_EQ(t.objects, 3);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.objref[i], "Floating");
        EXPECT_EQ(t.ElementsRefIndex[i], 0);
        EXPECT_TRUE(StateFinite(i));
        const double d0 = std::hypot(t.objx[i] - t.objx[0], t.objy[i] - t.objy[0], t.objz[i] - t.objz[0]);
        EXPECT_NEAR(d0 / 149597870691.0, 1, 0.11) << "on its orbit of 1 AU, e 0.1, about the floating point";
    }

    // A short run keeps every body where numbers can say.
    const ui::MainFormHooks wired = form->Hooks();
    testsupport::ChangeHooks(*form, [](ui::MainFormHooks& h) {
        h.recordingServices.push_back([] {
            if (Module1::Loop.PassCount > 500) Module1::Loop.Paused = true;
        });
    });
    Module1::Loop.Paused = false;
    Module1::Loop.PassCount = 0;
    form->Timer1_Timer();
    EXPECT_TRUE(RunSlicesToEnd());
    form->SetHooks(wired);
    EXPECT_GT(Module1::Loop.PassCount, 500);
    EXPECT_TRUE(messages.empty()) << messages.front();
    for (int i = 0; i <= 3; ++i) EXPECT_TRUE(StateFinite(i)) << i;
    form->close();
}

// The autopilot's Create Objects, its reference "Floating" as the dialog's
// list offered it, run by the executor on a first start's empty situation.
TEST_F(ProgramTest, TheAutopilotMakesFirstBodiesAboutTheFloatingPoint) {
    auto form = Start();
    messages.clear();  // the first start finds no resume file
    engine::CreateObjectsForm f;
    f.name = "Rock";
    f.reference = "Floating";
    f.count = "2";
    f.value[engine::ParamSlot(engine::CreateParam::SemiMajorAxis)] = "1";
    f.value[engine::ParamSlot(engine::CreateParam::Eccentricity)] = "0.2";
    f.value[engine::ParamSlot(engine::CreateParam::Mass)] = "0";
    const std::string line =
        Module1::MakeDateText(kT0) + " " + "Create Objects      " + engine::ComposeCreateBlock(f);
    ASSERT_EQ(engine::InsertAutopilotCommand(Module1::Autopilot, line, engine::AutopilotLineTime(line), ""),
              engine::AutopilotAddResult::Added);
    Module1::Clock.SecondsElapsed = kT0;
    Module1::Bodies.ElementsRefIndex[1] = Module1::Bodies.ElementsRefIndex[2] = 5;  // left in the slots
    Module1::FindNextAutopilotCommand();
    ASSERT_TRUE(Module1::Loop.ApcPending);
    form->RunAutoPilotCommand();

    const auto& t = Module1::Bodies;
    ASSERT_EQ(t.objects, 2);
    EXPECT_TRUE(messages.empty()) << messages.front();
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.objname[i], i == 1 ? "Rock" : "Rock 2");
        EXPECT_EQ(t.ElementsRefIndex[i], 0);
        EXPECT_TRUE(StateFinite(i));
        const double d0 = std::hypot(t.objx[i] - t.objx[0], t.objy[i] - t.objy[0], t.objz[i] - t.objz[0]);
        EXPECT_NEAR(d0 / 149597870691.0, 1, 0.21);
    }
    form->close();
}

}  // namespace
