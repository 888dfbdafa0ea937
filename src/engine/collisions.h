#pragma once
#include <string>

namespace engine {

// Logs, merges and deletes the pairs of the current batch, then empties the
// lists. Always completes; leaves the loop timer as it found it.
void HandleCollisions();
// Records one pair outside the gravitation step.
void AddCollision(int a, int b);
void ClearCollisionLists();

// Pieces of the handling, reachable for tests.
std::string CollisionLogLine(int a, int b);
// Merges the pair into its heavier body; returns the absorbed body.
int MergePair(int a, int b);

}  // namespace engine
