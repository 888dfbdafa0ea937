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

void frmAutoPilot::ShowFrameFor(const std::string& choice) {
    const std::pair<const char*, QGroupBox*> frames[] = {
        {"Thrust", FrameThrust},
        {"Orient Custom", FrameOrientCustom},
        {"Orient Prograde", FrameOrient},
        {"Orient Retrograde", FrameOrientRetrograde},
        {"Orient Toward", frameOrientToward},
        {"Orient Away", FrameOrientAway},
        {"Continuous Orientation", FrameContinuousOrientation},
        {"Rotating Frame", FrameRotatingFrame},
        {"Zoom", FrameZoom},
        {"Graphics", FrameGraphics},
        {"Focus", FrameFocus},
        {"Time Scale", FrameTimeScale},
        {"Release Probe", FrameReleaseProbe},
        {"Open", FrameOpen},
        {"Save", frameSave},
    };
    for (const auto& [name, frame] : frames) {
        if (choice == name) frame->setVisible(true);
    }
}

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
    const std::string choice = engine::ReadBackLine(line, f);
    WriteFields(f);
    auto& editor = Module1::AutopilotEditor;
    readBackCaption_ = editor.Caption;
    if (!choice.empty()) {
        const QSignalBlocker block(ComboCommand);
        ComboCommand->setCurrentIndex(ComboCommand->findText(QString::fromStdString(choice)));
        ShowFrameFor(choice);
    }
    EditedIndex_ = i;
    readBackLine_ = line;
    readBack_ = ReadFields();

    if (choice == "Caption") {
        auto& seam = Captions();
        const engine::MainWindowTwips w = seam.mainWindow ? seam.mainWindow() : engine::MainWindowTwips{};
        if (const auto r = engine::DecodeCaptionLine(line, w)) {
            editor.Caption = *r;
            readBackCaption_ = *r;
            frmAddCaptionAutopilot::Open(this)->ShowRecord(*r);
        }
    } else if (choice == "Create Objects") {
        auto& hand = bodies::BodyDialogs;
        hand.CreateObjectsSpec = line;
        // Cancelled, the command keeps the block it had.
        if (frmCreateMultipleObjects::ShowForAutopilot(this)) createBlock_ = hand.CreateObjectsSpec;
    }
}

}  // namespace autopilot
