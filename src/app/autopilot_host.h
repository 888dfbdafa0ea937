#pragma once
// The main window's side of the autopilot executor: the view, time, file and
// screen-print commands carried out through the main window, the situation
// files, the dash-board windows and the screen shots.
#include "engine/autopilot_exec.h"
#include "files/filestate.h"

class Form1;

class MainAutopilotHost : public engine::AutopilotHost {
public:
    explicit MainAutopilotHost(Form1& form) : form_(form) {}

    std::string SituationDir() const override;
    // The folder of the situation the resume file stands for; the resume
    // file's own folder when it names none.
    std::string ResumedFromDir() const override;
    std::string IsItName() const override;
    // What the list brings up is said once for each kind
    // (files::ListMessage) until the user opens another situation; a repeat
    // is noted in the failure record. A No to changing a read-only file's
    // attributes, or a Yes whose change failed, skips the list's later saves
    // over read-only files.
    void SaveSituation(const std::string& path) override;
    // Asks once per folder until the user answers No; after that nothing
    // more is asked and every save outside is skipped (told once). Never
    // asks in screen-saver mode, where nothing outside is written.
    bool AllowSaveOutside(const std::string& folder) override;
    void SaveFailed(const std::string& path, int error) override;
    void SaveRefused(const std::string& message) override;
    // The answers and what was told survive the load.
    bool OpenSituation(const std::string& path) override;

    void TogglePause() override;

    void ClearDrawingArea() override;
    void ResetScreenPositions() override;
    void ScreenPrint() override;
    void SetScreenScaleLabel(const std::string& text) override;
    void ZoomIn() override;
    void ZoomOut() override;

    void RotatingFrameOn() override;
    void AnchorChanged(bool anchored) override;
    void SelectFocusEntry(int body) override;
    void ExaggerateChanged(bool on) override;
    void LabelsOnOff() override;
    void RefreshObjectLists() override;

    // A Caption line decoded into a record of its own and handed to the
    // captions; the editor's record stays as the user left it.
    void RunCaptionCommand(const std::string& line) override;
    // The new bodies get their name labels; the lists are refreshed by the
    // executor.
    bool RunReleaseProbe(const std::string& line) override;
    bool RunCreateObjects(const std::string& line) override;

private:
    void Say(files::ListMessage kind, const std::string& message);

    Form1& form_;
};

// Connects the autopilot's caption dialog and Caption command to the main
// window's captions and size.
void WireCaptions(Form1& form);
