/*
 * Scans the body table for infinities and NaNs and, at the first hit, sets both pause flags before
 * reporting through the hooks.
 */
#include "engine/finitecheck.h"

#include <cmath>
#include <string>

#include "engine/module1.h"

namespace engine {

int FirstNonFiniteBody() {
    const auto& t = Module1::Bodies;
    // The clamp keeps the scan within the highest body index even if the count is larger.
    const int n = t.objects < MaxBodyIndex ? t.objects : MaxBodyIndex;
    for (int i = 1; i <= n; ++i) {
        // x - x is 0 for every finite x and NaN otherwise, so one test covers
        // all seven values.
        const double zero = (t.objx[i] - t.objx[i]) + (t.objy[i] - t.objy[i]) + (t.objz[i] - t.objz[i]) +
                            (t.objvx[i] - t.objvx[i]) + (t.objvy[i] - t.objvy[i]) + (t.objvz[i] - t.objvz[i]) +
                            (t.objmass[i] - t.objmass[i]);
        // A NaN in any term makes the whole sum NaN, and NaN != 0 is true. This relies on strict
        // IEEE arithmetic; finite-math compiler options may fold x - x to 0.
        if (zero != 0) return i;
    }
    return 0;
}

bool CheckFiniteAfterPass() {
    const int i = FirstNonFiniteBody();
    if (i == 0) return true;
    Module1::Loop.Paused = true;
    Module1::Loop.UserPaused = true;
    Hooks().RunStopped("The run was paused: the position, velocity or mass of body " + std::to_string(i) + " \"" +
                       Module1::Bodies.objname[i] + "\" is no longer a finite number (at " +
                       Module1::MakeDateText(Module1::Clock.SecondsElapsed) +
                       "). The situation cannot be saved in this state.");
    return false;
}

}  // namespace engine
