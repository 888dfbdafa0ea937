// The autopilot editor window: pausing, the list operations and their
// button states, reading a listed command back, the pre-fills, the file and
// colour choices, and the caption dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <string>
#include <vector>

#include "autopilot/autopilot_editor_state.h"
#include "autopilot/captionseam.h"
#include "autopilot/frmAddCaptionAutopilot.h"
#include "autopilot/frmAutoPilot.h"
#include "autopilot/install.h"
#include "bodies/frmCreateMultipleObjects.h"
#include "bodies/install.h"
#include "engine/autopilot.h"
#include "files/filestate.h"
#include "mainwindow/form_fixture.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/fontdialog.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"

using autopilot::frmAddCaptionAutopilot;
using autopilot::frmAutoPilot;
using Module1::Autopilot;

namespace {

// Drives the autopilot editor through its own click handlers and checks the results in the global
// command list, the run loop's flags and the window's controls. SetUp registers the window rows
// and gives captions a main window size, both needed before Open. A typical test chooses a
// command, writes the fields and clicks Add, then selects the row to read the command back. List
// rows count from 0 but stored commands from 1, so row 1 is command 2. TearDown unloads the window
// before it clears the seams the window may use.
class AutopilotEditorTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        autopilot::AddWindowRows();
        bodies::AddWindowRows();
        // The commands the tests put in the list at fixed times run from 5000 to 7000, all later
        // than this clock.
        Module1::Clock.SecondsElapsed = 1000;
        autopilot::Captions() = {};
        autopilot::Captions().mainWindow = [] { return engine::MainWindowTwips{9000, 6000}; };
    }
    void TearDown() override {
        platform::Windows().Unload(platform::Win::frmAutoPilot);
        autopilot::Captions() = {};
        // The responders and the caption reader in the tests below capture test locals by
        // reference, so they must not outlive the test that set them.
        platform::SetFileDialogResponder({});
        platform::SetColorResponder({});
        platform::SetFontResponder({});
        FormTest::TearDown();
    }

    frmAutoPilot* Open() { return testsupport::Opened<frmAutoPilot>(platform::Win::frmAutoPilot); }

    static void Choose(frmAutoPilot* w, const char* command) {
        // Setting the index from code does not emit the combo's activated signal, so the handler
        // is called directly. Unlike a plain choice, "Create Objects" opens a dialog inside this
        // call, so a caller must queue its cancel beforehand.
        w->ComboCommand->setCurrentIndex(w->ComboCommand->findText(command));
        w->ComboCommand_Click();
    }
    // Adds a Pause command at time t with a comment.
    static void AddPause(frmAutoPilot* w, double t, const std::string& comment) {
        w->btnNew_Click();
        Choose(w, "Pause");
        // Reading the fields after the choice keeps "Pause" and all other contents; only the date
        // and the comment are replaced before everything is written back.
        engine::ApEditorFields f = w->ReadFields();
        engine::SetEditorDate(f, t);
        f.comment = comment;
        w->WriteFields(f);
        w->btnAdd_Click();
    }
    static void Select(frmAutoPilot* w, int row) {
        w->ListOfCommands->setCurrentRow(row);
        w->ListOfCommands_Click();
    }
    // The defaulted comparison lets one expectation check all five buttons together. States fills
    // the members by position, so both must keep the same order.
    struct Buttons {
        bool add, replace, del, neu, edit;
        bool operator==(const Buttons&) const = default;
    };
    static Buttons States(frmAutoPilot* w) {
        return {w->btnAdd->isEnabled(), w->btnReplace->isEnabled(), w->btnDelete->isEnabled(), w->btnNew->isEnabled(),
                w->btnEdit->isEnabled()};
    }
};

