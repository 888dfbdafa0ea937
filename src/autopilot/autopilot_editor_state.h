#pragma once
// State of the autopilot editor and its caption dialog: whether the editor
// is open, the Release Probe names handed out, and the caption record the
// dialog composes for the editor's Add and Replace. The executor decodes a
// Caption line into a record of its own, so a command that runs while the
// user composes one leaves this record alone.
#include "engine/autopilot_edit.h"

namespace autopilot {

struct AutopilotEditorState {
    bool AutoPilotWindowOpen = false;
    // Release Probe commands added in the editor; never reset.
    int ProbeCounter = 0;
    engine::CaptionCommandRecord Caption;
};

}  // namespace autopilot

namespace Module1 {
extern autopilot::AutopilotEditorState AutopilotEditor;
}  // namespace Module1
