#pragma once
// Every open window that shows body lists registers here, and
// Module1::RefreshObjectLists runs the registered steps in their fixed order:
// by step number, then slot, then sub-step (boxes refresh slot by slot, each
// slot's delta-longitude, distance, orbit and thrust box in turn).
//
// The same registry carries what a deletion asks of the windows: every
// holder of a body index moves it down with the bodies (AddBodyDeleted), and
// the focus window takes up the focus body again (SetFocusReselect). A window
// removes everything it registered with Remove(owner) when it unloads.
// bodylists.h has the building blocks and one registration call per kind of
// window.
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

    // Renumbers a window's stored body indexes after body k left the table
    // (run before the lists are refreshed; bodies above k have moved down).
    void AddBodyDeleted(const void* owner, std::function<void(int k)> renumber);
    void RunBodyDeleted(int k);

    // The focus window's reselection at the end of a deletion; one owner at
    // a time (a later one replaces it).
    void SetFocusReselect(const void* owner, std::function<void()> run);
    void RunFocusReselect();

private:
    struct Entry {
        const void* owner;
        int step, slot, sub;
        long long seq;
        std::function<void()> run;
    };
    struct Renumber {
        const void* owner;
        long long seq;
        std::function<void(int)> run;
    };
    std::vector<Entry> entries_;
    std::vector<Renumber> renumbers_;
    const void* focusOwner_ = nullptr;
    std::function<void()> focusReselect_;
    long long seq_ = 0;
};

// The one registry of the program (windowside.h). Windows register while
// they are open and take their steps out when they unload, so
// Module1::ResetAllState leaves it alone.
ObjectListRegistry& ObjectLists();

}  // namespace ui
