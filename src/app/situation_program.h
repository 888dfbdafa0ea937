#pragma once
// The running program's side of the situation files: its situation taken
// whole (Capture) and a situation put in its place (Apply, in the order of
// the format that read it), and the File menu's window steps.
#include <array>
#include <string>

#include "files/program.h"

class Form1;

// Closes the boxes held in slots, slot by slot: distance, orbit, thrust.
void CloseAllBoxSlots();

class MainProgram : public files::SituationProgram {
public:
    explicit MainProgram(Form1& form) : form_(form) {}

    files::Situation Capture() override;
    void Apply(const files::Situation& s) override;

    QWidget* DialogParent() override;
    void MakeMainWindowVisible() override;
    void SetSituationTitle(const std::string& title) override;
    void TiltChanged() override;
    void SetRecentEntries(const std::array<std::string, files::RecentShown>& paths) override;
    void SetFullScreen(bool on) override;

private:
    void ApplyTagged(const files::Situation& s);
    void ApplyPositional(const files::Situation& s);
    void ApplyKeyValue(const files::Situation& s);

    Form1& form_;
    // The captions as the last opened file left them: what a save takes
    // while the main window has no captions.
    files::Captions fileCaptions_;
};
