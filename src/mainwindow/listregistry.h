#pragma once
// Every open window that shows body lists registers here, and
// Module1::RefreshObjectLists runs the registered steps in their fixed order:
// by step number, then slot, then sub-step (boxes refresh slot by slot, each
// slot's delta-longitude, distance, orbit and thrust box in turn).
#include <functional>
#include <vector>

namespace ui {

// Step numbers of the refresh order.
enum ListStep : int {
    StepEditElements = 1,
    StepBoxes = 2,        // sub: 0 delta-longitude, 1 distance, 2 orbit, 3 thrust
    StepPointer = 3,
    StepRotating = 4,
    StepFocusRefill = 5,
    StepObjectClass = 6,
    StepControlCenterRefill = 7,
    StepAutoPilot = 8,
    StepSpectrum = 9,
    StepObjEdit = 10,
    StepOrbitCalculator = 11,
    StepCreateObjects = 12,
    StepRefBox1Refill = 13,
    StepRefBox2Refill = 14,
    StepRefBoxOrbitRefill = 15,
    StepFocusReselect = 16,
    StepRefBox1Reselect = 17,
    StepRefBox2Reselect = 18,
    StepRefBoxOrbitReselect = 19,
    StepControlCenterReselect = 20,
};

class ObjectListRegistry {
public:
    // Registers a step for owner (a window); returns nothing, the owner
    // removes all of its steps with Remove when it unloads.
    void Add(const void* owner, int step, int slot, int sub, std::function<void()> run);
    void Remove(const void* owner);
    // Runs every registered step in order. A step registered or removed
    // while running (a click handler closing its window) takes effect from
    // the next refresh.
    void RunAll();
    bool Empty() const { return entries_.empty(); }

private:
    struct Entry {
        const void* owner;
        int step, slot, sub;
        long long seq;
        std::function<void()> run;
    };
    std::vector<Entry> entries_;
    long long seq_ = 0;
};

ObjectListRegistry& ObjectLists();

}  // namespace ui
