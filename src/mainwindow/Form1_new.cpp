// File New: a new situation of one body, "Sun", at rest at the origin.
#include <QAction>
#include <QScrollBar>

#include <exception>

#include "engine/module1.h"
#include "mainwindow/DrawingArea.h"
#include "mainwindow/Form1.h"
#include "platform/core/errorrecord.h"
#include "platform/core/progfolder.h"

void Form1::mnuNew_Click() {
    auto& t = Module1::Bodies;
    auto& v = Module1::View;
    auto& loop = Module1::Loop;
    auto& clock = Module1::Clock;

    // The pointer is hidden; whether it is on stays as it was.
    pointer_.labelPointer.Visible = false;
    pointer_.linePointer.Visible = false;
    pointer_.linePointerArrow1.Visible = false;
    pointer_.linePointerArrow2.Visible = false;
    v.PointerTarget = 1;
    ClearPointerMenuCheck();
    Module1::Collisions.CollisionsLogged = 0;
    for (int i = 1; i <= engine::MaxBodyIndex; ++i) {
        t.ObjOrientMode[i] = 0;
        t.ObjThrustOn[i] = false;
    }
    loop.Thrusting = false;
    t.AnyOrientMode = false;
    // The command list goes whole (comments too, so that every entry above
    // the count stays empty), and the next-command cursor must not point
    // into the old list.
    Module1::ResetAutopilotList();
    loop.ApcPending = false;
    loop.ApcNextTime = 0;
    // Recording, autosave, the boxes, the captions and the current path
    // belong to other parts of the program.
    RunFileNewHooks();

    objLabel.UnloadAbove(1);
    // A situation whose bodies were all deleted has no label 1 left.
    if (!objLabel.Loaded(1)) {
        objLabel.Load(1);
        objLabel[1].ForeColor = 65535;
        objLabel[1].Visible = v.llabels;
    }
    objLabel.SetCaption(1, "Sun");
    t.objects = 1;

    v.RotatingFrame = false;
    mnuRotatingFrame->setChecked(false);
    v.RotateClockwise = true;
    // Time runs forward again; the new body is at rest, so nothing needs
    // turning round.
    clock.TimeForward = true;
    mnuTimeForward->setChecked(true);
    mnutimebackwards->setChecked(false);

    VScroll1->setValue(-VScroll1->maximum());
    v.anchor = false;
    AnchorOnOff();
    v.ScalePixel = 1e-07;
    ShowScreenScale();

    if (clock.timescale >= 1) {
        Module1::DivideTimeStep(clock.timescale);
    } else {
        Module1::MultiplyTimeStep(1 / clock.timescale);
    }
    // A step that could not be rescaled (zero, negative, not finite), or one
    // that rounding left a hair off 1, still starts the new situation at 1 s.
    if (clock.timescale != 1) clock.timescale = 1;

    t.objname[1] = "Sun";
    t.objref[1] = "";
    t.objx[1] = 0;
    t.objy[1] = 0;
    t.objz[1] = 0;
    t.objvx[1] = 0;
    t.objvy[1] = 0;
    t.objvz[1] = 0;
    t.objcolor[1] = 65535;
    t.objsize[1] = 1392000000;
    t.objmass[1] = 332946.050894784;
    // Nothing of the body that stood at index 1 before may carry over.
    t.ObjTrailColor[1] = Module1::MakeTrailColor(t.objcolor[1]);
    t.ObjThrust[1] = 0;
    t.objdirx[1] = 0;
    t.objdiry[1] = 0;
    t.objdirz[1] = 0;
    t.focusobj = 1;

    SetMainTitle("Orvalon -- " + platform::ProgramFolder() + "/New.orvl");
    clock.SecondsElapsed = 0;

    ResetScreenPositions();
    ClearDrawingArea();
    Module1::RefreshObjectLists();
    ssRoundOff();
}

// A failing reset is noted and the next one runs.
void Form1::RunFileNewHooks() {
    for (const auto& hook : hooks_.onFileNew) {
        if (!hook) continue;
        try {
            hook();
        } catch (const std::exception& e) {
            platform::RecordFailure(platform::FailureKind::Shutdown, "File New", e.what());
        } catch (...) {
            platform::RecordFailure(platform::FailureKind::Shutdown, "File New", "a reset failed");
        }
    }
}
