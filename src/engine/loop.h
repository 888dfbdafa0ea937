#pragma once
// The time-stepping loop. A run starts from the loop timer's tick and runs
// passes until Paused is found set at the end of a pass.

namespace engine {

// One run of passes (the body of the timer handler). A tick that arrives while
// a run is active does nothing, so runs never nest.
void RunFromTimer();

// One pass: orientation, thrust, gravitation, drawing, clock, recording
// services, autopilot, yield, collisions, time-step requests.
void OnePass();

// Orientation and thrust passes (run by OnePass when their gates are set).
void OrientationPass();
void ThrustPass();

// The gravitation step on the current table: built in, or through the loop
// library when it is in use and could be loaded.
void GravitationStep();

// Reverses the direction of time (forward = true restores it). Returns false
// when time already runs that way.
bool SetTimeDirection(bool forward);

}  // namespace engine
