// The editor's list operations: Add, Replace, Delete, New, OK and Close, the
// selection of a listed command and the list display.
#include <QListWidget>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>

#include "autopilot/autopilot_editor_state.h"
#include "autopilot/captionseam.h"
#include "autopilot/frmAutoPilot.h"
#include "engine/module1.h"
#include "platform/qt/numberfield.h"
#include "platform/qt/prompts.h"
#include "platform/qt/showntext.h"

#include <cmath>
#include <utility>
#include <vector>

namespace autopilot {

// Rebuilds the display from the stored commands, which count from 1, so row r shows entry r + 1.
// Refilling drops the selection and row -1 leaves none, so a caller that needs the selected row
// must read it beforehand.
void frmAutoPilot::FillList() {
    ListOfCommands->clear();
    const auto& a = Module1::Autopilot;
    // A command's fixed columns run to some three hundred characters; only
    // a caption's text beyond them may be elided.
    constexpr std::size_t kShownCommandChars = 2 * platform::kShownChars;
    for (int i = 1; i <= a.apc; ++i)
        ListOfCommands->addItem(platform::ShownText(engine::AutopilotLineAt(a, i), kShownCommandChars));
    ListOfCommands->setCurrentRow(-1);
}

// Gathers the texts to test from one snapshot of the fields and stops at the first one
// ReadNumberField turns down, so the later ones go untested. The date is tested whatever the
// command; NumberChecks adds the rest.
bool frmAutoPilot::NumberFieldsHoldNumbers() const {
    const engine::ApEditorFields f = ReadFields();
    struct Checked {
        // The date entries point into the snapshot f, which therefore has to outlive the table. A
        // null pointer is tested as an empty text.
        const std::string* text;
        std::string name;
        QWidget* field;
    };
    // The date's fields first, then the command's.
    std::vector<Checked> checked = {{&f.month, "Month", ComboMonth},    {&f.day, "Day", ComboDay},
                                    {&f.year, "Year", TextYear},        {&f.hour, "Hour", ComboHour},
                                    {&f.minute, "Minute", ComboMinute}, {&f.seconds, "Seconds", TextSeconds}};
    for (const engine::ApField* field : engine::NumberChecks(f))
        checked.push_back({engine::EditorText(f, field->value), std::string(field->label), FieldWidget(field->value)});
    for (const Checked& c : checked) {
        const QString text = c.text ? QString::fromStdString(*c.text) : QString();
        if (!platform::ReadNumberField(text, c.name, c.field)) return false;
    }
    return true;
}

// Gives the line to store, or nothing once a check has failed. Add and Replace call it before they
// touch the list, so a failure here leaves the stored commands as they were.
std::optional<std::string> frmAutoPilot::LineOfFields() {
    if (!NumberFieldsHoldNumbers()) return std::nullopt;
    const engine::ApEditorFields f = ReadFields();
    auto& editor = Module1::AutopilotEditor;
    // An entry whose fields and caption still equal what was read back returns its stored text
    // word for word, not a recomposed line that might differ. An index of 0 or an empty
    // readBackLine_ switches this off, which is why the handlers reset both.
    if (EditedIndex_ > 0 && !readBackLine_.empty() && f == readBack_ && editor.Caption == readBackCaption_)
        return readBackLine_;
    const engine::ComposedLine composed = engine::ComposeEditorLine(f, editor.Caption, MainWindowSize());
    if (!composed.refusal.empty()) {
        platform::MsgBox(composed.refusal, "Auto Pilot", platform::MsgButtons::Ok, this);
        return std::nullopt;
    }
    // The time is taken from the composed text, not from the fields, so the value tested is the
    // one the callers pass on with the line. Zero counts as no time, and infinity and NaN get the
    // same message.
    const double t = engine::AutopilotLineTime(composed.line);
    if (t == 0.0 || !std::isfinite(t)) {
        platform::MsgBox(engine::AutopilotAddMessage(engine::AutopilotAddResult::NoTime), "Auto Pilot",
                         platform::MsgButtons::Ok, this);
        return std::nullopt;
    }
    return composed.line;
}

void frmAutoPilot::btnAdd_Click() {
    const auto line = LineOfFields();
    if (!line) return;
    const engine::ApEditorFields f = ReadFields();
    auto& editor = Module1::AutopilotEditor;
    const auto r =
        engine::InsertAutopilotCommand(Module1::Autopilot, *line, engine::AutopilotLineTime(*line), f.comment);
    // Returning before the resets below keeps the input in the fields for another try.
    if (r != engine::AutopilotAddResult::Added) {
        platform::MsgBox(engine::AutopilotAddMessage(r), "Auto Pilot", platform::MsgButtons::Ok, this);
        return;
    }
    const engine::ApCommandSpec* row = engine::EditorCommand(f);
    const engine::ApAfterAdd after = row ? row->afterAdd : engine::ApAfterAdd::None;
    if (after == engine::ApAfterAdd::CountProbe) ++editor.ProbeCounter;
    // With thrustInitiate set, the cut-off option is checked next and the rate box is disabled;
    // after a cut-off, the initiate option is checked and the box is enabled.
    if (after == engine::ApAfterAdd::OppositeThrust) {
        // The next thrust command is most often the other one.
        (f.thrustInitiate ? OptionCutOffThrust : OptionInitiateThrust)->setChecked(true);
        TextThrustRate->setEnabled(!f.thrustInitiate);
    }
    FillList();
    HideAllFrames();
    ClearCommandChoice();
    Text1->clear();
    btnNew->setEnabled(false);
    // The entry read back may have moved: Delete and Replace wait for a new
    // selection.
    btnDelete->setEnabled(false);
    btnReplace->setEnabled(false);
    EditedIndex_ = 0;
    readBackLine_.clear();
    SetDefaultTime();
}

void frmAutoPilot::btnReplace_Click() {
    // The index counts from 1, and 0 means that no entry has been read back. With three commands,
    // 1 to 3 pass.
    if (EditedIndex_ < 1 || EditedIndex_ > Module1::Autopilot.apc) return;
    // Formed before the old command goes, so a refused change loses nothing.
    const auto line = LineOfFields();
    if (!line) return;
    const engine::ApEditorFields f = ReadFields();
    // A probe changed on its way back is another probe.
    const engine::ApCommandSpec* row = engine::EditorCommand(f);
    if (row && row->afterAdd == engine::ApAfterAdd::CountProbe && *line != readBackLine_)
        ++Module1::AutopilotEditor.ProbeCounter;
    // The old entry goes while its index still holds, since inserting first could shift it.
    // DeleteCommand redraws the list without the new line, hence the second FillList below.
    DeleteCommand(EditedIndex_);
    engine::InsertAutopilotCommand(Module1::Autopilot, *line, engine::AutopilotLineTime(*line), f.comment);
    FillList();
    btnReplace->setEnabled(false);
    btnDelete->setEnabled(false);
    btnNew->setEnabled(false);
    btnAdd->setEnabled(false);
    HideAllFrames();
    ClearCommandChoice();
    Text1->clear();
    EditedIndex_ = 0;
    readBackLine_.clear();
    SetDefaultTime();
}

void frmAutoPilot::btnDelete_Click() {
    btnDelete->setEnabled(false);
    btnReplace->setEnabled(false);
    HideAllFrames();
    ClearCommandChoice();
    Text1->clear();
    // Read before DeleteCommand, whose refill clears the selection.
    const int s = ListOfCommands->currentRow();
    DeleteCommand(EditedIndex_);
    EditedIndex_ = 0;
    readBackLine_.clear();
    if (ListOfCommands->count() > 0) {
        const int last = ListOfCommands->count() - 1;
        // Keeps the row number, so the following entry becomes selected, and steps back only past
        // the end. Of three entries, deleting row 2 leaves last = 1 and selects row 1; deleting
        // row 0 selects row 0 again.
        ListOfCommands->setCurrentRow(s > last ? s - 1 : (s < 0 ? 0 : s));
        // Reads the new row back and enables Delete and Replace again, both switched off above.
        ListOfCommands_Click();
    }
    SetDefaultTime();
}

void frmAutoPilot::DeleteCommand(int index) {
    engine::RemoveAutopilotCommand(Module1::Autopilot, index);
    FillList();
}

void frmAutoPilot::btnNew_Click() {
    btnAdd->setEnabled(true);
    btnReplace->setEnabled(false);
    btnNew->setEnabled(false);
    btnDelete->setEnabled(false);
    // Without an edited entry, LineOfFields composes afresh even if the fields happen to match the
    // last read-back.
    EditedIndex_ = 0;
    readBackLine_.clear();
    ClearCommandChoice();
    Text1->clear();
    createBlock_.clear();
    HideAllFrames();
}

// Selecting an entry turns the editor from adding to changing: Add goes off, Replace and Delete
// come on, and btnEdit_Click fills the fields and records the index those two work with.
void frmAutoPilot::ListOfCommands_Click() {
    if (ListOfCommands->currentRow() < 0) return;
    btnNew->setEnabled(true);
    btnAdd->setEnabled(false);
    btnReplace->setEnabled(true);
    btnDelete->setEnabled(true);
    btnEdit_Click();
}

// The next command is looked up again because the list may have changed while the editor was open.
void frmAutoPilot::btnOK_Click() {
    Module1::FindNextAutopilotCommand();
    RestoreLoop();
    Form_Unload();
    close();
}

void frmAutoPilot::btnClose_Click() { close(); }

}  // namespace autopilot
