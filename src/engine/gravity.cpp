#include "engine/gravity.h"

#include <immintrin.h>

#include <cmath>
#include <vector>

namespace engine {

namespace {

// One pair visit exactly as the step defines it; the two-lane path below must
// give the same bits, so this is also the reference for its tail.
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

namespace {

struct Row {
    int i;
    int m;
    double mui;
    const double* x;
    const double* y;
    const double* z;
    const double* size;
    const double* mu;
    double* vx;
    double* vy;
    double* vz;
    double sx, sy, sz;
};

inline void RecordHits(int hits, int lanes, int i, int j, CollisionLists& c) {
    for (int lane = 0; lane < lanes; ++lane) {
        if (!(hits & (1 << lane))) continue;
        ++c.CollisionCount;
        if (c.CollisionCount <= MaxCollisionPairs) {
            c.CollisionA[static_cast<std::size_t>(c.CollisionCount)] = j + lane;
            c.CollisionB[static_cast<std::size_t>(c.CollisionCount)] = i;
        }
    }
}

// Partners in SSE2 lanes, two at a time; returns the first partner left for
// the scalar tail. Every lane does the same IEEE operations in the same order
// as the pair loop (correctly rounded divisions and square roots, no fused
// multiply-adds), so each partner's velocity comes out bit for bit as before.
// The outer body's own sums stay a scalar chain in ascending partner order: a
// skipped contribution is added as -0.0, the one value whose addition leaves
// every double (signed zeros included) unchanged.
int RowSse2(Row& w, CollisionLists& c) {
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d zero = _mm_setzero_pd();
    const __m128d negZero = _mm_set1_pd(-0.0);
    const __m128d xi = _mm_set1_pd(w.x[w.i]);
    const __m128d yi = _mm_set1_pd(w.y[w.i]);
    const __m128d zi = _mm_set1_pd(w.z[w.i]);
    const __m128d si = _mm_set1_pd(w.size[w.i]);
    const __m128d muiv = _mm_set1_pd(w.mui);
    const bool iAttracts = w.mui > 0;
    alignas(16) double cx[2], cy[2], cz[2];
    int j = w.i + 1;
    for (; j + 1 <= w.m; j += 2) {
        const __m128d dx = _mm_sub_pd(_mm_loadu_pd(w.x + j), xi);
        const __m128d dy = _mm_sub_pd(_mm_loadu_pd(w.y + j), yi);
        const __m128d dz = _mm_sub_pd(_mm_loadu_pd(w.z + j), zi);
        const __m128d r =
            _mm_sqrt_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy)), _mm_mul_pd(dz, dz)));
        // (size[i] + size[j]) / 2 halves exactly, as a product with 0.5 does.
        const int hits =
            _mm_movemask_pd(_mm_cmpgt_pd(_mm_mul_pd(_mm_add_pd(si, _mm_loadu_pd(w.size + j)), half), r));
        if (hits != 0) RecordHits(hits, 2, w.i, j, c);
        const __m128d apart = _mm_cmpneq_pd(r, zero);
        if (iAttracts) {
            const __m128d a = _mm_div_pd(_mm_div_pd(_mm_div_pd(muiv, r), r), r);
            const __m128d ovx = _mm_loadu_pd(w.vx + j);
            const __m128d ovy = _mm_loadu_pd(w.vy + j);
            const __m128d ovz = _mm_loadu_pd(w.vz + j);
            const __m128d nvx = _mm_sub_pd(ovx, _mm_mul_pd(dx, a));
            const __m128d nvy = _mm_sub_pd(ovy, _mm_mul_pd(dy, a));
            const __m128d nvz = _mm_sub_pd(ovz, _mm_mul_pd(dz, a));
            _mm_storeu_pd(w.vx + j, _mm_or_pd(_mm_and_pd(apart, nvx), _mm_andnot_pd(apart, ovx)));
            _mm_storeu_pd(w.vy + j, _mm_or_pd(_mm_and_pd(apart, nvy), _mm_andnot_pd(apart, ovy)));
            _mm_storeu_pd(w.vz + j, _mm_or_pd(_mm_and_pd(apart, nvz), _mm_andnot_pd(apart, ovz)));
        }
        const __m128d muj = _mm_loadu_pd(w.mu + j);
        const __m128d use = _mm_and_pd(apart, _mm_cmpgt_pd(muj, zero));
        if (_mm_movemask_pd(use) == 0) continue;
        const __m128d a = _mm_div_pd(_mm_div_pd(_mm_div_pd(muj, r), r), r);
        _mm_store_pd(cx, _mm_or_pd(_mm_and_pd(use, _mm_mul_pd(dx, a)), _mm_andnot_pd(use, negZero)));
        _mm_store_pd(cy, _mm_or_pd(_mm_and_pd(use, _mm_mul_pd(dy, a)), _mm_andnot_pd(use, negZero)));
        _mm_store_pd(cz, _mm_or_pd(_mm_and_pd(use, _mm_mul_pd(dz, a)), _mm_andnot_pd(use, negZero)));
        for (int l = 0; l < 2; ++l) {
            w.sx = w.sx + cx[l];
            w.sy = w.sy + cy[l];
            w.sz = w.sz + cz[l];
        }
    }
    return j;
}

