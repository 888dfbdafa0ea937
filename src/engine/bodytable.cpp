/*
 * Looks bodies up by name and resets or shifts entries of the shared Bodies table, where bodies
 * occupy indexes 1 to objects, so a lookup result of 0 means no match.
 */
#include "engine/module1.h"
#include "platform/core/elide.h"

namespace Module1 {

int FindObjectShownAs(const std::string& shown) {
    int found = 0;
    for (int i = 1; i <= Bodies.objects; ++i) {
        // The search runs on after a match, so among several matching bodies the highest index
        // wins.
        if (platform::ShowsText(shown, Bodies.objname[i])) found = i;
    }
    return found;
}

int FindObjectByName(const std::string& name) {
    int found = 0;
    for (int i = 1; i <= Bodies.objects; ++i) {
        if (Bodies.objname[i] == name) found = i;
    }
    return found;
}

int32_t MakeTrailColor(int32_t /*color*/) { return 16777215; }

void ClearDriveState(int i) {
    auto& t = Bodies;
    t.objdirx[i] = t.objdiry[i] = t.objdirz[i] = 0;
    t.ObjThrust[i] = 0;
    t.ObjThrustOn[i] = false;
    t.ObjOrientMode[i] = 0;
    t.ObjOrientRef[i] = 0;
    t.ObjOrientText[i].clear();
}

void RecenterOnBody1() {
    auto& t = Bodies;
    if (t.objects < 1) return;
    // The offsets are taken before the loop because its first pass zeroes body 1; reading them
    // from the table inside it would leave the later bodies unshifted.
    const double ox = -t.objx[1], oy = -t.objy[1], oz = -t.objz[1];
    const double ovx = -t.objvx[1], ovy = -t.objvy[1], ovz = -t.objvz[1];
    for (int i = 1; i <= t.objects; ++i) {
        t.objx[i] += ox;
        t.objy[i] += oy;
        t.objz[i] += oz;
        t.objvx[i] += ovx;
        t.objvy[i] += ovy;
        t.objvz[i] += ovz;
    }
}

}  // namespace Module1
