// The older situation formats in the running program: File > Open of a
// positional file restores its windows, and "Open Beta" reads back what
// SaveBeta wrote.
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

#include <fstream>

#include "app/program_fixture.h"
#include "autopilot/FormControlCenter.h"
#include "autopilot/thrust_state.h"
#include "autopilot/thrustboxes.h"
#include "files/betafile.h"
#include "files/positional_sample.h"
#include "files/program.h"
#include "instruments/RefBox.h"
#include "instruments/RefBoxOrbit1.h"
#include "instruments/boxes.h"
#include "instruments/dashboard.h"
#include "instruments/install.h"
#include "instruments/instruments_state.h"
#include "overlays/captions.h"
#include "overlays/frmAddCaption.h"
#include "platform/core/elide.h"
#include "platform/qt/fontdialog.h"
#include "platform/qt/windowregistry.h"

namespace {

// Gives each test a main window brought to the File New state, and answers the file dialog with
// whatever chosen holds at the moment the dialog is asked for. A test therefore sets chosen first
// and then triggers the menu entry; changing chosen between triggers lets one test open several
// files.
class OlderFormatsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        form = Start();
        form->mnuNew_Click();
        messages.clear();
        platform::SetFileDialogResponder([this](const platform::FileDialogRequest&) { return chosen; });
    }
    // The responder's lambda holds this, so it is replaced by an empty one before the fixture goes
    // away. The form is destroyed before the base class tears down what it runs on.
    void TearDown() override {
        platform::SetFileDialogResponder({});
        form.reset();
        ProgramTest::TearDown();
    }
    // Binary mode keeps the text's line ends byte for byte. The stream is a temporary that closes
    // at the end of its statement, so the file is complete before its path is handed to a test.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::unique_ptr<Form1> form;
    std::string chosen;
};

TEST_F(OlderFormatsTest, FileOpenOfAPositionalFileRestoresItsWindows) {
    // The vector counts from 0 and the format's items from 1: items[9] is item 10, the open flag
    // of reference box 2, items[12] and items[13] are its two names, and items[14] is item 15, its
    // body a.
    auto items = sample::SmallFile();
    items[9] = "True";  // reference box 2 open too, on names found twice
    items[12] = sample::Q("Moon");
    items[13] = sample::Q("Nowhere");
    items[14] = "3";
    chosen = Write("old.orvl", sample::Text(items));
    form->MenuItem(MenuEntry::OpenMnu)->trigger();
    ASSERT_TRUE(messages.empty()) << messages.front();

    using instruments::Dash;
    EXPECT_TRUE(instruments::DashShown(Dash::ScreenScale));
    EXPECT_FALSE(instruments::DashShown(Dash::TimeRate));
    EXPECT_TRUE(instruments::DashShown(Dash::FocusObject));
    EXPECT_TRUE(instruments::DashShown(Dash::DateAndTime));
    EXPECT_FALSE(instruments::DashShown(Dash::GraphicsOptions));
    // The tolerance of 15 twips is one pixel at 96 dpi (1440 / 96), room for a position rounded to
    // whole pixels.
    EXPECT_NEAR(instruments::ScreenScaleWindow()->TopTwips(), 100, 15);
    EXPECT_NEAR(instruments::ScreenScaleWindow()->LeftTwips(), 200, 15);
    EXPECT_NEAR(instruments::DateAndTimeWindow()->LeftTwips(), 500, 15);
    EXPECT_EQ(instruments::FocusObjectWindow()->Combo2->currentText(), "Earth");

    instruments::RefBoxOrbit1* orbit = instruments::DefaultOrbitBox();
    ASSERT_TRUE(orbit && orbit->isVisible());
    EXPECT_EQ(Module1::Instruments.rbo1a, 1);
    EXPECT_EQ(orbit->Combo1->currentText(), "Sun");
    EXPECT_NEAR(orbit->LeftTwips(), 500, 15);

    instruments::RefBox* box1 = instruments::ReferenceBox(1);
    ASSERT_TRUE(box1 && box1->isVisible());
    EXPECT_EQ(box1->Caption(), "Earth - Moon");
    EXPECT_EQ(Module1::Instruments.rb1a, 2);
    EXPECT_EQ(Module1::Instruments.rb1b, 3);
    EXPECT_NEAR(box1->LeftTwips(), 1200, 15);
    instruments::RefBox* box2 = instruments::ReferenceBox(2);
    ASSERT_TRUE(box2 && box2->isVisible());
    EXPECT_EQ(box2->Combo1->currentText(), "Moon");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // what follows the dash is left open because no body in this file is called Nowhere.
    EXPECT_EQ(box2->Caption().rfind("Moon - ", 0), 0u) << box2->Caption();

    // The default thrust box, marked open, is shown on the names read.
    autopilot::FormControlCenter* thrust = autopilot::DefaultThrustBox(false);
    ASSERT_TRUE(thrust && thrust->isVisible());
    // The names and angles are held padded with blanks to 15 characters: Moon takes 11 of them and
    // 90 takes 13.
    EXPECT_EQ(Module1::Thrust.CpObjectName, "Moon           ");
    EXPECT_EQ(thrust->cpObject, 3);
    EXPECT_EQ(thrust->cpReference, 2);
    EXPECT_EQ(thrust->Text1->text().toStdString(), "90             ");

    EXPECT_EQ(form->WindowStateCode(), 2) << "state 1 is restored maximised";
    EXPECT_EQ(form->BackgroundColor(), 255);
    EXPECT_TRUE(form->Checked(MenuEntry::mnuRotatingFrame));
    EXPECT_TRUE(form->Checked(MenuEntry::mnuExaggerateObjectSize));
    EXPECT_TRUE(form->Checked(MenuEntry::mnutimebackwards));
    EXPECT_EQ(form->HorizontalTilt(), 1500);
    EXPECT_EQ(form->VerticalTilt(), -9000);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(form->ObjectLabels()[i].Visible) << i;
    EXPECT_EQ(files::Program().Capture().captions[0].Text, "Hello,world");
    EXPECT_TRUE(files::Program().Capture().captions[0].FontBold);
    EXPECT_EQ(Module1::Files.isitname, chosen);
    EXPECT_EQ(Module1::Files.RecentFiles[1], chosen);
    EXPECT_EQ(Module1::Autopilot.apc, 2);
    EXPECT_TRUE(Module1::Loop.ApcPending);
}

