// The program-wide keyboard shortcuts.
#include <QAction>

#include "engine/module1.h"
#include "files/filestate.h"
#include "mainwindow/Form1.h"
#include "platform/qt/windowregistry.h"
#include "platform/core/guard.h"

namespace {
constexpr double kPi = 3.14159265358979;
}

void Form1::KeyPresses(int KeyAscii) {
    if (Module1::Files.ScreenSaverMode) {
        ShowMouseCursor();
        if (KeyAscii == 27) {
            Module1::Files.ScreenSaverMode = false;
            LeaveFullScreen();
        } else {
            close();
        }
        return;
    }

    struct Key {
        int code;
        void (*act)(Form1&);
    };
    // In this order; the first code that matches acts.
    static const Key keys[] = {
        {27, [](Form1& f) { f.Titlebar() ? f.EnterFullScreen() : f.LeaveFullScreen(); }},
        {'z', [](Form1& f) { f.Command2_Click(); }},
        {'Z', [](Form1& f) { f.Command1_Click(); }},
        {'+', [](Form1& f) { f.RequestDoubleTimeStep(); }},
        {'-', [](Form1& f) { f.RequestHalveTimeStep(); }},
        {'r',
         [](Form1& f) {
             f.ClearDrawingArea();
             Module1::View.RotatingFrame = !Module1::View.RotatingFrame;
             f.mnuRotatingFrame->setChecked(Module1::View.RotatingFrame);
         }},
        {'.', [](Form1& f) { f.TurnView(-2 * kPi / 720); }},
        {',', [](Form1& f) { f.TurnView(2 * kPi / 720); }},
        {'>', [](Form1& f) { f.TurnView(-2 * kPi / 36); }},
        {'<', [](Form1& f) { f.TurnView(2 * kPi / 36); }},
        {'p', [](Form1& f) { f.TogglePause(); }},
        {'l', [](Form1& f) { f.LabelsOnOff(); }},
        {'t', [](Form1& f) { f.TrailsOnOff(); }},
        {'f', [](Form1& f) { f.AnchorOnOff(); }},
        {'g', [](Form1& f) { f.pPplot(); }},
        {23, [](Form1& f) { f.DashWindowKey(platform::Win::frmScreenScale, *f.mnuShowScreenScale); }},
        {20, [](Form1& f) { f.DashWindowKey(platform::Win::frmTimeRate, *f.mnuShowTimeRate); }},
        {6, [](Form1& f) { f.DashWindowKey(platform::Win::frmFocusObject, *f.mnuFocusObject); }},
        {4, [](Form1& f) { f.DashWindowKey(platform::Win::frmDateAndTime, *f.mnuDateAndTime); }},
        {7, [](Form1& f) { f.DashWindowKey(platform::Win::frmGraphicsOptions, *f.mnuGraphicsOptions); }},
        {18, [](Form1& f) { f.ReverseTimeByKey(); }},
        {19, [](Form1& f) { f.mnuSave_Click(); }},
    };
    for (const Key& k : keys) {
        if (k.code == KeyAscii) {
            k.act(*this);
            return;
        }
    }
}

// The view turns whether or not the rotating frame is on; the drawing uses
// the angle either way.
void Form1::TurnView(double radians) {
    ClearDrawingArea();
    platform::SetIfFinite(Module1::View.RotatingAngle, Module1::View.RotatingAngle + radians);
}

// The window's shown flag decides; the check mark of its entry agrees with
// it, and stands in for it while the window has no row yet.
void Form1::DashWindowKey(platform::Win kind, const QAction& entry) {
    const auto& windows = platform::Windows();
    ToggleWindow(kind, windows.Has(kind) ? windows.Loaded(kind) : entry.isChecked());
}

// Turns every body round from either direction. Unlike the Time menu, the
// key leaves the rotating-frame dialog's direction buttons as they are.
void Form1::ReverseTimeByKey() {
    const bool forward = !mnuTimeForward->isChecked();
    mnuTimeForward->setChecked(forward);
    mnutimebackwards->setChecked(!forward);
    Module1::Clock.TimeForward = forward;
    auto& t = Module1::Bodies;
    for (int i = 1; i <= t.objects; ++i) {
        t.objvx[i] = -t.objvx[i];
        t.objvy[i] = -t.objvy[i];
        t.objvz[i] = -t.objvz[i];
    }
    Module1::View.RotateClockwise = !Module1::View.RotateClockwise;
}