TEST_F(AutopilotEditorTest, OpeningPausesAndClosingRunsOnOnlyWhenItWasRunning) {
    for (const bool wasPaused : {false, true}) {
        SCOPED_TRACE(wasPaused);
        Module1::Loop.Paused = wasPaused;
        // The timer runs in both rounds, so finding it stopped shows that opening the window did
        // it. With wasPaused false, closing must start it again; with true, it must stay off.
        form->StartTimer();
        frmAutoPilot* w = Open();
        EXPECT_TRUE(Module1::AutopilotEditor.AutoPilotWindowOpen);
        EXPECT_TRUE(Module1::Loop.Paused);
        // UserPaused keeps the state from before the window opened, which Paused itself can no
        // longer tell once opening has set it.
        EXPECT_EQ(Module1::Loop.UserPaused, wasPaused);
        EXPECT_FALSE(form->TimerEnabled());
        w->btnClose_Click();
        EXPECT_FALSE((platform::Windows().Find(platform::Win::frmAutoPilot) != nullptr));
        EXPECT_FALSE(Module1::AutopilotEditor.AutoPilotWindowOpen);
        EXPECT_EQ(Module1::Loop.Paused, wasPaused);
        EXPECT_EQ(form->TimerEnabled(), !wasPaused);
        // The round that was not paused ends with the timer running; it is stopped here so that it
        // does not carry over.
        form->StopTimer();
    }
}

TEST_F(AutopilotEditorTest, ButtonStatesAndTheEditedEntryAmongIdenticalLines) {
    frmAutoPilot* w = Open();
    EXPECT_EQ(States(w), (Buttons{false, false, false, true, false}));
    AddPause(w, 5000, "first");
    AddPause(w, 5000, "second");
    AddPause(w, 7000, "third");
    ASSERT_EQ(Autopilot.apc, 3);
    // Comments are stored apart from the lines, so two pauses at 5000 have equal text. Only their
    // position tells them apart, and a search by text would find the first.
    EXPECT_EQ(Autopilot.ApcLine[1], Autopilot.ApcLine[2]);

    // The second of two identical lines is the one read back and deleted.
    Select(w, 1);
    EXPECT_EQ(w->EditedIndex(), 2);
    EXPECT_EQ(w->Text1->toPlainText().toStdString(), "second");
    EXPECT_EQ(States(w), (Buttons{false, true, true, true, false}));
    w->btnDelete_Click();
    ASSERT_EQ(Autopilot.apc, 2);
    EXPECT_EQ(Autopilot.ApcComment[1], "first");
    // Deleting command 2 of 3 moves "third" from place 3 to place 2, so the edited index stays 2
    // but now means another command.
    EXPECT_EQ(Autopilot.ApcComment[2], "third");
    // The entry now at the selection is read back; the date shows the default.
    EXPECT_EQ(w->EditedIndex(), 2);
    EXPECT_EQ(States(w), (Buttons{false, true, true, true, false}));

    // New and Add leave nothing for Delete and Replace to act on.
    w->btnNew_Click();
    EXPECT_EQ(States(w), (Buttons{true, false, false, false, false}));
    // AddPause calls the New handler directly, which works even though the button has just been
    // found disabled.
    AddPause(w, 6000, "fourth");
    EXPECT_FALSE(w->btnDelete->isEnabled());
    EXPECT_FALSE(w->btnReplace->isEnabled());
    EXPECT_FALSE(w->btnNew->isEnabled());
}

