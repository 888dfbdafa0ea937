#include <algorithm>
#include <utility>
#include <vector>

#include "engine/bodycolumns.h"
#include "engine/closeup.h"
#include "engine/module1.h"

namespace Module1 {
namespace {

// Closes the column up over the bodies in gone (rising, each a body of the
// table of last bodies): the others keep their order. The places above the
// new end are left as deleting the bodies one at a time from the highest down
// leaves them (a body added there later finds those values until its creator
// sets them): a deleted run at the very top keeps its own values, and every
// other place above the end holds a copy of the last body that stays.
template <class A>
void CloseUp(A& arr, const std::vector<int>& gone, int last) {
    engine::CloseUpOver(gone, last, [&arr](int to, int from) { arr[to] = std::move(arr[from]); });
    const int end = last - static_cast<int>(gone.size());
    int top = last;  // the run of deleted bodies at the top starts above this
    for (auto k = gone.rbegin(); k != gone.rend() && *k == top; ++k) --top;
    if (end < 1) return;
    for (int n = end + 1; n <= top; ++n) arr[n] = arr[end];
}

// Bodies of gone before (below) index, gone rising.
int GoneBelow(const std::vector<int>& gone, int index) {
    return static_cast<int>(std::lower_bound(gone.begin(), gone.end(), index) - gone.begin());
}

// A stored body index after the bodies in gone left: one above them moves
// down with its body; one that pointed at a deleted body points nowhere (0).
int Renumbered(int index, const std::vector<int>& gone) {
    if (index < 1) return index;
    if (std::binary_search(gone.begin(), gone.end(), index)) return 0;
    return index - GoneBelow(gone, index);
}

// The focus after the bodies in gone left, one at a time from the highest
// down: it moves with its body; on a deleted body it passes to the body that
// moves into the place; on the last body, when that goes, to the new last.
int FocusAfter(int focus, const std::vector<int>& gone, int last, bool& cleared) {
    int objects = last;
    for (auto k = gone.rbegin(); k != gone.rend(); ++k) {
        if (focus > *k && focus <= objects) --focus;
        --objects;
        if (focus > objects) {
            focus = objects;
            cleared = true;
        }
    }
    return focus;
}

// Takes the bodies in gone (rising, distinct, all bodies) out of the table in
// one pass over each column, with the same result as deleting them one at a
// time from the highest down; the windows are told of each deletion in that
// order, and the labels above the new count are unloaded.
void RemoveFromTable(const std::vector<int>& gone) {
    auto& t = Bodies;
    auto& hooks = engine::Hooks();
    const int last = t.objects;
    bool cleared = false;
    t.focusobj = FocusAfter(t.focusobj, gone, last, cleared);
    engine::ForEachBodyColumn([&](const auto& column) { CloseUp(t.*column.member, gone, last); });

    // Stored indexes follow their bodies. An orientation toward a deleted
    // body has nothing left to point at and is switched off.
    const int remaining = last - static_cast<int>(gone.size());
    bool anyOrient = false;
    for (int i = 1; i <= remaining; ++i) {
        const int ref = t.ObjOrientRef[i];
        if (t.ObjOrientMode[i] != 0 && ref >= 1 && std::binary_search(gone.begin(), gone.end(), ref))
            t.ObjOrientMode[i] = 0;
        t.ObjOrientRef[i] = static_cast<int16_t>(Renumbered(ref, gone));
        t.ElementsRefIndex[i] = static_cast<int16_t>(Renumbered(t.ElementsRefIndex[i], gone));
        if (t.ObjOrientMode[i] != 0) anyOrient = true;
    }
    t.AnyOrientMode = anyOrient;

    hooks.BodiesDeleted(std::vector<int>(gone.rbegin(), gone.rend()));
    for (int n = 0; n < static_cast<int>(gone.size()); ++n) hooks.UnloadObjectLabel(last - n);
    t.objects = remaining;
    if (cleared) hooks.ClearDrawingArea();
}

// The bodies among ks, rising, each once.
std::vector<int> BodiesAmong(std::vector<int> ks) {
    std::erase_if(ks, [](int k) { return !Module1::Bodies.IsBody(k); });
    std::sort(ks.begin(), ks.end());
    ks.erase(std::unique(ks.begin(), ks.end()), ks.end());
    return ks;
}

void Delete(std::vector<int> ks, bool refresh) {
    const std::vector<int> gone = BodiesAmong(std::move(ks));
    if (gone.empty()) return;
    RemoveFromTable(gone);
    if (Loop.DeletionBatchDepth > 0) {
        Loop.DeletionBatchDeleted = true;
        return;
    }
    if (refresh) {
        ResetObjectLabels();
        RefreshObjectLists();
    }
    engine::Hooks().ReselectFocusList();
}

}  // namespace

void DeleteObject(int k) { Delete({k}, true); }

void DeleteObjectNoRefresh(int k) { Delete({k}, false); }

void DeleteObjects(std::vector<int> ks) { Delete(std::move(ks), true); }

void DeleteObjectsNoRefresh(std::vector<int> ks) { Delete(std::move(ks), false); }

DeletionBatch::DeletionBatch() { ++Loop.DeletionBatchDepth; }

DeletionBatch::~DeletionBatch() {
    if (--Loop.DeletionBatchDepth > 0 || !Loop.DeletionBatchDeleted) return;
    Loop.DeletionBatchDeleted = false;
    ResetObjectLabels();
    RefreshObjectLists();
    engine::Hooks().ReselectFocusList();
}

void ResetObjectLabels() { engine::Hooks().ResetObjectLabels(); }

void RefreshObjectLists() { engine::Hooks().RefreshObjectLists(); }

}  // namespace Module1
