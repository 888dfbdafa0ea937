#include "instruments/install.h"

#include "instruments/OrbitCalculator.h"
#include "instruments/RefBox.h"
#include "instruments/RefBoxOrbit1.h"
#include "instruments/RefBoxS.h"
#include "instruments/arrange.h"
#include "instruments/dashboard.h"
#include "instruments/instruments_state.h"
#include "mainwindow/Form1.h"
#include "mainwindow/bodylists.h"
#include "mainwindow/listregistry.h"

namespace instruments {
namespace {

ui::WindowSeam DashSeam(Dash which) {
    return {[which] { ShowDashWindow(which); }, [which] { UnloadDashWindow(which); },
            [which] { return DashShown(which); }};
}

// For the menu, a reference box counts as open while it is visible.
ui::WindowSeam RefBoxSeam(int which) {
    return {[which] { ReferenceBox(which, true)->ShowWindow(); },
            [which] {
                if (RefBox* b = ReferenceBox(which)) b->Unload();
            },
            [which] { return ReferenceBox(which) && ReferenceBox(which)->isVisible(); }};
}

}  // namespace

void InstallInstruments(Form1& form) {
    form.refreshInstruments = [] { RefreshInstruments(); };
    form.viewSwitchesChanged = [] { SyncGraphicsOptions(); };
    form.timeRateChanged = [](const engine::TimeRateText& text) { OnTimeRateChanged(text); };
    form.screenWidthChanged = [] { OnScreenScaleChanged(); };
    form.hideDashboards = [] { HideAllDashWindows(); };

    form.windows.frmScreenScale = DashSeam(Dash::ScreenScale);
    form.windows.frmTimeRate = DashSeam(Dash::TimeRate);
    form.windows.frmFocusObject = DashSeam(Dash::FocusObject);
    form.windows.frmDateAndTime = DashSeam(Dash::DateAndTime);
    form.windows.frmGraphicsOptions = DashSeam(Dash::GraphicsOptions);
    form.windows.RefBoxOrbit1 = {[] { ShowDefaultOrbitBox(); },
                                 [] {
                                     if (RefBoxOrbit1* b = DefaultOrbitBox()) b->Unload();
                                 },
                                 [] { return Module1::Instruments.refboxorbit1loaded; }};
    form.windows.RefBoxS = {[] { ShowBetaBox(); },
                            [] {
                                if (RefBoxS* b = BetaBox()) b->Unload();
                            },
                            [] { return BetaBox() && BetaBox()->Loaded(); }};

    form.windows.RefBox1 = RefBoxSeam(1);
    form.windows.RefBox2 = RefBoxSeam(2);
    Wires().referenceBoxes = [] { RefreshReferenceBoxes(); };
    form.windows.OrbitCalculator = {[] { ShowOrbitCalculator(); }, [] { UnloadOrbitCalculator(); },
                                    [] { return Module1::Instruments.OrbitCalculatorLoaded; }};

    form.boxes.addDistanceBox = [] { return AddDistanceBox(); };
    form.boxes.addDeltaLongBox = [] { return AddDeltaLongBox(); };
    form.boxes.addOrbitBox = [] { return AddOrbitBox(); };
    form.boxes.presetOrbitBox = [](int slot, const std::string& body, const std::string& reference) {
        PresetOrbitBox(slot, body, reference);
    };

    form.commands.alignToolBoxesVertically = [] { Module1::AlignToolBoxesVertically(); };
    form.commands.alignToolBoxesHorizontally = [] { Module1::AlignToolBoxesHorizontally(); };
    form.commands.pauseStateChanged = [] { OnPauseChanged(); };

    // The pair the orbit boxes share follows its bodies through deletions.
    static const int pairOwner = 0;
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
    if (Module1::Instruments.DateAndTimeShown)
        if (frmDateAndTime* w = DateAndTimeWindow(false)) w->tick();
}

}  // namespace instruments