// After a Delete the entry that took the deleted one's row is read back; when
// the last entry went, the one before it.
TEST_F(AutopilotEditorTest, DeleteReadsBackTheEntryThatTakesTheRow) {
    // Each case starts from a, b, c. Deleting row 1 leaves a, c, and row 1 is now "c"; deleting
    // row 2 leaves only rows 0 and 1, so the selection falls back to row 1, "b".
    const struct {
        int deleted;      // row
        int selected;     // row after the delete
        const char* shown;  // its comment
    } cases[] = {
        {0, 0, "b"},
        {1, 1, "c"},
        {2, 1, "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        // The command list is global and outlives the window, so it is emptied for each case;
        // otherwise the count of 3 and the rows would be off.
        Module1::ResetAutopilotList();
        frmAutoPilot* w = Open();
        AddPause(w, 5000, "a");
        AddPause(w, 6000, "b");
        AddPause(w, 7000, "c");
        ASSERT_EQ(Autopilot.apc, 3);
        Select(w, c.deleted);
        w->btnDelete_Click();
        ASSERT_EQ(Autopilot.apc, 2);
        EXPECT_EQ(w->ListOfCommands->currentRow(), c.selected);
        EXPECT_EQ(w->EditedIndex(), c.selected + 1);
        EXPECT_EQ(w->Text1->toPlainText().toStdString(), c.shown);
        EXPECT_EQ(States(w), (Buttons{false, true, true, true, false}));
        w->btnClose_Click();
    }
    // The only entry deleted: nothing is left to read back.
    Module1::ResetAutopilotList();
    frmAutoPilot* w = Open();
    AddPause(w, 5000, "only");
    Select(w, 0);
    w->btnDelete_Click();
    EXPECT_EQ(Autopilot.apc, 0);
    // Commands count from 1, so 0 means that none is being edited.
    EXPECT_EQ(w->EditedIndex(), 0);
    EXPECT_EQ(w->Text1->toPlainText().toStdString(), "");
    EXPECT_FALSE(w->btnDelete->isEnabled());
}

// A Replace whose new line has no time is refused before the old command
// goes, so the list keeps it.
TEST_F(AutopilotEditorTest, AReplaceWithoutATimeKeepsTheOldCommand) {
    frmAutoPilot* w = Open();
    AddPause(w, 5000, "kept");
    AddPause(w, 6000, "other");
    const std::string line = Autopilot.ApcLine[1];
    Select(w, 0);
    engine::ApEditorFields f = w->ReadFields();
    // A date of 0 counts as no time, which is what makes the Replace fail.
    engine::SetEditorDate(f, 0);
    f.comment = "changed";
    w->WriteFields(f);
    // Cleared so that the count of one covers only what Replace reports.
    messages.clear();
    w->btnReplace_Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], engine::AutopilotAddMessage(engine::AutopilotAddResult::NoTime));
    ASSERT_EQ(Autopilot.apc, 2);
    EXPECT_EQ(Autopilot.ApcLine[1], line);
    EXPECT_EQ(Autopilot.ApcComment[1], "kept");
    EXPECT_EQ(w->EditedIndex(), 1) << "the entry stays chosen for another try";
}