// A placeholder among a positional file's caption items gives nothing: the
// caption keeps that property as it shows it now, here as the user restyled
// it in the caption editor after the previous open, not as that file had it.
TEST_F(OlderFormatsTest, PlaceholderCaptionItemsLeaveTheCaptionAsItIs) {
    chosen = Write("first.orvl", sample::Text(sample::SmallFile()));
    form->MenuItem(MenuEntry::OpenMnu)->trigger();
    ASSERT_TRUE(messages.empty()) << messages.front();
    overlays::CaptionLabel* c = overlays::labelCaption(1);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->FontName(), "Arial");

    overlays::labelCaption_DblClick(1);
    auto* editor = platform::Windows().Find<overlays::frmAddCaption>(platform::Win::frmAddCaption);
    ASSERT_TRUE(editor);
    // The font name and the bold flag differ from the first file's Arial and bold, so after the
    // second open a value from that file can be told from one the user chose. The responder is
    // needed during Command1_Click and is removed before OK is pressed.
    platform::SetFontResponder([](const platform::FontChoice& start) {
        platform::FontChoice f = start;
        f.name = "Serif";
        f.bold = false;
        f.italic = true;
        f.strikethru = false;
        f.size = 20;
        f.color = 255;
        return std::optional(f);
    });
    editor->Command1_Click();
    platform::SetFontResponder({});
    editor->btnOK_Click();
    const files::CaptionRecord restyled = overlays::CaptionRecordOf(1);
    const overlays::CaptionFractions fractions = overlays::SlotFractions(1);

    // Caption 1's font, style and layout items are placeholders.
    auto items = sample::SmallFile();
    // Item 30, the text, gets a real value: seeing Next afterwards shows that the second file did
    // reach this caption, so the kept style is not just that of a caption the open passed over.
    items[29] = sample::Q("Next");
    for (const int n : {31, 32, 33}) items[static_cast<std::size_t>(n - 1)] = "rffu";
    chosen = Write("second.orvl", sample::Text(items));
    form->MenuItem(MenuEntry::OpenMnu)->trigger();
    ASSERT_TRUE(messages.empty()) << messages.front();

    EXPECT_EQ(c->Text(), "Next");
    EXPECT_EQ(c->FontName(), "Serif");
    EXPECT_TRUE(c->FontItalic());
    EXPECT_FALSE(c->FontBold());
    EXPECT_FALSE(c->FontStrikethru());
    EXPECT_EQ(c->ForeColor(), 255);
    EXPECT_NEAR(c->FontSize(), restyled.FontSize, 1e-3);
    const overlays::CaptionFractions now = overlays::SlotFractions(1);
    // Exact equality, because the placeholders must leave the stored fractions untouched; working
    // them out again from the label's place could already change the last digits.
    EXPECT_EQ(now.Font, fractions.Font);
    EXPECT_EQ(now.Left, fractions.Left);
    EXPECT_EQ(now.Top, fractions.Top);
    EXPECT_EQ(now.Width, fractions.Width);
    EXPECT_EQ(now.Height, fractions.Height);
    const files::CaptionRecord saved = files::Program().Capture().captions[0];
    EXPECT_EQ(saved.FontName, "Serif");
    EXPECT_EQ(saved.ForeColor, 255);
}

