#include "engine/gravity.h"

#include <cmath>

namespace engine {

void BuiltInStep(BodyTable& t, CollisionLists& c, void (*handleBatch)()) {
    const int n = t.objects;
    double* const mass = t.objmass.data();
    double* const x = t.objx.data();
    double* const y = t.objy.data();
    double* const z = t.objz.data();
    double* const vx = t.objvx.data();
    double* const vy = t.objvy.data();
    double* const vz = t.objvz.data();
    const double* const size = t.objsize.data();

    for (int i = 1; i <= n; ++i) {
        const double mui = mass[i] * EarthMu;
        // The inner bound is read again for every outer body: a merge may
        // have shrunk the table.
        const int m = t.objects;
        for (int j = i + 1; j <= m; ++j) {
            const double muj = mass[j] * EarthMu;
            const double dx = x[j] - x[i];
            const double dy = y[j] - y[i];
            const double dz = z[j] - z[i];
            const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
            if ((size[i] + size[j]) / 2 > r) {
                ++c.CollisionCount;
                if (c.CollisionCount <= MaxCollisionPairs) {
                    c.CollisionA[static_cast<std::size_t>(c.CollisionCount)] = j;
                    c.CollisionB[static_cast<std::size_t>(c.CollisionCount)] = i;
                }
            }
            // Two bodies at one point exert no force on each other.
            if (r == 0.0) continue;
            if (mui > 0) {
                const double a = mui / r / r / r;
                vx[j] = vx[j] - dx * a;
                vy[j] = vy[j] - dy * a;
                vz[j] = vz[j] - dz * a;
            }
            if (muj > 0) {
                const double a = muj / r / r / r;
                vx[i] = vx[i] + dx * a;
                vy[i] = vy[i] + dy * a;
                vz[i] = vz[i] + dz * a;
            }
        }
        if (c.CollisionA[1] > 0 && handleBatch) handleBatch();
    }
    const int last = t.objects;
    for (int j = 0; j <= last; ++j) {
        x[j] = x[j] + vx[j];
        y[j] = y[j] + vy[j];
        z[j] = z[j] + vz[j];
    }
}

}  // namespace engine
