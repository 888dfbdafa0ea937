#pragma once
// The autopilot executor: carries out the command line that has fallen due
// and steps the cursor. Thrust, orientation and time-step commands act on the
// engine directly; everything that belongs to the windows goes through an
// AutopilotHost, which the main window implements. Every method does nothing
// by default, so the executor runs headless.
#include <optional>
#include <string>

namespace engine {

class AutopilotHost {
public:
    virtual ~AutopilotHost() = default;

    // Situation files. SituationDir is the folder the current situation came
    // from; ResumedFromDir the folder a situation restored from the resume
    // file was originally resumed from; IsItName the current file's path.
    virtual std::string SituationDir() const { return {}; }
    virtual std::string ResumedFromDir() const { return {}; }
    virtual std::string IsItName() const { return {}; }
    virtual void SaveSituation(const std::string& /*path*/) {}
    // A Save command whose target lies outside the situation's own folder
    // and its subfolders, in folder (which exists): whether the user lets it
    // write there. The run is held while a question is open.
    virtual bool AllowSaveOutside(const std::string& /*folder*/) { return false; }
    // A Save that failed before anything was written (error is the system's
    // error number): told as any failed save is.
    virtual void SaveFailed(const std::string& /*path*/, int /*error*/) {}
    // A Save refused for the user's safety (over a file that is no situation
    // file): the message to show.
    virtual void SaveRefused(const std::string& /*message*/) {}
    // Loads the situation, its command list and cursor included; false when
    // no file was loaded (the load has told the user).
    virtual bool OpenSituation(const std::string& /*path*/) { return false; }

    // Time.
    virtual void TogglePause() {}

    // Drawing area.
    virtual void ClearDrawingArea() {}
    virtual void ResetScreenPositions() {}
    virtual void ScreenPrint() {}
    // The screen-width box's label for View.scre; written only while the box
    // is open.
    virtual void SetScreenScaleLabel(const std::string& /*text*/) {}
    // One zoom step in (Form1.Command1_Click) or out (Form1.Command2_Click).
    virtual void ZoomIn() {}
    virtual void ZoomOut() {}

    // View switches and the windows that show them.
    // Rotating frame switched on: menu check, and the rotating-frame
    // dialog's option when the dialog is open.
    virtual void RotatingFrameOn() {}
    // View.anchor has changed: the anchor button's caption (while the
    // graphics options are shown) and Form1.AssembleSystemElements.
    virtual void AnchorChanged(bool /*anchored*/) {}
    // While the focus-object box is open: select the entry of body (1..objects)
    // without running the box's choose step, so focusobj stays as set.
    virtual void SelectFocusEntry(int /*body*/) {}
    // View.ExaggerateSizes has changed: the menu check.
    virtual void ExaggerateChanged(bool /*on*/) {}
    // Toggles the name labels (Form1.LabelsOnOff), View.llabels included.
    virtual void LabelsOnOff() {}

    // Commands carried out by the windows. Each returns true when it added
    // bodies, so the body lists are refreshed.
    virtual void RunCaptionCommand(const std::string& /*line*/) {}
    virtual bool RunReleaseProbe(const std::string& /*line*/) { return false; }
    virtual bool RunCreateObjects(const std::string& /*line*/) { return false; }
    virtual void RefreshObjectLists() {}
};

// Form1.RunAutoPilotCommand: runs Module1::Autopilot.ApcNextLine, then steps
// the cursor. A command that cannot be carried out changes nothing and the
// cursor still steps on; past the last command ApcPending is cleared. After an
// Open that loaded a file the new situation's cursor is left as loaded.
void RunAutoPilotCommand(AutopilotHost& host);

// The screen-width label for a view scre km wide.
std::string ScreenWidthLabel(double scre);

// The path an Open or Save command works on: a relative path joined to
// ResumedFromDir while the current file is the resume file, else to
// SituationDir; an absolute one as written. Nothing when the path is empty or
// climbs out of the base folder.
std::optional<std::string> CommandPath(const std::string& path, const AutopilotHost& host);

}  // namespace engine
