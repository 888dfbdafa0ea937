#include "platform/core/looplibrary.h"

#include <dlfcn.h>

#include <cstring>

namespace platform {

RunLoopFn LoadRunLoop(const std::string& path) {
    if (path.empty()) return nullptr;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    void* sym = ::dlsym(handle, "RunLoop");
    if (!sym) {
        ::dlclose(handle);
        return nullptr;
    }
    // The module is never closed: the returned function must stay callable.
    RunLoopFn fn = nullptr;
    static_assert(sizeof(fn) == sizeof(sym));
    std::memcpy(&fn, &sym, sizeof(fn));
    return fn;
}

}  // namespace platform
