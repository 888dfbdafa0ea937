#include "app/wiring.h"

#include <QTimer>

#include <memory>
#include <utility>

#include "app/autopilot_host.h"
#include "app/situation_program.h"
#include "autopilot/install.h"
#include "autopilot/thrustboxes.h"
#include "autopilot/screenprint.h"
#include "bodies/CreateObjectClass.h"
#include "bodies/ObjEdit.h"
#include "bodies/frmCreateMultipleObjects.h"
#include "bodies/frmEditObjectsElements.h"
#include "bodies/install.h"
#include "files/appdata.h"
#include "files/batchreport.h"
#include "files/betafile.h"
#include "files/exports.h"
#include "engine/recording.h"
#include "files/screensaver.h"
#include "instruments/frmOutputFileError.h"
#include "instruments/frmSpeedAnalysis.h"
#include "instruments/frmSystemEnergy.h"
#include "instruments/install.h"
#include "instruments/instruments_state.h"
#include "instruments/wiring.h"
#include "files/filemenu.h"
#include "files/filestate.h"
#include "files/situation.h"
#include "files/windows.h"
#include "mainwindow/Form1.h"
#include "mainwindow/bodylists.h"
#include "mainwindow/mainformhooks.h"
#include "platform/qt/popups.h"
#include "platform/qt/screenkeeper.h"
#include "mainwindow/listregistry.h"
#include "overlays/install.h"
#include "platform/core/append.h"
#include "platform/core/progfolder.h"
#include "platform/qt/prompts.h"

WiredParts Wired;

