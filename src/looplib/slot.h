#pragma once
// A step's slot: its inputs, the units' sums and the state of each unit,
// shared by every thread that works on the step, and the work on it.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "looplib/unit.h"

namespace vorquel {

#ifdef VORQUEL_WIDEN_RACES
// A build for tests only: threads pause now and then at the points where they
// meet other threads' steps, so that orders of events that are rare on a
// quiet machine happen in every run.
inline void Widen() {
    thread_local uint32_t seed = static_cast<uint32_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    seed = seed * 1664525u + 1013904223u;
    if ((seed >> 28) < 4) std::this_thread::sleep_for(std::chrono::microseconds((seed >> 16) % 40));
}
#else
inline void Widen() {}
#endif

enum : uint8_t { kOpen = 0, kPublishing = 1, kPublished = 2 };

// One step's inputs and results. Threads that still read a slot are counted
// in `readers`; a slot is given to a new step only when none is left.
struct Slot {
    alignas(64) std::atomic<int> readers{0};
    alignas(64) std::atomic<int> next{0};     // the next unit nobody has taken
    alignas(64) std::atomic<int> reduced{0};  // groups whose sums are complete
    int n = 0;
    int side = 0;
    int groups = 0;
    int units = 0;
    UnitFn unit = nullptr;
    Input in;
    UnitSpan span[kMaxUnits];
    int unitOf[kMaxGroups][kMaxGroups];  // row group, column group -> unit
    // A cache line each: threads publishing different units must not take
    // a line from each other.
    struct alignas(64) UnitState {
        std::atomic<uint8_t> v;
    };
    struct alignas(64) GroupWait {
        std::atomic<int> v;  // units still to publish into the group
    };
    UnitState state[kMaxUnits];
    GroupWait waiting[kMaxGroups];
    double x[kPadded], y[kPadded], z[kPadded], size[kPadded], mu[kPadded];
    double ax[kPadded], ay[kPadded], az[kPadded];
    // Each unit's sums: rows, then columns (none on the diagonal).
    double part[kMaxUnits][6][kMaxSide];
    std::mutex pairLock;  // taken only by units that found collisions
    std::vector<std::pair<int32_t, int32_t>> pairs;  // (lower, higher) in no particular order
};

// Sizes the groups for n bodies and lays out the units, larger ones first.
// Eight groups make 36 units, enough to share among the threads; more groups
// only from 256 bodies a group on, since a unit's sums travel between
// processors and the pairs it evaluates grow faster than its sums.
void LayOut(Slot& s, int n);

// This thread's working sums; nullptr when memory runs out.
Private* Mine();

// Takes units until none is left, then runs again the units still
// unpublished, in case their first taker has lost its processor.
void WorkSlot(Slot& s);

}  // namespace vorquel