TEST_F(AutopilotEditorTest, ReplaceWithoutEditsKeepsTheCommandAndEditsChangeIt) {
    // A Caption line whose fractions do not survive a round trip through
    // whole twips, written under a comma locale.
    std::string caption = Module1::MakeDateText(5000) + " Caption";
    // Columns count from 1: put(45, "2") pads the line to 44 characters and appends at column 45.
    // Calls must go in rising column order, because resize would cut off text already standing
    // beyond the column.
    auto put = [&](int column, const std::string& text) {
        caption.resize(static_cast<std::size_t>(column - 1), ' ');
        caption += text;
    };
    put(45, "2");
    put(51, "Sans");
    put(91, "0,0013333");
    put(121, "255");
    // Of the fixture's 9000 twips this fraction is 111.1113, and of its 6000 it is 74.0742.
    // Neither is whole, so a line rebuilt from whole twips would not give the same digits.
    put(151, "0,0123457");
    put(181, "0,1");
    put(211, "0,3333333");
    put(241, "0,05");
    // Five y/n flags come first and the caption text follows them directly. The single y, in
    // second place, is the italic flag checked below.
    put(271, "nynnnHello, world");
    // Inserted straight into the list, so the line keeps its commas and digits instead of being
    // formatted by the editor.
    engine::InsertAutopilotCommand(Autopilot, caption, 5000, "c");
    engine::InsertAutopilotCommand(Autopilot, Module1::MakeDateText(6000) + " Thrust Cut Off      Ship", 6000, "t");
    frmAutoPilot* w = Open();
    Select(w, 0);
    ASSERT_NE(platform::Windows().Find<frmAddCaptionAutopilot>(platform::Win::frmAddCaptionAutopilot), nullptr);
    EXPECT_EQ(Module1::AutopilotEditor.Caption.CaptionSlot, 2);
    EXPECT_EQ(Module1::AutopilotEditor.Caption.CaptionText, "Hello, world");
    EXPECT_TRUE(Module1::AutopilotEditor.Caption.CaptionItalic);
    w->btnReplace_Click();
    ASSERT_EQ(Autopilot.apc, 2);
    // The whole line must match, decimal commas included: an unedited Replace keeps the stored
    // text rather than building it anew.
    EXPECT_EQ(Autopilot.ApcLine[1], caption);

    Select(w, 1);
    // One choice in the list stands for two commands, "Thrust Cut Off" and its opposite; the
    // option buttons decide which one is written.
    EXPECT_EQ(w->ComboCommand->currentText(), "Thrust");
    EXPECT_TRUE(w->OptionCutOffThrust->isChecked());
    w->OptionInitiateThrust->setChecked(true);
    w->TextThrustRate->setText("2.5");
    w->btnReplace_Click();
    EXPECT_EQ(engine::CommandOfLine(Autopilot.ApcLine[2]), engine::ApCommand::ThrustInitiate);
    // Offset 66 is column 67, where the rate starts in a thrust line.
    EXPECT_EQ(Autopilot.ApcLine[2].substr(66, 3), "2.5");
}

TEST_F(AutopilotEditorTest, RefusedAddsChangeNothing) {
    frmAutoPilot* w = Open();
    Choose(w, "Thrust");
    // A name of 23 characters is refused, and the message must begin with the label of the field
    // at fault.
    w->ComboThrustObject->setEditText(QString(23, 'S'));
    w->btnAdd_Click();
    EXPECT_EQ(Autopilot.apc, 0);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().rfind("Object:", 0), 0u);

    // A number field holding no number is named.
    Choose(w, "Time Scale");
    w->TextTimeScale->setText("soon");
    w->btnAdd_Click();
    EXPECT_EQ(Autopilot.apc, 0);
    EXPECT_EQ(messages.back(), "Time Scale: please type a number.");
    // The refused Add left the command chosen, so correcting the field and clicking Add again is
    // enough.
    w->TextTimeScale->setText("2,5");  // a decimal comma still reads as a number
    w->btnAdd_Click();
    ASSERT_EQ(Autopilot.apc, 1);
    // This removes the command from the engine's list only; FillList then brings the window's list
    // into line with it.
    engine::RemoveAutopilotCommand(Autopilot, 1);
    w->FillList();

    // Create Objects with its dialog cancelled leaves a new command without
    // a block.
    QTimer::singleShot(0, [] {
        if (auto* d = platform::Windows().Find<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects))
            d->btnCancel_Click();
    });
    Choose(w, "Create Objects");
    w->btnAdd_Click();
    EXPECT_EQ(Autopilot.apc, 0);
    EXPECT_EQ(messages.back().rfind("Create Objects:", 0), 0u);
}

TEST_F(AutopilotEditorTest, EditingCreateObjectsWithTheDialogCancelledKeepsTheBlock) {
    AddBody("Sun", 0, 0, 0);
    // The block holds two names, each padded to 20 characters, followed by the 3.
    const std::string block = "Rock                Sun                 3";
    const std::string line = Module1::MakeDateText(5000) + " Create Objects      " + block;
    engine::InsertAutopilotCommand(Autopilot, line, 5000, "");
    frmAutoPilot* w = Open();
    // Selecting a listed Create Objects line opens the dialog too, so the cancel must again be
    // waiting.
    QTimer::singleShot(0, [] {
        if (auto* d = platform::Windows().Find<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects))
            d->btnCancel_Click();
    });
    Select(w, 0);
    w->Text1->setPlainText("changed comment");
    w->btnReplace_Click();
    ASSERT_EQ(Autopilot.apc, 1);
    // Here cancelling falls back on the block of the selected line, whereas a new command has none
    // to fall back on and is refused. The comment is still updated.
    EXPECT_EQ(Autopilot.ApcLine[1], line);
    EXPECT_EQ(Autopilot.ApcComment[1], "changed comment");
}

