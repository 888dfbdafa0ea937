/*
 * Keeps the callbacks that open windows register and runs them when the body lists change. Entries
 * carry an owner pointer, used only for comparison in Remove, and a sequence number from one
 * shared counter. The run loops walk a copy and use that number to skip callbacks removed
 * meanwhile.
 */
#include "mainwindow/listregistry.h"

#include <algorithm>

#include "mainwindow/windowside.h"

namespace ui {

void ObjectListRegistry::Add(const void* owner, int step, int slot, int sub, std::function<void()> run) {
    entries_.push_back(Entry{owner, step, slot, sub, seq_++, std::move(run)});
    // Sorting on each Add lets RunAll simply walk the list. Step 2, slot 1, sub 3 comes before
    // step 2, slot 2, sub 0; full ties keep registration order.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.step != b.step) return a.step < b.step;
        if (a.slot != b.slot) return a.slot < b.slot;
        if (a.sub != b.sub) return a.sub < b.sub;
        return a.seq < b.seq;
    });
}

void ObjectListRegistry::Remove(const void* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
    std::erase_if(renumbers_, [owner](const Renumber& r) { return r.owner == owner; });
    // Another owner may have replaced this one, and its reselection must survive.
    if (focusOwner_ == owner) {
        focusOwner_ = nullptr;
        focusReselect_ = nullptr;
    }
}

void ObjectListRegistry::AddBodyDeleted(const void* owner, std::function<void(int)> renumber) {
    renumbers_.push_back(Renumber{owner, seq_++, std::move(renumber)});
}

void ObjectListRegistry::RunBodyDeleted(int k) {
    // A callback may add or remove registrations, which would invalidate iterators into
    // renumbers_. Ones added during the run wait for the next deletion.
    const std::vector<Renumber> all = renumbers_;
    for (const auto& r : all) {
        const bool stillThere = std::any_of(renumbers_.begin(), renumbers_.end(),
                                            [&](const Renumber& x) { return x.seq == r.seq; });
        if (stillThere && r.run) r.run(k);
    }
}

void ObjectListRegistry::SetFocusReselect(const void* owner, std::function<void()> run) {
    focusOwner_ = owner;
    focusReselect_ = std::move(run);
}

void ObjectListRegistry::RunFocusReselect() {
    // A copy: the reselection may unload the window.
    const std::function<void()> run = focusReselect_;
    if (run) run();
}

void ObjectListRegistry::RunAll() {
    // Work on a copy: a step may unload its own window.
    const std::vector<Entry> steps = entries_;
    for (const auto& e : steps) {
        const bool stillThere = std::any_of(entries_.begin(), entries_.end(),
                                            [&](const Entry& x) { return x.seq == e.seq; });
        if (stillThere && e.run) e.run();
    }
}

ObjectListRegistry& ObjectLists() { return WindowSide.bodyLists; }

}  // namespace ui
