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

void ResetEngineState() {
    Bodies = engine::BodyTable{};
    Clock = engine::SimClock{};
    Collisions = engine::CollisionLists{};
    Loop = engine::LoopState{};
    View = engine::ViewState{};
    Autopilot = engine::AutopilotList{};
    Orbital = engine::OrbitalState{};
    Recording = engine::RecordingSettings{};
}
}  // namespace Module1

namespace engine {
namespace {
std::vector<StateReset>& StateResets() {
    static std::vector<StateReset> resets;
    return resets;
}
}  // namespace

bool AddStateReset(StateReset reset) {
    StateResets().push_back(reset);
    return true;
}
}  // namespace engine

void Module1::ResetAllState() {
    ResetEngineState();
    for (engine::StateReset reset : engine::StateResets()) reset();
}

namespace engine {
namespace {
EngineHooks silentHooks;
EngineHooks* installed = &silentHooks;
}  // namespace

EngineHooks& Hooks() { return *installed; }
void SetHooks(EngineHooks* h) { installed = h ? h : &silentHooks; }
}  // namespace engine