TEST_F(AutopilotEditorTest, OkArmsAndCloseWhileArmedTakesTheChangedList) {
    engine::InsertAutopilotCommand(Autopilot, Module1::MakeDateText(5000) + " Pause", 5000, "");
    engine::InsertAutopilotCommand(Autopilot, Module1::MakeDateText(6000) + " Clear Screen        ", 6000, "");
    frmAutoPilot* w = Open();
    w->btnOK_Click();
    EXPECT_TRUE(Module1::Loop.ApcPending);
    // The earliest command in the list becomes the next one due.
    EXPECT_EQ(Module1::Loop.ApcNextTime, 5000);

    // Deleting the next command and closing: the cursor does not keep it.
    w = Open();
    Select(w, 0);
    w->btnDelete_Click();
    w->btnClose_Click();
    // The due time and the due line are stored separately, so both are checked: after the command
    // at 5000 is gone, they must both belong to the one at 6000.
    EXPECT_EQ(Module1::Loop.ApcNextTime, 6000);
    EXPECT_EQ(engine::CommandOfLine(Autopilot.ApcNextLine), engine::ApCommand::ClearScreen);

    // Close without an armed autopilot arms nothing.
    Module1::Loop.ApcPending = false;
    Module1::Loop.ApcNextTime = 0;
    Open()->btnClose_Click();
    EXPECT_FALSE(Module1::Loop.ApcPending);
}

TEST_F(AutopilotEditorTest, PrefillsOfTheChosenCommand) {
    const int earth = AddBody("Earth", 1e9, 2e9, 0);
    AddBody("Probe 1", 0, 0, 0);
    auto& t = Module1::Bodies;
    // With entry 0 at the origin, the offsets are Earth's own coordinates. 2e9 metres is about
    // 0.01337 AU, and Y is written with its sign turned, giving the negative text expected below.
    t.objx[0] = 0;
    t.objy[0] = 0;
    Module1::View.LastFocusObj = earth;
    frmAutoPilot* w = Open();
    Choose(w, "Focus");
    EXPECT_EQ(w->ComboFocusObject->currentText(), "Earth");
    EXPECT_EQ(w->ComboFocusObject->count(), 2);
    EXPECT_TRUE(w->OptionOffsetAU->isChecked());
    EXPECT_EQ(w->TextOffsetY->text().toStdString(), "-0.013369174245341") << "as many digits as the field holds";
    Choose(w, "Focus");
    // Still two entries after a second choice: the list is refilled, not added to.
    EXPECT_EQ(w->ComboFocusObject->count(), 2);

    Module1::Clock.timescale = 7200;
    Choose(w, "Time Scale");
    // 7200 seconds are shown as the 2 hours they make, with the unit option switched to match.
    EXPECT_EQ(w->TextTimeScale->text(), "2");
    EXPECT_TRUE(w->OptionHours->isChecked());

    Choose(w, "Release Probe");
    // "Probe 1" is already a body, so the next number is offered.
    EXPECT_EQ(w->txtProbeName->text(), "Probe 2");
    EXPECT_EQ(w->Shape1->Color(), 123456);
    EXPECT_TRUE(w->FrameReleaseProbe->isVisibleTo(w));
    EXPECT_FALSE(w->FrameFocus->isVisibleTo(w));
}

