#include "mainwindow/listregistry.h"

#include <algorithm>

namespace ui {

void ObjectListRegistry::Add(const void* owner, int step, int slot, int sub, std::function<void()> run) {
    entries_.push_back(Entry{owner, step, slot, sub, seq_++, std::move(run)});
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.step != b.step) return a.step < b.step;
        if (a.slot != b.slot) return a.slot < b.slot;
        if (a.sub != b.sub) return a.sub < b.sub;
        return a.seq < b.seq;
    });
}

void ObjectListRegistry::Remove(const void* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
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

ObjectListRegistry& ObjectLists() {
    static ObjectListRegistry registry;
    return registry;
}

}  // namespace ui
