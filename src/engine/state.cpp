#include "engine/state.h"

#include "engine/hooks.h"
#include "engine/orbital.h"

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
}
}  // namespace Module1

namespace engine {
namespace {
EngineHooks silentHooks;
EngineHooks* installed = &silentHooks;
}  // namespace

EngineHooks& Hooks() { return *installed; }
void SetHooks(EngineHooks* h) { installed = h ? h : &silentHooks; }
}  // namespace engine
