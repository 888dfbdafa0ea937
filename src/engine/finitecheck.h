#pragma once
// A run that overflows must not carry on: every later step, drawing and save
// would work on infinities and NaNs. One cheap scan after each pass finds it.

namespace engine {

// The first body (1..objects) whose position, velocity or mass is not a
// finite number; 0 when there is none.
int FirstNonFiniteBody();

// After a pass: when a body has overflowed, pauses the run and tells the user
// which body and at what simulated time (EngineHooks::RunStopped). Returns
// whether the run may go on.
bool CheckFiniteAfterPass();

}  // namespace engine
