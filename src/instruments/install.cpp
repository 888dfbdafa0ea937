/*
 * Connects the instrument windows to the main window: InstallInstruments fills the hooks the
 * caller passes in, adds the window rows to the registry and registers for body deletions.
 * FinishSituationLoad brings the instruments in line with a newly loaded situation, through some
 * of the same functions that the hooks call.
 */
#include "instruments/install.h"

#include "instruments/OrbitCalculator.h"
#include "instruments/RefBox.h"
#include "instruments/arrange.h"
#include "instruments/dashboard.h"
#include "instruments/frmOutputFile.h"
#include "instruments/frmSpeedAnalysis.h"
#include "instruments/frmSystemEnergy.h"
#include "instruments/frmSystemic.h"
#include "instruments/instruments_state.h"
#include "mainwindow/Form1.h"
#include "mainwindow/bodylists.h"
#include "mainwindow/listregistry.h"
#include "platform/qt/windowregistry.h"

namespace instruments {

void InstallInstruments(ui::MainFormHooks& hooks) {
    // The hook lambdas capture nothing, so they do not depend on the lifetime of this call or its
    // argument.
    hooks.refreshInstruments = [] { RefreshInstruments(); };
    hooks.viewSwitchesChanged = [] { SyncGraphicsOptions(); };
    hooks.timeRateChanged = [](const engine::TimeRateText& text) { OnTimeRateChanged(text); };
    hooks.screenWidthChanged = [] { OnScreenScaleChanged(); };

    AddDashRows();
    AddBoxRows();
    AddRefBoxRows();
    AddOrbitCalculatorRow();
    auto& windows = platform::Windows();
    windows.Add(platform::Win::frmOutputFile, frmOutputFile::WindowRow());
    windows.Add(platform::Win::frmSystemic, frmSystemic::WindowRow());
    windows.Add(platform::Win::frmSystemEnergy, frmSystemEnergy::WindowRow());
    windows.Add(platform::Win::frmSpectrum, frmSpectrum::WindowRow());
    Wires().referenceBoxes = [] { RefreshReferenceBoxes(); };

    hooks.boxes.addDistanceBox = [] { return AddDistanceBox(); };
    hooks.boxes.addDeltaLongBox = [] { return AddDeltaLongBox(); };
    hooks.boxes.addOrbitBox = [] { return AddOrbitBox(); };
    hooks.boxes.presetOrbitBox = [](int slot, const std::string& body, const std::string& reference) {
        PresetOrbitBox(slot, body, reference);
    };

    hooks.commands.alignToolBoxesVertically = [] { Module1::AlignToolBoxesVertically(); };
    hooks.commands.alignToolBoxesHorizontally = [] { Module1::AlignToolBoxesHorizontally(); };
    hooks.commands.pauseStateChanged = [] { OnPauseChanged(); };

    // The pair the orbit boxes share follows its bodies through deletions.
    static const int pairOwner = 0;
    // The static's address is the registration key. Removing it first keeps a second install from
    // registering the callback twice, which would renumber the pair twice for one deletion.
    ui::ObjectLists().Remove(&pairOwner);
    ui::ObjectLists().AddBodyDeleted(&pairOwner, [](int k) {
        auto& s = Module1::Instruments;
        s.rbo1a = static_cast<int16_t>(ui::IndexAfterDeletion(s.rbo1a, k));
        s.rbo1b = static_cast<int16_t>(ui::IndexAfterDeletion(s.rbo1b, k));
    });
}

void FinishSituationLoad() {
    Module1::ShowScreenScale();
    OnScreenScaleChanged();
    ReselectFocusList();
    SyncGraphicsOptions();
    // The window is ticked if it is marked as shown and the lookup returns one; a null result is
    // passed over.
    if (Module1::Instruments.DateAndTimeShown)
        if (frmDateAndTime* w = DateAndTimeWindow(false)) w->tick();
    Module1::KeepDashWindowsApart();
}

}  // namespace instruments
