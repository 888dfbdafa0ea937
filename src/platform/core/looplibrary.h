#pragma once
// Loading the loop library (a loadable module exporting RunLoop with C
// linkage) from the program folder.
#include <cstdint>
#include <string>

namespace platform {

using RunLoopFn = int16_t (*)(int32_t count, double* mass, double* x, double* y, double* z,
                              double* vx, double* vy, double* vz, double* size,
                              int32_t* collisionA, int32_t* collisionB);

inline constexpr const char* kLoopLibraryFileName = "Vorquel.so";

// Loads the module at path and resolves RunLoop; nullptr when either fails.
// The module stays loaded for the rest of the run.
RunLoopFn LoadRunLoop(const std::string& path);

}  // namespace platform
