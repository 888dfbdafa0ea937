#pragma once
// Cheap resets for the fuzz targets. Every input must start from the same
// state so a failing input fails again on its own, but copying every
// 10001-slot table per input would spend most of the run on copying; only
// the slots an input can have written are put back.
#include <algorithm>

#include "engine/bodycolumns.h"
#include "engine/module1.h"

namespace fuzzsupport {

// Puts slots 0..hi of every per-body column back to a fresh table's values,
// and the table's own fields with them.
inline void ResetBodySlots(engine::BodyTable& t, int hi) {
    static const engine::BodyTable fresh;
    hi = std::clamp(hi, 0, engine::MaxBodyIndex);
    engine::ForEachBodyColumn([&t, hi](const auto& c) {
        const auto& from = fresh.*(c.member);
        std::copy(from.data(), from.data() + hi + 1, (t.*(c.member)).data());
    });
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
