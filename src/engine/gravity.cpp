#include "engine/gravity.h"

#include <immintrin.h>

#include <cmath>
#include <vector>

#include "engine/gravity_row.h"

namespace engine {

namespace {

// One pair visit exactly as the step defines it; the lane paths
// (gravity_row.h) must give the same bits, so this is also the reference for
// their tail.
inline void VisitPair(int i, int j, double mui, double muj, const double* x, const double* y, const double* z,
                      const double* size, double* vx, double* vy, double* vz, double& sx, double& sy, double& sz,
                      CollisionLists& c) {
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
    if (r == 0.0) return;
    if (mui > 0) {
        const double a = mui / r / r / r;
        vx[j] = vx[j] - dx * a;
        vy[j] = vy[j] - dy * a;
        vz[j] = vz[j] - dz * a;
    }
    if (muj > 0) {
        const double a = muj / r / r / r;
        sx = sx + dx * a;
        sy = sy + dy * a;
        sz = sz + dz * a;
    }
}

}  // namespace

namespace builtin_step {

void RecordHits(int hits, int lanes, int i, int j, CollisionLists& c) {
    for (int lane = 0; lane < lanes; ++lane) {
        if (!(hits & (1 << lane))) continue;
        ++c.CollisionCount;
        if (c.CollisionCount <= MaxCollisionPairs) {
            c.CollisionA[static_cast<std::size_t>(c.CollisionCount)] = j + lane;
            c.CollisionB[static_cast<std::size_t>(c.CollisionCount)] = i;
        }
    }
}

}  // namespace builtin_step

namespace {

using builtin_step::Row;

// Two SSE2 lanes, which every x86-64 processor has.
struct Sse2 {
    using V = __m128d;
    static constexpr int Lanes = 2;
    static V Set(double d) { return _mm_set1_pd(d); }
    static V Load(const double* p) { return _mm_loadu_pd(p); }
    static void Store(double* p, V v) { _mm_storeu_pd(p, v); }
    static V Sqrt(V v) { return _mm_sqrt_pd(v); }
    static V Greater(V a, V b) { return _mm_cmpgt_pd(a, b); }
    static V NotEqual(V a, V b) { return _mm_cmpneq_pd(a, b); }
    static V And(V a, V b) { return _mm_and_pd(a, b); }
    static int Mask(V v) { return _mm_movemask_pd(v); }
    static V Select(V mask, V yes, V no) { return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no)); }
};

int RowScalar(Row& w, CollisionLists&) { return w.i + 1; }

using RowFn = int (*)(Row&, CollisionLists&);

RowFn RowFor(int lanes) {
    if (lanes == 1) return &RowScalar;
    if (lanes == 2 || !__builtin_cpu_supports("avx")) return &builtin_step::RowLanes<Sse2>;
    return &builtin_step::RowAvx;
}

// Scratch of the built-in step, one per thread (a cache, refilled by every
// step).
struct BuiltInStepScratch {
    std::vector<double> mu;
};
thread_local BuiltInStepScratch Scratch;

}  // namespace

int UseBuiltInStepLanes(int lanes) {
    if (lanes != 1 && lanes != 2) lanes = 4;  // anything else: the widest there is
    if (lanes == 4 && !__builtin_cpu_supports("avx")) lanes = 2;
    Module1::Loop.BuiltInStepLanes = lanes;
    return lanes;
}

void BuiltInStep(BodyTable& t, CollisionLists& c, void (*handleBatch)()) {
    const int n = t.objects;
    const double* const mass = t.objmass.data();
    double* const x = t.objx.data();
    double* const y = t.objy.data();
    double* const z = t.objz.data();
    double* const vx = t.objvx.data();
    double* const vy = t.objvy.data();
    double* const vz = t.objvz.data();
    const double* const size = t.objsize.data();

    // Attracting parameters, computed once instead of once per pair; a merge
    // changes masses, so they are taken again after every batch.
    Scratch.mu.resize(t.objmass.size());
    double* const mu = Scratch.mu.data();
    auto takeMasses = [&] {
        const int last = t.objects;
        for (int k = 0; k <= last; ++k) mu[k] = mass[k] * EarthMu;
    };
    takeMasses();
    const RowFn rowFn = RowFor(Module1::Loop.BuiltInStepLanes);

    for (int i = 1; i <= n; ++i) {
        // The inner bound is read again for every outer body: a merge may
        // have shrunk the table.
        Row w{i, t.objects, mu[i], x, y, z, size, mu, vx, vy, vz, vx[i], vy[i], vz[i]};
        int j = rowFn(w, c);
        for (; j <= w.m; ++j) VisitPair(i, j, w.mui, mu[j], x, y, z, size, vx, vy, vz, w.sx, w.sy, w.sz, c);
        vx[i] = w.sx;
        vy[i] = w.sy;
        vz[i] = w.sz;

        if (c.CollisionA[1] > 0 && handleBatch) {
            handleBatch();
            takeMasses();
        }
    }
    const int last = t.objects;
    for (int j = 0; j <= last; ++j) {
        x[j] = x[j] + vx[j];
        y[j] = y[j] + vy[j];
        z[j] = z[j] + vz[j];
    }
}

}  // namespace engine
