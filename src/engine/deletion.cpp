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
    ShiftDown(t.objname, k, last);
    ShiftDown(t.objx, k, last);
    ShiftDown(t.objy, k, last);
    ShiftDown(t.objz, k, last);
    ShiftDown(t.objvx, k, last);
    ShiftDown(t.objvy, k, last);
    ShiftDown(t.objvz, k, last);
    ShiftDown(t.objmass, k, last);
    ShiftDown(t.objcolor, k, last);
    ShiftDown(t.ObjTrailColor, k, last);
    ShiftDown(t.objref, k, last);
    ShiftDown(t.objsize, k, last);
    ShiftDown(t.objdirx, k, last);
    ShiftDown(t.objdiry, k, last);
    ShiftDown(t.objdirz, k, last);
    ShiftDown(t.ObjThrust, k, last);
    ShiftDown(t.ObjThrustOn, k, last);
    ShiftDown(t.ObjOrientMode, k, last);
    ShiftDown(t.ObjOrientRef, k, last);
    ShiftDown(t.ObjOrientText, k, last);
    ShiftDown(t.ElementsRefIndex, k, last);
    ShiftDown(t.OutputBody, k, last);
    ShiftDown(t.ElemSemiMajorAxis, k, last);
    ShiftDown(t.ElemEccentricity, k, last);
    ShiftDown(t.ElemInclination, k, last);
    ShiftDown(t.ElemArgPeriapsis, k, last);
    ShiftDown(t.ElemLonAscNode, k, last);
    ShiftDown(t.ElemMeanAnomaly, k, last);
    ShiftDown(t.ElemTrueAnomaly, k, last);
    ShiftDown(t.ElemTrueLongitude, k, last);
    ShiftDown(t.ElemPeriod, k, last);
    ShiftDown(t.ElemPeriapsisDist, k, last);
    ShiftDown(t.ElemApoapsisDist, k, last);
    ShiftDown(t.PrevScreenX, k, last);
    ShiftDown(t.PrevScreenY, k, last);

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