// A view whose offsets need 17 digits: the Focus pre-fill writes at most
// 15, and Add takes the command as pre-filled, without a word.
TEST_F(AutopilotEditorTest, PrefilledFocusCommandIsAdded) {
    const int earth = AddBody("Earth", 1e9, 2e9, 0);
    auto& t = Module1::Bodies;
    // The offset of 1234.5679016113282 metres is 1.2345679016113282 km. Rounded to 15 significant
    // digits it becomes 1.23456790161133, the text expected in both fields apart from Y's sign.
    t.objx[0] = t.objx[earth] - 1234.5679016113282;
    t.objy[0] = t.objy[earth] - 1234.5679016113282;
    Module1::View.LastFocusObj = earth;
    frmAutoPilot* w = Open();
    w->btnNew_Click();
    Choose(w, "Focus");
    EXPECT_EQ(w->TextOffsetX->text(), "1.23456790161133");
    EXPECT_EQ(w->TextOffsetY->text(), "-1.23456790161133");
    // An offset of little more than a kilometre is given in km, while the millions of kilometres
    // in the test above were given in AU.
    EXPECT_TRUE(w->OptionOffsetKm->isChecked());
    const int before = Autopilot.apc;
    w->btnAdd_Click();
    EXPECT_TRUE(messages.empty()) << messages.front();
    ASSERT_EQ(Autopilot.apc, before + 1);
    const std::string line = engine::AutopilotLineAt(Autopilot, Autopilot.apc);
    EXPECT_EQ(engine::CommandOfLine(line), engine::ApCommand::Focus);
    // Read back from the stored line, so this also shows that the column holds the sign and all 15
    // digits uncut.
    EXPECT_EQ(engine::TrimBoth(engine::ReadCommandField(line, engine::ApCommand::Focus, engine::ApKey::Y)),
              "-1.23456790161133");
}

TEST_F(AutopilotEditorTest, BrowseColourAndCancel) {
    Module1::Files.isitname = "/sims/a/earth.orvl";
    Module1::Files.SituationDir = "/sims/a/";
    std::string answer = "/sims/b/next.orvl";
    // The responder captures answer by reference, so assigning to the variable later changes what
    // the next dialog returns.
    platform::SetFileDialogResponder([&](const platform::FileDialogRequest&) { return answer; });
    frmAutoPilot* w = Open();
    w->btnBrowse_Click();
    // The two file fields differ: this one takes the path relative to the situation's folder
    // /sims/a/, while Text2 below takes it in full.
    EXPECT_EQ(w->Text7->text(), "../b/next.orvl");
    w->Command4_Click();
    EXPECT_EQ(w->Text2->text(), "/sims/b/next.orvl");
    answer.clear();  // Cancel
    w->btnBrowse_Click();
    w->Command4_Click();
    EXPECT_EQ(w->Text7->text(), "../b/next.orvl");
    EXPECT_EQ(w->Text2->text(), "/sims/b/next.orvl");

    // An empty optional stands for Cancel, so that every number, 0 included, remains usable as a
    // colour.
    std::optional<int32_t> colour = 255;
    platform::SetColorResponder([&](const platform::ColorRequest&) { return colour; });
    w->Command3_Click();
    EXPECT_EQ(w->Shape1->Color(), 255);
    colour.reset();
    w->Command3_Click();
    EXPECT_EQ(w->Shape1->Color(), 255);
}

