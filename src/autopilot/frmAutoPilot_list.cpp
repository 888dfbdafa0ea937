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

namespace {

engine::MainWindowTwips MainWindow() {
    auto& seam = Captions();
    return seam.mainWindow ? seam.mainWindow() : engine::MainWindowTwips{};
}

}  // namespace

void frmAutoPilot::FillList() {
    ListOfCommands->clear();
    const auto& a = Module1::Autopilot;
    for (int i = 1; i <= a.apc; ++i) ListOfCommands->addItem(platform::ShownText(engine::AutopilotLineAt(a, i)));
    ListOfCommands->setCurrentRow(-1);
}

bool frmAutoPilot::NumberFieldsHoldNumbers() const {
    std::vector<std::pair<QWidget*, const char*>> fields = {{ComboMonth, "Month"}, {ComboDay, "Day"},
                                                            {TextYear, "Year"},    {ComboHour, "Hour"},
                                                            {ComboMinute, "Minute"}, {TextSeconds, "Seconds"}};
    const std::string choice = ComboCommand->currentText().toStdString();
    if (choice == "Thrust" && TextThrustRate->isEnabled()) fields.push_back({TextThrustRate, "Meters / Second / Second"});
    if (choice == "Orient Custom") fields.insert(fields.end(), {{txtAzimuth, "Azimuth"}, {txtAltitude, "Altitude"}});
    if (choice == "Rotating Frame") fields.push_back({TextRotatePeriod, "Period"});
    if (choice == "Zoom" && OptionSpecify->isChecked()) fields.push_back({TextZoomValue, "Specify Zoom"});
    if (choice == "Focus") fields.insert(fields.end(), {{TextOffsetX, "X"}, {TextOffsetY, "Y"}, {TextOffsetZ, "Z"}});
    if (choice == "Time Scale") fields.push_back({TextTimeScale, "Time Scale"});
    if (choice == "Release Probe")
        fields.insert(fields.end(), {{Text6, "Size (meters)"}, {Text4, "Mass"}, {Text3, "Az"}, {Text5, "Alt"}});
    for (const auto& [w, name] : fields) {
        const QString text = qobject_cast<QComboBox*>(w) ? static_cast<QComboBox*>(w)->currentText()
                                                        : static_cast<QLineEdit*>(w)->text();
        if (!platform::ReadNumberField(text, name, w)) return false;
    }
    return true;
}

std::optional<std::string> frmAutoPilot::LineOfFields() {
    if (!NumberFieldsHoldNumbers()) return std::nullopt;
    const engine::ApEditorFields f = ReadFields();
    auto& editor = Module1::AutopilotEditor;
    if (EditedIndex_ > 0 && !readBackLine_.empty() && f == readBack_ && editor.Caption == readBackCaption_)
        return readBackLine_;
    const engine::ComposedLine composed = engine::ComposeEditorLine(f, editor.Caption, MainWindow());
    if (!composed.refusal.empty()) {
        platform::MsgBox(composed.refusal, "Auto Pilot", platform::MsgButtons::Ok, this);
        return std::nullopt;
    }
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
    if (r != engine::AutopilotAddResult::Added) {
        platform::MsgBox(engine::AutopilotAddMessage(r), "Auto Pilot", platform::MsgButtons::Ok, this);
        return;
    }
    if (f.command == "Release Probe") ++editor.ProbeCounter;
    if (f.command == "Thrust") {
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
    if (EditedIndex_ < 1 || EditedIndex_ > Module1::Autopilot.apc) return;
    // Formed before the old command goes, so a refused change loses nothing.
    const auto line = LineOfFields();
    if (!line) return;
    const engine::ApEditorFields f = ReadFields();
    if (f.command == "Release Probe" && *line != readBackLine_) ++Module1::AutopilotEditor.ProbeCounter;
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
    const int s = ListOfCommands->currentRow();
    DeleteCommand(EditedIndex_);
    EditedIndex_ = 0;
    readBackLine_.clear();
    if (ListOfCommands->count() > 0) {
        const int last = ListOfCommands->count() - 1;
        ListOfCommands->setCurrentRow(s > last ? s - 1 : (s < 0 ? 0 : s));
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
    EditedIndex_ = 0;
    readBackLine_.clear();
    ClearCommandChoice();
    Text1->clear();
    createBlock_.clear();
    HideAllFrames();
}

void frmAutoPilot::ListOfCommands_Click() {
    if (ListOfCommands->currentRow() < 0) return;
    btnNew->setEnabled(true);
    btnAdd->setEnabled(false);
    btnReplace->setEnabled(true);
    btnDelete->setEnabled(true);
    btnEdit_Click();
}

void frmAutoPilot::btnOK_Click() {
    Module1::FindNextAutopilotCommand();
    RestoreLoop();
    Form_Unload();
    close();
}

void frmAutoPilot::btnClose_Click() { close(); }

}  // namespace autopilot
