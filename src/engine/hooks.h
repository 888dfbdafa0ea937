#pragma once
// How the engine reaches the windows. The main window installs an
// implementation; without one every call does nothing (the time-step report
// is still written), so the engine runs and is tested without a display.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct TimeRateText {
    std::string caption;  // "Time Step -- Seconds" / "-- Days" / "-- Years"
    std::string number;   // the step formatted with the row's mask
};

class EngineHooks {
public:
    virtual ~EngineHooks() = default;

    // Loop timer (Form1.Timer1).
    virtual void StopTimer() {}
    virtual void StartTimer() {}
    virtual bool TimerEnabled() const { return false; }

    // Window-side steps of a pass.
    virtual void ShowReferenceBoxes() {}
    virtual void Plot() {}
    virtual void RecordingServices() {}
    virtual void RunAutoPilotCommand() {}
    virtual void DoEvents() {}
    virtual void AutoTimeStepCheck() {}
    // The report line of a change the automatic check made: by default
    // engine::AppendTimeStepReport.
    virtual void WriteTimeStepReport(double secondsElapsed, const std::string& dateText, int p, int q);
    // The loop library cannot be used (said once; the built-in step goes on).
    virtual void LoopLibraryFailed(const std::string& /*text*/) {}

    // A short message for the user (a time-step change that was refused).
    virtual void Tell(const std::string& /*message*/) {}
    // The loop paused the run by itself (Paused is already set): why.
    virtual void RunStopped(const std::string& /*why*/) {}

    // Time-rate window texts after a change of the step.
    virtual void TimeRateChanged(const TimeRateText&) {}
    // The rotating-frame dialog follows a reversal of time.
    virtual void RotateDirectionChanged() {}

    // Body labels and lists after a change of the body set.
    virtual void ResetObjectLabels() {}
    virtual void UnloadObjectLabel(int /*index*/) {}
    virtual void RefreshObjectLists() {}
    virtual void ClearDrawingArea() {}
    virtual void ReselectFocusList() {}
    // Body k left the table: window-side body indexes move down with their
    // bodies (and one that pointed at k is cleared).
    virtual void BodyDeleted(int /*k*/) {}
    // Several bodies left the table, one after another from the highest
    // index down (so each index is the body's place both before the first
    // deletion and at its own turn); the window side may take them in one
    // go. By default BodyDeleted for each.
    virtual void BodiesDeleted(const std::vector<int>& ks) {
        for (int k : ks) BodyDeleted(k);
    }
};

EngineHooks& Hooks();
// Installs h (nullptr restores the silent default). The engine does not own it.
void SetHooks(EngineHooks* h);

// What is plugged into the engine from outside: the window side's hooks and
// the clock slices measure themselves by (loop.h). Whoever installs one (the
// main window, a test's fixture) takes it out again; Module1::ResetAllState
// leaves them alone.
struct EnginePlugs {
    EngineHooks silentHooks;             // answers while nothing is installed
    EngineHooks* hooks = nullptr;        // the installed window side
    std::function<double()> sliceClock;  // unset: the machine's steady clock
};
extern EnginePlugs Plugs;

}  // namespace engine