TEST_F(AutopilotEditorTest, CaptionDialogWritesTheRecordOnOkOnly) {
    engine::CaptionCommandRecord look;
    look.CaptionText = "Title";
    look.CaptionFontSize = 12;
    look.CaptionBold = true;
    look.CaptionForeColor = 255;
    look.CaptionLeft = 40;
    look.CaptionTop = 30;
    look.CaptionWidth = 1500;
    look.CaptionHeight = 300;
    // The dialog takes its first contents from this reader, so it must be in place before Caption
    // is chosen. It gives the same look for every slot.
    autopilot::Captions().read = [&](int) { return look; };
    frmAutoPilot* w = Open();
    Choose(w, "Caption");
    frmAddCaptionAutopilot* d = platform::Windows().Find<frmAddCaptionAutopilot>(platform::Win::frmAddCaptionAutopilot);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Text1->toPlainText(), "Title");
    EXPECT_TRUE(d->Text1->font().bold());
    EXPECT_EQ(d->Text2->text(), "40");
    // A tiny caption gives the smallest dialog; the preview keeps its size.
    EXPECT_GE(d->width(), 3660 / 15);

    // Cancel in the font choice and in the dialog change nothing.
    platform::SetFontResponder([](const platform::FontChoice&) { return std::optional<platform::FontChoice>(); });
    d->Command1_Click();
    EXPECT_TRUE(d->Text1->font().bold());
    // A copy, taken before the edit, so that the comparison after Cancel can show any change to
    // the global record.
    const engine::CaptionCommandRecord before = Module1::AutopilotEditor.Caption;
    d->Text2->setText("12.5");
    d->btnCancel_Click();
    EXPECT_EQ(Module1::AutopilotEditor.Caption, before);

    Choose(w, "Caption");
    // Cancel closed the first dialog, so the pointer is looked up again after the new choice.
    d = platform::Windows().Find<frmAddCaptionAutopilot>(platform::Win::frmAddCaptionAutopilot);
    d->Option1_Click(3);
    d->Text2->setText("12.5");
    d->Text3->setText("13.5");
    // Starts from the font passed in and changes only the slant and the colour, so the other
    // properties go back as they came.
    platform::SetFontResponder([](const platform::FontChoice& c) {
        platform::FontChoice r = c;
        r.italic = true;
        r.color = 65280;
        return std::optional<platform::FontChoice>(r);
    });
    d->Command1_Click();
    d->btnOK_Click();
    const auto& r = Module1::AutopilotEditor.Caption;
    EXPECT_EQ(r.CaptionSlot, 3);
    // Halves round to the even number: 12.5 gives 12, and 13.5 below gives 14.
    EXPECT_EQ(r.CaptionLeft, 12);
    EXPECT_EQ(r.CaptionTop, 14);
    EXPECT_TRUE(r.CaptionItalic);
    EXPECT_EQ(r.CaptionForeColor, 65280);
    EXPECT_EQ(r.CaptionText, "Title");
    EXPECT_GT(r.CaptionWidth, 0);

    // A text with no number is refused and writes nothing.
    Choose(w, "Caption");
    d = platform::Windows().Find<frmAddCaptionAutopilot>(platform::Win::frmAddCaptionAutopilot);
    d->Text2->setText("left");
    d->btnOK_Click();
    // 12 is the value from the OK above. The dialog also stays open, so the entry can be
    // corrected.
    EXPECT_EQ(Module1::AutopilotEditor.Caption.CaptionLeft, 12);
    EXPECT_NE(platform::Windows().Find<frmAddCaptionAutopilot>(platform::Win::frmAddCaptionAutopilot), nullptr);
}

TEST_F(AutopilotEditorTest, TheRefreshRefillsItsThirteenLists) {
    AddBody("Earth", 0, 0, 0);
    frmAutoPilot* w = Open();
    EXPECT_EQ(w->ComboThrustObject->count(), 1);
    EXPECT_EQ(w->ComboContinuousOrientationReference->count(), 1);
    // Opening fills some lists at once, but this one stays empty until Focus is chosen or a
    // refresh comes.
    EXPECT_EQ(w->ComboFocusObject->count(), 0);
    AddBody("Moon", 0, 0, 0);
    Module1::RefreshObjectLists();
    EXPECT_EQ(w->ComboThrustObject->count(), 2);
    EXPECT_EQ(w->ComboFocusObject->count(), 2);
    EXPECT_EQ(w->ComboRotatingObject->count(), 2);
    // This list is filled on opening but is not one of those refreshed, so it still holds only
    // Earth.
    EXPECT_EQ(w->ComboContinuousOrientationReference->count(), 1);
    w->btnClose_Click();
    Module1::RefreshObjectLists();  // nothing left registered
}

}  // namespace
