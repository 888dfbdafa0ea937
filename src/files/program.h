#pragma once
// What the situation files need of the running program: its situation
// (Capture), a situation put in its place (Apply), and the few window steps of
// the File menu's commands. The program installs its implementation
// (SetSituationProgram); without one a windowless program stands in, which
// keeps the main window's settings and captions so a situation still
// round-trips without a display, and has no box or dash-board window open.
#include <array>
#include <string>

#include "files/filestate.h"
#include "files/situation_value.h"

class QWidget;

namespace files {

class SituationProgram {
public:
    virtual ~SituationProgram() = default;

    // The running program's situation: module state and windows. Opens and
    // creates nothing.
    virtual Situation Capture();
    // Replaces the running situation by s, in the order of the load of the
    // format that read it (a tagged file's reset and sections; a positional
    // file's items; a key/value file's keys).
    virtual void Apply(const Situation& s);

    // Owner of prompts and file dialogs.
    virtual QWidget* DialogParent() { return nullptr; }
    // Makes the main window visible before a message of the files.
    virtual void MakeMainWindowVisible() {}
    // The title: the caption while the title bar is shown, and SavedCaption
    // in every case.
    virtual void SetSituationTitle(const std::string& /*title*/) {}
    // Recomputes the view tilt from the tilt bars (HScroll1_Change, then
    // VScroll1_Change).
    virtual void TiltChanged() {}
    // Shows the archive name in Label5.
    virtual void ShowArchiveName(const std::string&) {}
    // Rebuilds the recent-file entries 1..4: an entry is shown, captioned and
    // keeping the path in its data, when its text is not empty; the separator
    // is shown when any entry is.
    virtual void SetRecentEntries(const std::array<std::string, RecentShown>&) {}
    // Full screen on (title bar, menus and tilt bar hidden) or off.
    virtual void SetFullScreen(bool) {}
    // Brings a body's name label to the front.
    virtual void RaiseBodyLabel(int /*index*/) {}

private:
    // The windowless program's main window, scale bar, pointer and captions.
    MainWindow main_{{0, 0.0f, 0.0f, 0.0f, 0.0f}, 0, 0, -10000, true, false};
    ScaleBar scaleBar_;
    PointerLabel pointer_;
    Captions captions_;
};

// The windowless program: module state, put back by the files' reset
// (ResetWindowlessProgram).
extern SituationProgram WindowlessProgram;
// The installed program (the windowless one when none is installed).
SituationProgram& Program();
// Installs p; nullptr restores the windowless program. The files do not own it.
void SetSituationProgram(SituationProgram* p);
// Puts the windowless program back to its start-up state.
void ResetWindowlessProgram();

}  // namespace files