// The same in four AVX lanes, for processors whose dividers take four doubles
// at the cost of two. AVX alone, without FMA, so nothing is fused.
__attribute__((target("avx"))) int RowAvx(Row& w, CollisionLists& c) {
    const __m256d half = _mm256_set1_pd(0.5);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d negZero = _mm256_set1_pd(-0.0);
    const __m256d xi = _mm256_set1_pd(w.x[w.i]);
    const __m256d yi = _mm256_set1_pd(w.y[w.i]);
    const __m256d zi = _mm256_set1_pd(w.z[w.i]);
    const __m256d si = _mm256_set1_pd(w.size[w.i]);
    const __m256d muiv = _mm256_set1_pd(w.mui);
    const bool iAttracts = w.mui > 0;
    alignas(32) double cx[4], cy[4], cz[4];
    int j = w.i + 1;
    for (; j + 3 <= w.m; j += 4) {
        const __m256d dx = _mm256_sub_pd(_mm256_loadu_pd(w.x + j), xi);
        const __m256d dy = _mm256_sub_pd(_mm256_loadu_pd(w.y + j), yi);
        const __m256d dz = _mm256_sub_pd(_mm256_loadu_pd(w.z + j), zi);
        const __m256d r = _mm256_sqrt_pd(
            _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy)), _mm256_mul_pd(dz, dz)));
        const int hits = _mm256_movemask_pd(
            _mm256_cmp_pd(_mm256_mul_pd(_mm256_add_pd(si, _mm256_loadu_pd(w.size + j)), half), r, _CMP_GT_OQ));
        if (hits != 0) RecordHits(hits, 4, w.i, j, c);
        const __m256d apart = _mm256_cmp_pd(r, zero, _CMP_NEQ_UQ);
        if (iAttracts) {
            const __m256d a = _mm256_div_pd(_mm256_div_pd(_mm256_div_pd(muiv, r), r), r);
            const __m256d ovx = _mm256_loadu_pd(w.vx + j);
            const __m256d ovy = _mm256_loadu_pd(w.vy + j);
            const __m256d ovz = _mm256_loadu_pd(w.vz + j);
            _mm256_storeu_pd(w.vx + j, _mm256_blendv_pd(ovx, _mm256_sub_pd(ovx, _mm256_mul_pd(dx, a)), apart));
            _mm256_storeu_pd(w.vy + j, _mm256_blendv_pd(ovy, _mm256_sub_pd(ovy, _mm256_mul_pd(dy, a)), apart));
            _mm256_storeu_pd(w.vz + j, _mm256_blendv_pd(ovz, _mm256_sub_pd(ovz, _mm256_mul_pd(dz, a)), apart));
        }
        const __m256d muj = _mm256_loadu_pd(w.mu + j);
        const __m256d use = _mm256_and_pd(apart, _mm256_cmp_pd(muj, zero, _CMP_GT_OQ));
        if (_mm256_movemask_pd(use) == 0) continue;
        const __m256d a = _mm256_div_pd(_mm256_div_pd(_mm256_div_pd(muj, r), r), r);
        _mm256_store_pd(cx, _mm256_blendv_pd(negZero, _mm256_mul_pd(dx, a), use));
        _mm256_store_pd(cy, _mm256_blendv_pd(negZero, _mm256_mul_pd(dy, a), use));
        _mm256_store_pd(cz, _mm256_blendv_pd(negZero, _mm256_mul_pd(dz, a), use));
        for (int l = 0; l < 4; ++l) {
            w.sx = w.sx + cx[l];
            w.sy = w.sy + cy[l];
            w.sz = w.sz + cz[l];
        }
    }
    return j;
}

int RowScalar(Row& w, CollisionLists&) { return w.i + 1; }

using RowFn = int (*)(Row&, CollisionLists&);

RowFn RowFor(int lanes) {
    if (lanes == 1) return &RowScalar;
    if (lanes == 2 || !__builtin_cpu_supports("avx")) return &RowSse2;
    return &RowAvx;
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
