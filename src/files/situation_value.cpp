/*
 * Looks up a body by name and copies the engine's body table, column by column, into a situation's
 * rows.
 */
#include "files/situation_value.h"

#include <algorithm>

namespace files {

int LastBodyNamed(const BodyRows& t, const std::string& name) {
    // The scan has no early exit: a name at 2 and 5 gives 5.
    int found = 0;
    for (int i = 1; i <= t.objects; ++i)
        if (t.objname[i] == name) found = i;
    return found;
}

BodyRows RowsOf(const engine::BodyTable& t) {
    BodyRows rows;
    // Row 0 is copied too: objects 3 gives 4 rows, and a negative count still gives one.
    const int n = std::clamp(t.objects, 0, engine::MaxBodyIndex) + 1;
    engine::ForEachBodyColumnOf<engine::BodyTable, BodyRows>([&](const auto& from, const auto& to) {
        (rows.*to.member).Assign((t.*from.member).data(), n);
    });
    rows.objects = t.objects;
    rows.focusobj = t.focusobj;
    rows.AnyOrientMode = t.AnyOrientMode;
    return rows;
}

}  // namespace files
