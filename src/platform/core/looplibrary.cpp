/*
 * Opens a shared module, looks up its RunLoop and returns either a callable pointer or a text
 * telling which step failed. The query for the module's choice borrows the copy already loaded, so
 * it has text to give only after a successful load.
 */
#include "platform/core/looplibrary.h"

#include <dlfcn.h>

#include <cstring>

namespace platform {

namespace {

// Copies the pointer's bits, as C++ does not promise a cast from an object pointer to a function
// pointer; differing sizes stop the build.
template <class Fn>
Fn Resolve(void* sym) {
    Fn fn = nullptr;
    static_assert(sizeof(fn) == sizeof(sym));
    std::memcpy(&fn, &sym, sizeof(fn));
    return fn;
}

}  // namespace

LoopLibraryLoad LoadLoopLibrary(const std::string& path) {
    LoopLibraryLoad out;
    if (path.empty()) {
        out.problem = "no file was named";
        return out;
    }
    // RTLD_NOW makes a missing function fail here, not in the middle of a run.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Read once into a variable, because dlerror clears its message when called.
        const char* why = ::dlerror();
        out.problem = std::string("it could not be loaded (") + (why ? why : "unknown reason") + ")";
        return out;
    }
    void* sym = ::dlsym(handle, "RunLoop");
    if (!sym) {
        ::dlclose(handle);
        out.problem = "it has no RunLoop";
        return out;
    }
    // The module is never closed: the returned function must stay callable.
    out.runLoop = Resolve<RunLoopFn>(sym);
    return out;
}

RunLoopFn LoadRunLoop(const std::string& path) { return LoadLoopLibrary(path).runLoop; }

std::string LoopLibraryChoice(const std::string& path) {
    // Only a module that is already loaded is asked; nothing is loaded here.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!handle) return {};
    using InfoFn = void (*)(int32_t*, int32_t*);
    void* sym = ::dlsym(handle, "VorquelChoice");
    std::string text;
    if (sym) {
        int32_t kernel = 0, threads = 0;
        Resolve<InfoFn>(sym)(&kernel, &threads);
        const char* set = kernel == 3 ? "AVX-512" : kernel == 2 ? "AVX2 + FMA" : "x86-64";
        text = std::string("instruction set ") + set + ", " + std::to_string(threads) +
               (threads == 1 ? " thread" : " threads");
    }
    ::dlclose(handle);  // drops only the reference taken above
    return text;
}

}  // namespace platform