namespace {

void WireFiles(Form1& form, ui::MainFormHooks& hooks) {
    Wired.situationProgram = std::make_unique<MainProgram>(form);
    files::SetSituationProgram(Wired.situationProgram.get());
    QObject::connect(&form, &QObject::destroyed, [] { files::SetSituationProgram(nullptr); });

    hooks.openSituation = [](const std::string& path) { Module1::OpenSituation(path); };
    hooks.saveSituation = [](const std::string& path) {
        // On the way out only a refusal is worth a word: the old resume file stays.
        const files::SaveResult saved = Module1::SaveSituation(path);
        if (!saved && !saved.refusal.empty() && !Module1::Files.ScreenSaverMode) platform::MsgBox(saved.refusal);
    };
    hooks.loadAppData = [] { Module1::LoadAppData(); };
    hooks.onFileNew.push_back([] {
        Module1::Files.isitname = "New";
        Module1::Files.AutoSaveOn = false;
        Module1::Files.AutopilotSaid = {};
    });
    QWidget* owner = &form;
    hooks.commands.createSandboxFile = [owner] { files::CreateSandboxFile(owner); };
    hooks.commands.openBeta = [] { files::mnuOpenBeta_Click(); };
    hooks.commands.writeBatchOrbitReport = [] { Module1::WriteBatchOrbitReport(platform::ProgramFolder()); };
    files::AddWindowRows();
}

// The body dialogs refill their lists only while they are open; their steps
// stay registered for the whole run.
void WireBodyLists() {
    static const int owner = 0;
    auto& lists = ui::ObjectLists();
    lists.Remove(&owner);
    lists.Add(&owner, ui::StepEditElements, 0, 0, [] { frmEditObjectsElements::RefreshIfLoaded(); });
    lists.Add(&owner, ui::StepObjEdit, 0, 0, [] { ObjEdit::RefreshIfLoaded(); });
    lists.Add(&owner, ui::StepCreateObjects, 0, 0, [] { frmCreateMultipleObjects::RefreshIfLoaded(); });
    lists.Add(&owner, ui::StepObjectClass, 0, 0, [] { CreateObjectClass::RefreshIfLoaded(); });
}

// The loop runs its recording services in this order once a pass: spectrum
// sample, screen shot, velocity file, output table, autosave.
void WireRecordingServices(Form1& form, ui::MainFormHooks& hooks) {
    QWidget* owner = &form;
    engine::RecordingPrompts prompts;
    prompts.denied = [owner](const std::string& path) { return frmOutputFileError::Ask(path, owner); };
    prompts.failed = [owner](const std::string& text) {
        platform::MsgBox(text, "Orvalon", platform::MsgButtons::Ok, owner);
    };
    hooks.recordingServices.push_back([] { instruments::frmSpectrum::SampleService(); });
    hooks.recordingServices.push_back([&form] { autopilot::ScreenShotService(form); });
    hooks.recordingServices.push_back(
        [prompts] { engine::VelocityFileService(Module1::Files.isitname, prompts); });
    hooks.recordingServices.push_back(
        [prompts] { engine::OutputTableService(Module1::Files.isitname, prompts); });
    hooks.recordingServices.push_back([] { files::AutoSaveService(); });

    hooks.autoTimeStepCheck = [] { engine::AutoTimeStepCheck(); };
    Module1::Recording.ApproachThreshold = engine::DefaultApproachThresholds();
    instruments::Wires().energyTick = [] { instruments::frmSystemEnergy::Refresh(); };
    hooks.onFileNew.push_back([] { Module1::Recording.OutputOn = false; });
    // The velocity file's observer follows its body through deletions.
    static const int observerOwner = 0;
    ui::ObjectLists().Remove(&observerOwner);
    ui::ObjectLists().AddBodyDeleted(&observerOwner, [](int k) {
        auto& r = Module1::Recording;
        r.SystemicObserver = static_cast<int16_t>(ui::IndexAfterDeletion(r.SystemicObserver, k));
    });
}

// A record kept while another program holds its file is tried again a few
// times a second, between slices; the user is told once which file is in
// use, and once which file is losing records, from the event loop, so a
// pass is never held by the message; so too of a store of an earlier run
// that is not added because its file is no longer the one, or that waits
// for its file (when start-up has not told it).
void WireKeptAppends(Form1& form) {
    auto* retry = new QTimer(&form);
    retry->setInterval(250);
    QObject::connect(retry, &QTimer::timeout, [] {
        if (platform::KeptAppendBytes() > 0) platform::RetryKeptAppends();
    });
    retry->start();
    platform::SetAppendNotice([&form](platform::AppendNotice what, const std::string& path) {
        std::string text;
        switch (what) {
            case platform::AppendNotice::InUse:
                text = path + " is in use by another program.\nWhat Orvalon adds to it is kept, and added as soon " +
                       "as the file is free.";
                break;
            case platform::AppendNotice::Full:
                text = path + " is still in use by another program, and Orvalon cannot keep more for it.\nWhat " +
                       "Orvalon adds to it now is lost until the file is free.";
                break;
            case platform::AppendNotice::Refused:
            case platform::AppendNotice::StoredWaits: text = path; break;
        }
        QTimer::singleShot(0, &form, [&form, text] {
            if (Module1::Files.ScreenSaverMode || form.ShutDownDone()) return;
            platform::MsgBox(text, "Orvalon", platform::MsgButtons::Ok, &form);
        });
    });
    QObject::connect(&form, &QObject::destroyed, [] { platform::SetAppendNotice({}); });
}

void WireAutopilot(Form1& form, ui::MainFormHooks& hooks) {
    // The host lives as long as the main window's hook that uses it.
    auto host = std::make_shared<MainAutopilotHost>(form);
    hooks.runAutoPilotCommand = [host] { engine::RunAutoPilotCommand(*host); };
    autopilot::AddWindowRows();
    WireCaptions(form);
}

// The thrust boxes, and the closing of every kind of box slot by slot.
void WireThrustBoxes(ui::MainFormHooks& hooks) {
    hooks.boxes.addThrustBox = [] { return autopilot::AddThrustBox(); };
    hooks.onFileNew.push_back([] { CloseAllBoxSlots(); });
}

// Captions, scale bar, pointer and the windows of the View, Help and Beta
// menus that change how the picture is seen.
void WireOverlays(Form1& form, ui::MainFormHooks& hooks) {
    overlays::InstallOverlays(form, hooks);
    hooks.overlays.floatingFocusPointMode = [] { return Module1::Instruments.FloatingFocusPointMode; };
    // The graphics-options window's pointer goes through the main window's
    // one setter, so Calibrate can save and restore it.
    instruments::Wires().mousePointer = [&form](int code) { form.SetMousePointer(code); };
}

}  // namespace

void WireProgram(Form1& form) {
    platform::KeepWindowsOnScreen();
    platform::KeepPopupsWithTheirWindows();
    ui::MainFormHooks hooks;
    WireFiles(form, hooks);
    WireBodyLists();
    bodies::AddWindowRows();
    instruments::InstallInstruments(hooks);
    WireRecordingServices(form, hooks);
    WireKeptAppends(form);
    WireAutopilot(form, hooks);
    WireThrustBoxes(hooks);
    WireOverlays(form, hooks);
    form.SetHooks(std::move(hooks));
}
