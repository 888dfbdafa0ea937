#include "engine/state.h"

#include <vector>

#include "engine/hooks.h"
#include "engine/orbital.h"
#include "engine/recording.h"

namespace Module1 {
engine::BodyTable Bodies;
engine::SimClock Clock;
engine::CollisionLists Collisions;
engine::LoopState Loop;
engine::ViewState View;

void ResetAutopilotList() { Autopilot = engine::AutopilotList{}; }

void ResetEngineState() {
    Bodies = engine::BodyTable{};
    Clock = engine::SimClock{};
    Collisions = engine::CollisionLists{};
    Loop = engine::LoopState{};
    View = engine::ViewState{};
    ResetAutopilotList();
    Orbital = engine::OrbitalState{};
    Recording = engine::RecordingSettings{};
}
}  // namespace Module1

namespace engine {
// Libraries register from their own initialisers, in any order before main:
// the registry is initialised before any of them runs.
constinit StateResetRegistry StateResets;

bool AddStateReset(StateReset reset) {
    StateResets.resets.push_back(reset);
    return true;
}

EnginePlugs Plugs;

EngineHooks& Hooks() { return Plugs.hooks ? *Plugs.hooks : Plugs.silentHooks; }
void SetHooks(EngineHooks* h) { Plugs.hooks = h; }
}  // namespace engine

void Module1::ResetAllState() {
    ResetEngineState();
    for (engine::StateReset reset : engine::StateResets.resets) reset();
}
