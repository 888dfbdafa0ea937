#pragma once
// Shared set-up of the window-side benchmarks.
#include <string>

namespace benchui {
// The folder of the running benchmark program (where the loop library lies).
std::string ExeFolder();
}  // namespace benchui
