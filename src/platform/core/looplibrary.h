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

// What loading found: the function, or why there is none.
struct LoopLibraryLoad {
    RunLoopFn runLoop = nullptr;
    std::string problem;  // empty when runLoop is set
};

// Loads the module at path and resolves RunLoop. The module stays loaded for
// the rest of the run.
LoopLibraryLoad LoadLoopLibrary(const std::string& path);
// The same, only the function (nullptr when loading failed).
RunLoopFn LoadRunLoop(const std::string& path);

// What the library at path chose for its steps, as a line of text: the
// instruction set and the thread count of a large step. Empty when it cannot
// tell (an older library, or none loaded).
std::string LoopLibraryChoice(const std::string& path);

}  // namespace platform
