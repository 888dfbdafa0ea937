#pragma once
// The loop library's state: one instance, for as long as the module stays
// loaded.
#include <atomic>
#include <mutex>

#include "looplib/dutyfit.h"
#include "looplib/kernels.h"
#include "looplib/pool.h"

namespace vorquel {

struct Library {
    std::mutex lock;  // one step at a time; the slots and the pool are shared
    Pool pool;
    DutyFit fit;
    Kernels rows{nullptr, nullptr};  // the chosen kernel, the best one until told otherwise
    int kernel = 0;                  // its number, 0 until chosen
    std::atomic<int> threads{0};     // 0: one per processor
};

// The library's one state, for as long as it stays loaded (no thread starts
// before the first step).
extern Library TheLibrary;

}  // namespace vorquel
