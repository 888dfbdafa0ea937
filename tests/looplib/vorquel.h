/*
 * Opens a shared library from the test executable's folder, looks up three functions in it and
 * runs its step on a test's own tables. Lib and Races each load one library on first use and keep
 * it for the whole process, so thread and kernel settings carry over between calls. A caller must
 * find error empty before it calls through the pointers. The RunLib overloads end in one call that
 * passes raw array pointers.
 */
#pragma once
// The loop library as the program finds it: loaded beside the test program
// and called by name, with the body table's arrays passed in place.
#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/state.h"
#include "platform/core/progfolder.h"

namespace looplib_test {

using RunLoopFn = int16_t (*)(int32_t, double*, double*, double*, double*, double*, double*,
                              double*, double*, int32_t*, int32_t*);

struct Vorquel {
    RunLoopFn run = nullptr;
    void (*setThreads)(int32_t) = nullptr;
    int32_t (*setKernel)(int32_t) = nullptr;
    std::string error;
};

// On failure the error text is set and some pointers may be null. The handle is never closed,
// which keeps the functions valid until the process ends.
inline Vorquel Load(const std::string& file) {
    Vorquel v;
    const std::string path = platform::RunningExecutableFolder() + "/" + file;
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        v.error = dlerror();
        return v;
    }
    v.run = reinterpret_cast<RunLoopFn>(dlsym(h, "RunLoop"));
    v.setThreads = reinterpret_cast<void (*)(int32_t)>(dlsym(h, "VorquelSetThreads"));
    v.setKernel = reinterpret_cast<int32_t (*)(int32_t)>(dlsym(h, "VorquelSetKernel"));
    if (!v.run || !v.setThreads || !v.setKernel) v.error = "a function is missing in " + path;
    return v;
}

inline const Vorquel& Lib() {
    static const Vorquel lib = Load("Vorquel.so");
    return lib;
}

// The same library built with pauses where its threads meet.
inline const Vorquel& Races() {
    static const Vorquel lib = Load("VorquelRaces.so");
    return lib;
}

inline int16_t RunLib(const Vorquel& lib, engine::BodyTable& t, engine::CollisionLists& c, int32_t count) {
    return lib.run(count, t.objmass.data(), t.objx.data(), t.objy.data(), t.objz.data(), t.objvx.data(),
                   t.objvy.data(), t.objvz.data(), t.objsize.data(), c.CollisionA.data(),
                   c.CollisionB.data());
}

// The count is separate from t.objects so that a test can pass 0 or -4.
inline int16_t RunLib(engine::BodyTable& t, engine::CollisionLists& c, int32_t count) {
    return RunLib(Lib(), t, c, count);
}

inline int16_t RunLib(engine::BodyTable& t, engine::CollisionLists& c) { return RunLib(t, c, t.objects); }

inline void SetBody(engine::BodyTable& t, int i, double mass, double x, double y, double z, double size) {
    t.objmass[i] = mass;
    t.objx[i] = x;
    t.objy[i] = y;
    t.objz[i] = z;
    t.objvx[i] = t.objvy[i] = t.objvz[i] = 0.0;
    t.objsize[i] = size;
}

// Compares every slot, also those above objects, and unlike == tells 0.0 from -0.0.
inline bool SameBits(const engine::BodyArray<double>& a, const engine::BodyArray<double>& b) {
    return std::memcmp(a.data(), b.data(), sizeof(double) * engine::BodySlots) == 0;
}

}  // namespace looplib_test
