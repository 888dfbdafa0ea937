#pragma once
// Cheap resets for the fuzz targets. Every input must start from the same
// state so a failing input fails again on its own, but copying every
// 10001-slot table per input would spend most of the run on copying; only
// the slots an input can have written are put back.
#include <algorithm>

#include "engine/module1.h"

namespace fuzzsupport {

// Puts slots 0..hi of every per-body column back to a fresh table's values,
// and the table's own fields with them.
inline void ResetBodySlots(engine::BodyTable& t, int hi) {
    static const engine::BodyTable fresh;
    hi = std::clamp(hi, 0, engine::MaxBodyIndex);
    const auto reset = [hi](auto& column, const auto& from) {
        std::copy(from.data(), from.data() + hi + 1, column.data());
    };
    reset(t.objname, fresh.objname);
    reset(t.objref, fresh.objref);
    reset(t.objmass, fresh.objmass);
    reset(t.objx, fresh.objx);
    reset(t.objy, fresh.objy);
    reset(t.objz, fresh.objz);
    reset(t.objvx, fresh.objvx);
    reset(t.objvy, fresh.objvy);
    reset(t.objvz, fresh.objvz);
    reset(t.objsize, fresh.objsize);
    reset(t.objcolor, fresh.objcolor);
    reset(t.ObjTrailColor, fresh.ObjTrailColor);
    reset(t.objdirx, fresh.objdirx);
    reset(t.objdiry, fresh.objdiry);
    reset(t.objdirz, fresh.objdirz);
    reset(t.ObjThrust, fresh.ObjThrust);
    reset(t.ObjThrustOn, fresh.ObjThrustOn);
    reset(t.ObjOrientMode, fresh.ObjOrientMode);
    reset(t.ObjOrientRef, fresh.ObjOrientRef);
    reset(t.ObjOrientText, fresh.ObjOrientText);
    reset(t.ElementsRefIndex, fresh.ElementsRefIndex);
    // The element and screen columns start at 0 like the masses.
    for (auto* column : {&t.ElemSemiMajorAxis, &t.ElemEccentricity, &t.ElemInclination, &t.ElemArgPeriapsis,
                         &t.ElemLonAscNode, &t.ElemMeanAnomaly, &t.ElemTrueAnomaly, &t.ElemTrueLongitude,
                         &t.ElemPeriod, &t.ElemPeriapsisDist, &t.ElemApoapsisDist, &t.PrevScreenX, &t.PrevScreenY})
        reset(*column, fresh.objmass);
    reset(t.OutputBody, fresh.OutputBody);
    t.objects = fresh.objects;
    t.AnyOrientMode = fresh.AnyOrientMode;
    t.focusobj = fresh.focusobj;
}

// Entries 1..hi of the command list and its count back to empty.
inline void ResetAutopilotEntries(engine::AutopilotList& a, int hi) {
    hi = std::clamp(hi, 0, engine::MaxAutopilotCommands);
    for (int i = 0; i <= hi; ++i) {
        a.ApcLine[static_cast<std::size_t>(i)].clear();
        a.ApcTime[static_cast<std::size_t>(i)] = 0;
        a.ApcComment[static_cast<std::size_t>(i)].clear();
    }
    a.apc = 0;
    a.ApcNext = 1;
    a.ApcNextLine.clear();
}

}  // namespace fuzzsupport
