#include "engine/bodycolumns.h"
#include "engine/module1.h"

namespace Module1 {
namespace {

template <class A>
void ShiftDown(A& arr, int k, int last) {
    for (int n = k; n < last; ++n) arr[n] = arr[n + 1];
}

// A stored body index after body k went: indexes above k move down with their
// bodies; one that pointed at k itself no longer points anywhere (0).
int Renumbered(int index, int k) {
    if (index == k) return 0;
    return index > k ? index - 1 : index;
}

void RemoveFromTable(int k) {
    auto& t = Bodies;
    const int last = t.objects;
    if (t.focusobj > k && t.focusobj <= last) --t.focusobj;
    engine::ForEachBodyColumn([&](const auto& column) { ShiftDown(t.*column.member, k, last); });

    // Stored indexes follow their bodies. An orientation toward the deleted
    // body has nothing left to point at and is switched off.
    bool anyOrient = false;
    for (int i = 1; i < last; ++i) {
        if (t.ObjOrientRef[i] == k && t.ObjOrientMode[i] != 0) t.ObjOrientMode[i] = 0;
        t.ObjOrientRef[i] = static_cast<int16_t>(Renumbered(t.ObjOrientRef[i], k));
        t.ElementsRefIndex[i] = static_cast<int16_t>(Renumbered(t.ElementsRefIndex[i], k));
        if (t.ObjOrientMode[i] != 0) anyOrient = true;
    }
    t.AnyOrientMode = anyOrient;
    engine::Hooks().BodyDeleted(k);
}

void Finish(bool refresh) {
    auto& t = Bodies;
    auto& hooks = engine::Hooks();
    if (refresh) ResetObjectLabels();
    hooks.UnloadObjectLabel(t.objects);
    --t.objects;
    if (refresh) RefreshObjectLists();
    if (t.focusobj > t.objects) {
        t.focusobj = t.objects;
        hooks.ClearDrawingArea();
    }
    hooks.ReselectFocusList();
}

}  // namespace

void DeleteObject(int k) {
    if (!Bodies.IsBody(k)) return;
    RemoveFromTable(k);
    Finish(true);
}

void DeleteObjectNoRefresh(int k) {
    if (!Bodies.IsBody(k)) return;
    RemoveFromTable(k);
    Finish(false);
}

void ResetObjectLabels() { engine::Hooks().ResetObjectLabels(); }

void RefreshObjectLists() { engine::Hooks().RefreshObjectLists(); }

}  // namespace Module1
