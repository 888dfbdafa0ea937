#pragma once
// Ending the process at once, skipping everything an orderly end does. A
// stand-in can take its place, so that a test program that reaches it fails
// the test instead of ending quietly with success.
#include <functional>

namespace platform {

// Returns only when a stand-in took the end; the caller then goes on.
void EndProcessNow(int code);
void SetEndProcessStandIn(std::function<void(int code)> standIn);

}  // namespace platform
