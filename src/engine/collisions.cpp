#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/collisions.h"
#include "engine/module1.h"
#include "platform/core/append.h"
#include "platform/core/errorrecord.h"
#include "platform/core/numtext.h"
#include "platform/core/progfolder.h"

namespace Module1 {

namespace {
constexpr double kSpherePi = 3.14159265358979;
}

double SphereVolume(double d) { return d * d * d * kSpherePi / 6; }

double DensityOf(double mass, double d) {
    const double volume = SphereVolume(d);
    if (volume == 0) return 0;
    return mass / Clock.timescale / Clock.timescale / volume;
}

double DiameterFromDensity(double mass, double density) {
    const double v = mass / Clock.timescale / Clock.timescale / density;
    return std::pow(6 * v / kSpherePi, 1.0 / 3.0);
}

}  // namespace Module1

namespace engine {

std::string CollisionLogLine(int a, int b) {
    using namespace Module1;
    const double dt = Clock.timescale;
    const auto& t = Bodies;
    const double ddx = t.objvx[a] / dt - t.objvx[b] / dt;
    const double ddy = t.objvy[a] / dt - t.objvy[b] / dt;
    const double ddz = t.objvz[a] / dt - t.objvz[b] / dt;
    const double impact = std::sqrt(std::fabs(ddx * ddx + ddy * ddy + ddz * ddz));
    const double escape = 797200865793878.0 * (t.objmass[b] / dt / dt + t.objmass[a] / dt / dt) /
                          (t.objsize[b] / 2 + t.objsize[a] / 2);
    const double excess = std::sqrt(std::fabs(impact * impact - escape));
    return Collisions.ReportDateText + ", " + Collisions.IsItNameRead + ", " + t.objname[a] + ", " +
           t.objname[b] + ", " + platform::Str(impact) + ", " + platform::Str(excess) + "\r\n";
}

int MergePair(int a, int b) {
    using namespace Module1;
    auto& t = Bodies;
    const double ma = t.objmass[a], mb = t.objmass[b];
    const double m = ma + mb;
    double va[3] = {t.objvx[a], t.objvy[a], t.objvz[a]};
    double vb[3] = {t.objvx[b], t.objvy[b], t.objvz[b]};
    double v[3];
    if (m != 0) {
        for (double& c : va) if (!std::isfinite(c)) c = 0;
        for (double& c : vb) if (!std::isfinite(c)) c = 0;
        for (int k = 0; k < 3; ++k) v[k] = (mb * vb[k] + ma * va[k]) / m;
    } else {
        for (int k = 0; k < 3; ++k) v[k] = (vb[k] + va[k]) / 2;
    }
    const int survivor = ma > mb ? a : b;
    const int other = survivor == a ? b : a;

    // With no total mass the density blend has no meaning: the survivor keeps
    // its diameter. A blend that gives no usable diameter (invisible bodies
    // carry negative diameters) falls back to the larger of the two.
    double d = t.objsize[survivor];
    if (m != 0) {
        const double dens = mb / m * DensityOf(mb, t.objsize[b]) + ma / m * DensityOf(ma, t.objsize[a]);
        const double blended = dens > 0 ? DiameterFromDensity(m, dens) : std::nan("");
        d = std::isfinite(blended) ? blended : std::max(t.objsize[a], t.objsize[b]);
    }
    t.objvx[survivor] = v[0];
    t.objvy[survivor] = v[1];
    t.objvz[survivor] = v[2];
    t.objmass[survivor] = m;
    t.objsize[survivor] = d;
    if (t.focusobj == other) t.focusobj = survivor;
    // The merged body goes on as the survivor, so orientations toward the
    // absorbed body turn to it; the survivor's own one toward its partner
    // has nothing left to point at and is switched off with the deletion.
    for (int i = 1; i <= t.objects; ++i) {
        if (i != survivor && t.ObjOrientRef[i] == other) t.ObjOrientRef[i] = static_cast<int16_t>(survivor);
    }
    return other;
}

void HandleCollisions() {
    using namespace Module1;
    auto& hooks = Hooks();
    // Handling must not restart a timer that was stopped: a pause that came
    // before the pass stays a pause, and a run's timer stays off while its
    // slices go on.
    const bool timerWasOn = hooks.TimerEnabled();
    hooks.StopTimer();

    std::array<int, MaxCollisionPairs> absorbed{};
    int absorbedCount = 0;
    // The batch's log lines go to the file in one append.
    std::string log;
    for (int k = 1; k <= MaxCollisionPairs && Collisions.CollisionA[static_cast<std::size_t>(k)] > 0; ++k) {
        const int a = Collisions.CollisionA[static_cast<std::size_t>(k)];
        const int b = Collisions.CollisionB[static_cast<std::size_t>(k)];
        if (!Bodies.IsBody(a) || !Bodies.IsBody(b)) continue;
        Collisions.ReportDateText = MakeDateText(Clock.SecondsElapsed);
        if (Collisions.CollisionsLogged < Bodies.objects) {
            ++Collisions.CollisionsLogged;
            log += CollisionLogLine(a, b);
        }
        if (a <= b) continue;
        // A body absorbed earlier in this batch is gone already; merging it
        // again would count its mass twice.
        const auto end = absorbed.begin() + absorbedCount;
        if (std::find(absorbed.begin(), end, a) != end || std::find(absorbed.begin(), end, b) != end) continue;
        absorbed[static_cast<std::size_t>(absorbedCount++)] = MergePair(a, b);
    }
    // A log that cannot be written does not stop the merge; one another
    // program holds is kept and written when it lets go.
    const std::string logPath = platform::ProgramFolder() + "/collisions.dat";
    if (!log.empty() && !platform::AppendTaken(platform::AppendRecord(logPath, log)))
        platform::RecordFailureHere(platform::FailureKind::SkippedStatement,
                                    "lines of the collision log could not be written");
    // The absorbed bodies go together: the table closes up once and the
    // labels and lists are refreshed once for the whole batch.
    DeleteObjects(std::vector<int>(absorbed.begin(), absorbed.begin() + absorbedCount));
    ClearCollisionLists();
    if (timerWasOn) hooks.StartTimer();
}

void ClearCollisionLists() {
    using namespace Module1;
    Collisions.CollisionCount = 0;
    Collisions.CollisionA.fill(0);
    Collisions.CollisionB.fill(0);
    Collisions.CollisionPending = false;
}

void AddCollision(int a, int b) {
    using namespace Module1;
    Collisions.CollisionPending = true;
    ++Collisions.CollisionCount;
    if (Collisions.CollisionCount >= 1 && Collisions.CollisionCount <= MaxCollisionPairs) {
        Collisions.CollisionA[static_cast<std::size_t>(Collisions.CollisionCount)] = a;
        Collisions.CollisionB[static_cast<std::size_t>(Collisions.CollisionCount)] = b;
    }
}

}  // namespace engine
