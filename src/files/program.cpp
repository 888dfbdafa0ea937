/*
 * Joins module state, moved by CaptureState and WindowlessApply, with the window settings and
 * captions the object keeps itself, and lets an installed program take the place of this
 * windowless one.
 */
#include "files/program.h"

#include "files/fileplugs.h"
#include "files/situation_state.h"

namespace files {

SituationProgram WindowlessProgram;

Situation SituationProgram::Capture() {
    Situation s;
    CaptureState(s);
    s.main = main_;
    s.scaleBar = scaleBar_;
    s.pointer = pointer_;
    s.captions = captions_;
    return s;
}

void SituationProgram::Apply(const Situation& s) {
    WindowlessApply(s);
    // Only a tagged situation changes the kept members; the older formats leave them alone.
    if (s.format != SituationFormat::Tagged) return;
    if (s.held.settings) {
        main_ = s.main;
        scaleBar_ = s.scaleBar;
        pointer_ = s.pointer;
    }
    if (s.held.captions) captions_ = s.captions;
}

SituationProgram& Program() { return Plugs.program ? *Plugs.program : WindowlessProgram; }
void SetSituationProgram(SituationProgram* p) { Plugs.program = p; }
void ResetWindowlessProgram() { WindowlessProgram = SituationProgram{}; }

}  // namespace files
