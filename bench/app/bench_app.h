#pragma once
// Shared set-up of the whole-program benchmarks.
#include <string>

namespace benchapp {
// The folder of the running benchmark program (where the loop library lies).
std::string ExeFolder();
}  // namespace benchapp
