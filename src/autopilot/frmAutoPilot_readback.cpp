// Reading a listed command back into the editor's fields, so that it can be
// changed and stored again with Replace.
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include "autopilot/autopilot_editor_state.h"
#include "autopilot/captionseam.h"
#include "autopilot/frmAddCaptionAutopilot.h"
#include "autopilot/frmAutoPilot.h"
#include "bodies/bodies_state.h"
#include "bodies/frmCreateMultipleObjects.h"
#include "engine/module1.h"

namespace autopilot {

void frmAutoPilot::btnEdit_Click() {
    btnEdit->setEnabled(false);
    const auto& a = Module1::Autopilot;
    // The selected row is the entry: identical lines are told apart by place.
    const int i = ListOfCommands->currentRow() + 1;
    if (i < 1 || i > a.apc) return;
    const std::string line = engine::AutopilotLineAt(a, i);
    engine::ApEditorFields f = ReadFields();
    engine::SetEditorDate(f, engine::AutopilotTimeAt(a, i));
    f.comment = a.ApcComment[static_cast<std::size_t>(i)];
    HideAllFrames();
    const engine::ApCommandSpec* row = engine::ChoiceSpec(engine::ReadBackLine(line, f));
    WriteFields(f);
    readBackCaption_ = Module1::AutopilotEditor.Caption;
    if (row) {
        const QSignalBlocker block(ComboCommand);
        ComboCommand->setCurrentIndex(ComboCommand->findText(QString::fromUtf8(row->choice)));
        ShowFrame(row->frame);
    }
    EditedIndex_ = i;
    readBackLine_ = line;
    readBack_ = ReadFields();
    if (row) OpenCommandDialog(row->prefill, line);
}

void frmAutoPilot::OpenCommandDialog(engine::ApPrefill dialog, const std::string& line) {
    if (dialog == engine::ApPrefill::CaptionDialog) {
        if (line.empty()) {
            frmAddCaptionAutopilot::Open(this);
            return;
        }
        if (const auto r = engine::DecodeCaptionLine(line, MainWindowSize())) {
            Module1::AutopilotEditor.Caption = *r;
            readBackCaption_ = *r;
            frmAddCaptionAutopilot::Open(this)->ShowRecord(*r);
        }
    } else if (dialog == engine::ApPrefill::CreateDialog) {
        // The dialog fills its fields from the line; a new command starts
        // without one.
        auto& hand = bodies::BodyDialogs;
        hand.CreateObjectsSpec = line;
        // Cancelled, the command keeps the block it had.
        if (frmCreateMultipleObjects::ShowForAutopilot(this)) createBlock_ = hand.CreateObjectsSpec;
    }
}

}  // namespace autopilot
