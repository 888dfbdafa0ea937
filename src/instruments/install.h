#pragma once
// The instrument windows' entry points: what the main window's menus,
// shortcuts, pop-up menu, hooks and drawing reach.
#include "engine/hooks.h"
#include "instruments/boxes.h"
#include "instruments/wiring.h"
#include "mainwindow/mainformhooks.h"

namespace instruments {

// Plugs the instruments into the main window's hooks:
//   refreshInstruments    the drawing's refresh of the read-outs
//   viewSwitchesChanged   the graphics-options buttons
//   timeRateChanged, screenWidthChanged  the time-rate and screen-width boxes
//   rows of platform::Windows(): frmScreenScale .. frmGraphicsOptions,
//                         RefBoxOrbit1 (default orbit box), RefBoxS (the box
//                         outside the slots), RefBox1, RefBox2 (and their
//                         refresh by the drawing), OrbitCalculator,
//                         frmOutputFile, frmSystemic, frmSystemEnergy,
//                         frmSpectrum, and the slot tables' factories
//   boxes.addDistanceBox, addDeltaLongBox, addOrbitBox, presetOrbitBox
//   commands.alignToolBoxesVertically / Horizontally (F8, F9)
//   commands.pauseStateChanged (the time-step window's pause button)
// and makes rbo1a, rbo1b follow body deletions.
void InstallInstruments(ui::MainFormHooks& hooks);

// ---- Dash-board windows ------------------------------------------------------
// Shows the window modeless, owned by the main window (loading it when closed).
void ShowDashWindow(Dash which);
// Unloads the window when it is loaded.
void UnloadDashWindow(Dash which);
// Unloads an open window, shows a closed one.
void ToggleDashWindow(Dash which);
// Screen width, time step, focus, date and time, graphics options, in this
// order.
void HideAllDashWindows();
bool DashShown(Dash which);

// ---- What the main window calls when its state changes -----------------------
// The pause state changed: the time-step window's button follows it while
// the window is open.
void OnPauseChanged();
// For Form1's EngineHooks::TimeRateChanged: the time-step window's caption
// and step read-out, while it is open.
void OnTimeRateChanged(const engine::TimeRateText& text);
// After Module1::ShowScreenScale recomputed Form1.scre (Form1's screen-width
// read-out seam): the screen-width label, while its window is open.
void OnScreenScaleChanged();
// The graphics-options buttons follow anchor, trails, pplot and llabels
// while the window is open.
void SyncGraphicsOptions();
// After a click placed the floating focus point: the focus window selects
// the focus body's entry, or none for the floating focus point, which has
// no entry (its choose step then does not run).
void ReselectFocusList();

// ---- Situation loads -----------------------------------------------------------
// The windows' part of the end of a tagged load: the screen width shown, the
// focus list on focusobj, the graphics buttons, the date, and the dash-board
// windows kept apart at the sizes they came back at.
void FinishSituationLoad();

}  // namespace instruments