TEST_F(OlderFormatsTest, DamagedPositionalFileLeavesTheProgramAsItWas) {
    auto items = sample::SmallFile();
    // Body records start at item 147 and take 18 items each, so 150 items break off four items
    // into the first record.
    items.resize(150);
    chosen = Write("cut.orvl", sample::Text(items));
    // This name and the open time step window are markers. The file itself has that window closed,
    // so a reader that applied part of it before finding the damage would show up in the checks
    // below.
    Module1::Files.isitname = "/kept.orvl";
    instruments::ShowDashWindow(instruments::Dash::TimeRate);
    form->MenuItem(MenuEntry::OpenMnu)->trigger();
    ASSERT_EQ(messages.size(), 1u) << messages.front();
    EXPECT_EQ(messages[0], platform::ElideMessage(chosen + " is Not a valid Orvalon file"));
    EXPECT_EQ(Module1::Bodies.objname[1], "Sun") << "File New's body";
    EXPECT_EQ(Module1::Bodies.objects, 1);
    EXPECT_TRUE(instruments::DashShown(instruments::Dash::TimeRate));
    EXPECT_EQ(Module1::Files.isitname, "/kept.orvl");
    EXPECT_TRUE(Module1::Files.RecentFiles[1].empty());
}

TEST_F(OlderFormatsTest, OpenBetaReadsWhatSaveBetaWrote) {
    // A situation with its windows open, saved in the key/value format.
    chosen = Write("old.orvl", sample::Text(sample::SmallFile()));
    form->MenuItem(MenuEntry::OpenMnu)->trigger();
    ASSERT_TRUE(messages.empty());
    const std::string kv = (dir_ / "beta.orvl").string();
    ASSERT_TRUE(Module1::SaveBeta(kv));
    EXPECT_FALSE(instruments::DashShown(instruments::Dash::TimeRate)) << "a save opens no window";

    // File New goes back to one body, so the three bodies and the command count checked below have
    // to come from the key/value file.
    form->mnuNew_Click();
    EXPECT_EQ(Module1::Bodies.objects, 1);
    chosen = kv;
    // The entry is hidden from the menu, but trigger() still runs a hidden action as long as it is
    // enabled.
    QAction* entry = form->MenuItem(MenuEntry::mnuOpenBeta);
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->isVisible());
    entry->trigger();
    ASSERT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(Module1::Bodies.objects, 3);
    EXPECT_EQ(Module1::Bodies.objname[3], "Moon");
    EXPECT_EQ(Module1::Autopilot.apc, 2);
    EXPECT_EQ(Module1::Files.isitname, kv);
    EXPECT_EQ(Module1::Files.RecentFiles[1], kv);
    instruments::RefBox* box1 = instruments::ReferenceBox(1);
    ASSERT_TRUE(box1 && box1->isVisible());
    EXPECT_EQ(box1->Caption(), "Earth - Moon");
    autopilot::FormControlCenter* thrust = autopilot::DefaultThrustBox(false);
    ASSERT_TRUE(thrust && thrust->isVisible());
    EXPECT_EQ(thrust->Combo1->currentText(), "Moon");
    EXPECT_EQ(files::Program().Capture().captions[0].Text, "Hello,world");
}

}  // namespace
