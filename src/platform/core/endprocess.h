#pragma once
// Ending the process at once, skipping everything an orderly end does. A
// stand-in can take its place, so that a test program that reaches it fails
// the test instead of ending quietly with success.
#include <functional>

namespace platform {

[[nodiscard]] bool EndProcessNow(int code);  // false: a stand-in took it, go on
void SetEndProcessStandIn(std::function<void(int code)> standIn);

}  // namespace platform
