// The loop library: one whole gravitation step (kick from the positions at the
// start of the step, then drift) on the program's body table in place, with the
// colliding pairs written to the collision lists.
//
// Each pair of bodies is visited once, its pull used for both. The bodies are
// cut into at most 16 groups of equal size (a function of the body count
// only); a unit of work is a group's rows against a later (or the same)
// group's columns. A unit sums what its rows and its columns receive in a
// fixed order into sums of its own, and each body's acceleration adds its
// units' sums in a fixed order, so the result is bit-identical whatever the
// number of threads and whichever thread ran a unit. The kernel (AVX-512,
// AVX2 + FMA or plain x86-64) is chosen at run time; the results of different
// kernels agree to rounding, not bit for bit.
//
// Units are many more than threads and are taken by whichever thread is free.
// A step ends when every unit is published, not when every thread has
// checked in: a thread that lost its processor to another program while it
// held a unit is overtaken by the others, who run that unit again (same bits)
// and publish it first. Such a straggler works on a copy of the step's inputs
// that no later step overwrites while it still reads it. Helpers are kept on
// duty only for the processors other programs leave free, so that no thread
// of a step shares its processor.
#include <immintrin.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#define VORQUEL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kMaxIndex = 10000;   // bodies occupy 1..kMaxIndex, 0 is the focus point
constexpr int kMaxPairs = 100;     // collision list entries 1..kMaxPairs
constexpr double kEarthMu = 398600432896939.0;
constexpr int kMaxThreads = 256;
// Below this many bodies waking the workers costs more than the step.
constexpr int kParallelMinBodies = 192;
constexpr int kMinGroups = 8;
constexpr int kMaxGroups = 16;
constexpr int kChunk = 32;  // rows a kernel holds at once; group sizes are multiples of it
constexpr int kMaxSide = ((kMaxIndex + kMaxGroups - 1) / kMaxGroups + kChunk - 1) / kChunk * kChunk;
constexpr int kMaxUnits = kMaxGroups * (kMaxGroups + 1) / 2;
// Input tables hold bodies 1..groups*side and a chunk past them.
constexpr int kPadded = 1 + kMaxGroups * kMaxSide + kChunk;
// Where padding bodies sit, each a little further out than the one before.
// They have no mass, so they pull nothing; at these distances r^-3
// underflows to 0 while the squared distance stays finite and nonzero, so
// their sums stay finite too and never call for the careful kernel.
constexpr double kFarAway = 1e150;
constexpr double kFarApart = 0x1p-20;

#ifdef VORQUEL_WIDEN_RACES
// A build for tests only: threads pause now and then at the points where they
// meet other threads' steps, so that orders of events that are rare on a
// quiet machine happen in every run.
void Widen() {
    thread_local uint32_t seed = static_cast<uint32_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    seed = seed * 1664525u + 1013904223u;
    if ((seed >> 28) < 4) std::this_thread::sleep_for(std::chrono::microseconds((seed >> 16) % 40));
}
#else
inline void Widen() {}
#endif

enum Kernel : int32_t { kAuto = 0, kBaseline = 1, kAvx2 = 2, kAvx512 = 3 };

// What every unit of one step reads: copies of the bodies' places, sizes and
// attracting parameters (0 for bodies that attract nothing).
struct Input {
    int n = 0;
    const double* x = nullptr;
    const double* y = nullptr;
    const double* z = nullptr;
    const double* size = nullptr;
    const double* mu = nullptr;
    double maxSize = 0.0;
};

// The rows [r0, r0 + side) against the columns [c0, c0 + side); on the
// diagonal (r0 == c0) each pair inside the group once.
struct UnitSpan {
    int r0 = 0;
    int c0 = 0;
    int side = 0;
    bool diagonal = false;
};

// One thread's sums for a unit; nothing shared is written until the unit is
// published. On the diagonal both sides go into the row sums.
struct Private {
    alignas(64) double rx[kMaxSide + kChunk], ry[kMaxSide + kChunk], rz[kMaxSide + kChunk];
    alignas(64) double cx[kMaxSide + kChunk], cy[kMaxSide + kChunk], cz[kMaxSide + kChunk];
    alignas(64) double bound[kMaxSide + kChunk];
    std::vector<std::pair<int32_t, int32_t>> pairs;  // (lower, higher)
    // Pairs from here on in (lower, higher) order cannot reach the lists:
    // the unit already holds kMaxPairs that come before them.
    std::pair<int32_t, int32_t> cutoff{INT32_MAX, INT32_MAX};
    int r0 = 0, side = 0;  // the unit's rows
};

using UnitFn = void (*)(const Input&, const UnitSpan&, Private&);

// The exact collision test, computed the way the built-in step computes it so
// both steps record the same pairs. The module is built without contraction
// into fused multiply-adds, which would change the rounding of r.
bool Collides(const Input& st, int i, int j) {
    const double dx = st.x[j] - st.x[i];
    const double dy = st.y[j] - st.y[i];
    const double dz = st.z[j] - st.z[i];
    const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
    return (st.size[i] + st.size[j]) / 2 > r;
}

// Squared distance below which row i may collide with some body: a cheap
// over-estimate so the kernels test one comparison per pair and leave the
// exact test to the rare candidates. -1 when the row can collide with nothing.
double CandidateBound(const Input& st, int i) {
    if (i > st.n) return -1.0;
    const double reach = (st.size[i] + st.maxSize) / 2;
    if (!(reach > 0)) return -1.0;
    // The margin covers the kernels' different rounding of the squared
    // distance; DBL_MIN keeps coincident bodies candidates when reach * reach
    // underflows.
    return reach * reach * (1.0 + 0x1p-20) + DBL_MIN;
}

// Keeps a unit's pairs bounded: only the first kMaxPairs in (lower, higher)
// order can reach the lists, so the rest are dropped now and then, and once
// the unit holds that many, later pairs after the last of them are not even
// tested. Every kernel finds a pair from its lower body's row, so rows past
// the cutoff's lower body can give nothing more: their bounds are lowered
// and the kernels stop looking there from the next rows they load. A cluster
// of bodies that all overlap then costs about a row of tests per unit, not a
// test and a sort for every pair.
void KeepPair(Private& pv, int i, int j) {
    pv.pairs.emplace_back(i, j);
    if (pv.pairs.size() >= 4 * kMaxPairs) {
        std::sort(pv.pairs.begin(), pv.pairs.end());
        pv.pairs.resize(kMaxPairs);
        pv.cutoff = pv.pairs.back();
        for (int t = std::max(0, pv.cutoff.first - pv.r0 + 1); t < pv.side; ++t) pv.bound[t] = -1.0;
    }
}

// A candidate pair (i, j); recorded when it collides, from its lower body.
__attribute__((noinline)) void CheckPair(const Input& st, Private& pv, int i, int j) {
    if (i == j || i > st.n || j > st.n) return;
    const int lo = i < j ? i : j;
    const int hi = i < j ? j : i;
    if (std::pair<int32_t, int32_t>(lo, hi) >= pv.cutoff) return;
    if (Collides(st, lo, hi)) KeepPair(pv, lo, hi);
}

template <bool Collide>
void PrepareUnit(const Input& in, const UnitSpan& u, Private& pv) {
    for (int t = 0; t < u.side; ++t) {
        pv.rx[t] = pv.ry[t] = pv.rz[t] = 0.0;
        pv.cx[t] = pv.cy[t] = pv.cz[t] = 0.0;
    }
    if constexpr (Collide) {
        for (int t = 0; t < u.side; ++t) pv.bound[t] = CandidateBound(in, u.r0 + t);
    }
    pv.pairs.clear();
    pv.cutoff = {INT32_MAX, INT32_MAX};
    pv.r0 = u.r0;
    pv.side = u.side;
}

// Plain x86-64: one pair at a time, r^-3/2 from a square root and a division.
// The pull is mu * y * y * y with y = 1/r, multiplied in that order, so a
// body that attracts nothing adds exactly 0 however close it comes.
template <bool Collide>
void UnitBaseline(const Input& in, const UnitSpan& u, Private& pv) {
    PrepareUnit<Collide>(in, u, pv);
    double* const colX = u.diagonal ? pv.rx : pv.cx;
    double* const colY = u.diagonal ? pv.ry : pv.cy;
    double* const colZ = u.diagonal ? pv.rz : pv.cz;
    for (int t = 0; t < u.side; ++t) {
        const int i = u.r0 + t;
        if (i > in.n) break;
        const double xi = in.x[i], yi = in.y[i], zi = in.z[i], mui = in.mu[i], bound = pv.bound[t];
        double ax = 0.0, ay = 0.0, az = 0.0;
        const int first = u.diagonal ? t + 1 : 0;
        for (int c = first; c < u.side; ++c) {
            const int j = u.c0 + c;
            if (j > in.n) break;
            const double dx = in.x[j] - xi;
            const double dy = in.y[j] - yi;
            const double dz = in.z[j] - zi;
            const double r2 = dx * dx + dy * dy + dz * dz;
            if (Collide && r2 <= bound) CheckPair(in, pv, i, j);
            // Bodies at one point exert nothing.
            if (r2 == 0.0) continue;
            const double y = 1.0 / std::sqrt(r2);
            const double sj = in.mu[j] * y * y * y;
            const double si = mui * y * y * y;
            ax += dx * sj;
            ay += dy * sj;
            az += dz * sj;
            colX[c] -= dx * si;
            colY[c] -= dy * si;
            colZ[c] -= dz * si;
        }
        pv.rx[t] += ax;
        pv.ry[t] += ay;
        pv.rz[t] += az;
    }
}

// AVX2 + FMA: four rows against four columns, the columns turned by one lane
// four times so that every row meets every column once.
__attribute__((target("avx2,fma"), always_inline)) inline __m256d InvSqrtAvx2(__m256d r2) {
    // Unordered "not equal" lets NaN through as the built-in step does.
    const __m256d nonzero = _mm256_cmp_pd(r2, _mm256_setzero_pd(), _CMP_NEQ_UQ);
    return _mm256_and_pd(nonzero, _mm256_div_pd(_mm256_set1_pd(1.0), _mm256_sqrt_pd(r2)));
}

__attribute__((target("avx2,fma"), always_inline)) inline __m256d Cube(__m256d mu, __m256d y) {
    return _mm256_mul_pd(_mm256_mul_pd(_mm256_mul_pd(mu, y), y), y);
}

__attribute__((target("avx2,fma"), always_inline)) inline __m256d Turn(__m256d v) {
    return _mm256_permute4x64_pd(v, _MM_SHUFFLE(0, 3, 2, 1));  // lane l takes lane l + 1
}

template <bool Collide>
__attribute__((target("avx2,fma"))) void UnitAvx2(const Input& in, const UnitSpan& u, Private& pv) {
    PrepareUnit<Collide>(in, u, pv);
    double* const colX = u.diagonal ? pv.rx : pv.cx;
    double* const colY = u.diagonal ? pv.ry : pv.cy;
    double* const colZ = u.diagonal ? pv.rz : pv.cz;
    for (int t = 0; t < u.side; t += 4) {
        const int i0 = u.r0 + t;
        if (i0 > in.n) break;
        const __m256d xi = _mm256_loadu_pd(in.x + i0);
        const __m256d yi = _mm256_loadu_pd(in.y + i0);
        const __m256d zi = _mm256_loadu_pd(in.z + i0);
        const __m256d mui = _mm256_loadu_pd(in.mu + i0);
        const __m256d bi = _mm256_loadu_pd(pv.bound + t);
        __m256d ax = _mm256_setzero_pd(), ay = ax, az = ax;
        // On the diagonal the rows' own chunk is visited from the row side
        // only (each ordered pair), the later chunks pair by pair.
        if (u.diagonal) {
            for (int c = t; c < t + 4; ++c) {
                const int j = u.c0 + c;
                const __m256d dx = _mm256_sub_pd(_mm256_broadcast_sd(in.x + j), xi);
                const __m256d dy = _mm256_sub_pd(_mm256_broadcast_sd(in.y + j), yi);
                const __m256d dz = _mm256_sub_pd(_mm256_broadcast_sd(in.z + j), zi);
                __m256d r2 = _mm256_mul_pd(dx, dx);
                r2 = _mm256_fmadd_pd(dy, dy, r2);
                r2 = _mm256_fmadd_pd(dz, dz, r2);
                const __m256d sj = Cube(_mm256_broadcast_sd(in.mu + j), InvSqrtAvx2(r2));
                ax = _mm256_fmadd_pd(dx, sj, ax);
                ay = _mm256_fmadd_pd(dy, sj, ay);
                az = _mm256_fmadd_pd(dz, sj, az);
                if constexpr (Collide) {
                    int m = _mm256_movemask_pd(_mm256_cmp_pd(r2, bi, _CMP_LE_OQ));
                    while (m != 0) {
                        const int l = __builtin_ctz(static_cast<unsigned>(m));
                        m &= m - 1;
                        if (i0 + l < j) CheckPair(in, pv, i0 + l, j);
                    }
                }
            }
        }
        for (int c = u.diagonal ? t + 4 : 0; c < u.side; c += 4) {
            const int j0 = u.c0 + c;
            if (j0 > in.n) break;
            __m256d xj = _mm256_loadu_pd(in.x + j0);
            __m256d yj = _mm256_loadu_pd(in.y + j0);
            __m256d zj = _mm256_loadu_pd(in.z + j0);
            __m256d muj = _mm256_loadu_pd(in.mu + j0);
            __m256d cx = _mm256_loadu_pd(colX + c);
            __m256d cy = _mm256_loadu_pd(colY + c);
            __m256d cz = _mm256_loadu_pd(colZ + c);
            for (int k = 0; k < 4; ++k) {
                const __m256d dx = _mm256_sub_pd(xj, xi);
                const __m256d dy = _mm256_sub_pd(yj, yi);
                const __m256d dz = _mm256_sub_pd(zj, zi);
                __m256d r2 = _mm256_mul_pd(dx, dx);
                r2 = _mm256_fmadd_pd(dy, dy, r2);
                r2 = _mm256_fmadd_pd(dz, dz, r2);
                const __m256d y = InvSqrtAvx2(r2);
                const __m256d sj = Cube(muj, y);
                const __m256d si = Cube(mui, y);
                ax = _mm256_fmadd_pd(dx, sj, ax);
                ay = _mm256_fmadd_pd(dy, sj, ay);
                az = _mm256_fmadd_pd(dz, sj, az);
                cx = _mm256_fnmadd_pd(dx, si, cx);
                cy = _mm256_fnmadd_pd(dy, si, cy);
                cz = _mm256_fnmadd_pd(dz, si, cz);
                if constexpr (Collide) {
                    int m = _mm256_movemask_pd(_mm256_cmp_pd(r2, bi, _CMP_LE_OQ));
                    while (m != 0) {
                        const int l = __builtin_ctz(static_cast<unsigned>(m));
                        m &= m - 1;
                        CheckPair(in, pv, i0 + l, j0 + ((l + k) & 3));
                    }
                }
                xj = Turn(xj);
                yj = Turn(yj);
                zj = Turn(zj);
                muj = Turn(muj);
                cx = Turn(cx);
                cy = Turn(cy);
                cz = Turn(cz);
            }
            _mm256_storeu_pd(colX + c, cx);
            _mm256_storeu_pd(colY + c, cy);
            _mm256_storeu_pd(colZ + c, cz);
        }
        _mm256_storeu_pd(pv.rx + t, _mm256_add_pd(_mm256_loadu_pd(pv.rx + t), ax));
        _mm256_storeu_pd(pv.ry + t, _mm256_add_pd(_mm256_loadu_pd(pv.ry + t), ay));
        _mm256_storeu_pd(pv.rz + t, _mm256_add_pd(_mm256_loadu_pd(pv.rz + t), az));
    }
    // Leave the wide registers clean: scalar code that follows (the kick,
    // and the caller's own arithmetic after the step) runs at half speed on
    // some processors while their upper halves are in use.
    _mm256_zeroupper();
}

// 1/sqrt(r2) for the lanes of nonzero finite r2 (NaN included, as the
// built-in step lets NaN through), 0 elsewhere: bodies at one point exert
// nothing, and an overflowed r2 stands for a distance too large to pull.
// The 14-bit reciprocal square root estimate is refined by one fourth-order
// step, which leaves an error of about one unit in the last place.
__attribute__((target("avx512f"), always_inline)) inline __m512d InvSqrtAvx512(__m512d r2) {
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d c1 = _mm512_set1_pd(0.5);
    const __m512d c2 = _mm512_set1_pd(0.375);
    const __m512d c3 = _mm512_set1_pd(0.3125);
    const __mmask8 nonzero = _mm512_cmp_pd_mask(r2, _mm512_setzero_pd(), _CMP_NEQ_UQ);
    const __mmask8 finite = _mm512_cmp_pd_mask(r2, _mm512_set1_pd(DBL_MAX), _CMP_NGT_UQ);
    const __m512d y = _mm512_maskz_rsqrt14_pd(nonzero, r2);
    const __m512d t = _mm512_mul_pd(r2, y);
    const __m512d e = _mm512_fnmadd_pd(t, y, one);  // 1 - r2 y^2
    __m512d p = _mm512_fmadd_pd(e, c3, c2);
    p = _mm512_fmadd_pd(p, e, c1);
    // y (1 + e/2 + 3e^2/8 + 5e^3/16); an infinite r2 made e NaN, so it is
    // cleared last.
    return _mm512_maskz_mov_pd(finite, _mm512_fmadd_pd(_mm512_mul_pd(y, e), p, y));
}

__attribute__((target("avx512f"), always_inline)) inline __m512d Cube(__m512d mu, __m512d y) {
    return _mm512_mul_pd(_mm512_mul_pd(_mm512_mul_pd(mu, y), y), y);
}

// AVX-512, for any distances: sixteen rows (two vectors) against eight
// columns, the columns turned by one lane eight times so that every row meets
// every column once.
template <bool Collide>
__attribute__((target("avx512f"))) void UnitAvx512Careful(const Input& in, const UnitSpan& u,
                                                           Private& pv) {
    PrepareUnit<Collide>(in, u, pv);
    double* const colX = u.diagonal ? pv.rx : pv.cx;
    double* const colY = u.diagonal ? pv.ry : pv.cy;
    double* const colZ = u.diagonal ? pv.rz : pv.cz;
    const __m512i turn = _mm512_set_epi64(0, 7, 6, 5, 4, 3, 2, 1);  // lane l takes lane l + 1
    for (int t = 0; t < u.side; t += 16) {
        const int i0 = u.r0 + t;
        if (i0 > in.n) break;
        const __m512d xa = _mm512_loadu_pd(in.x + i0), xb = _mm512_loadu_pd(in.x + i0 + 8);
        const __m512d ya = _mm512_loadu_pd(in.y + i0), yb = _mm512_loadu_pd(in.y + i0 + 8);
        const __m512d za = _mm512_loadu_pd(in.z + i0), zb = _mm512_loadu_pd(in.z + i0 + 8);
        const __m512d ma = _mm512_loadu_pd(in.mu + i0), mb = _mm512_loadu_pd(in.mu + i0 + 8);
        const __m512d ba = _mm512_loadu_pd(pv.bound + t), bb = _mm512_loadu_pd(pv.bound + t + 8);
        __m512d axa = _mm512_setzero_pd(), aya = axa, aza = axa, axb = axa, ayb = axa, azb = axa;
        if (u.diagonal) {
            for (int c = t; c < t + 16; ++c) {
                const int j = u.c0 + c;
                const __m512d xj = _mm512_set1_pd(in.x[j]);
                const __m512d yj = _mm512_set1_pd(in.y[j]);
                const __m512d zj = _mm512_set1_pd(in.z[j]);
                const __m512d mj = _mm512_set1_pd(in.mu[j]);
                const __m512d dxa = _mm512_sub_pd(xj, xa), dxb = _mm512_sub_pd(xj, xb);
                const __m512d dya = _mm512_sub_pd(yj, ya), dyb = _mm512_sub_pd(yj, yb);
                const __m512d dza = _mm512_sub_pd(zj, za), dzb = _mm512_sub_pd(zj, zb);
                __m512d r2a = _mm512_mul_pd(dxa, dxa), r2b = _mm512_mul_pd(dxb, dxb);
                r2a = _mm512_fmadd_pd(dya, dya, r2a);
                r2b = _mm512_fmadd_pd(dyb, dyb, r2b);
                r2a = _mm512_fmadd_pd(dza, dza, r2a);
                r2b = _mm512_fmadd_pd(dzb, dzb, r2b);
                const __m512d sa = Cube(mj, InvSqrtAvx512(r2a));
                const __m512d sb = Cube(mj, InvSqrtAvx512(r2b));
                axa = _mm512_fmadd_pd(dxa, sa, axa);
                aya = _mm512_fmadd_pd(dya, sa, aya);
                aza = _mm512_fmadd_pd(dza, sa, aza);
                axb = _mm512_fmadd_pd(dxb, sb, axb);
                ayb = _mm512_fmadd_pd(dyb, sb, ayb);
                azb = _mm512_fmadd_pd(dzb, sb, azb);
                if constexpr (Collide) {
                    uint32_t m = static_cast<uint32_t>(_mm512_cmp_pd_mask(r2a, ba, _CMP_LE_OQ)) |
                                 (static_cast<uint32_t>(_mm512_cmp_pd_mask(r2b, bb, _CMP_LE_OQ)) << 8);
                    while (m != 0) {
                        const int l = __builtin_ctz(m);
                        m &= m - 1;
                        if (i0 + l < j) CheckPair(in, pv, i0 + l, j);
                    }
                }
            }
        }
        for (int c = u.diagonal ? t + 16 : 0; c < u.side; c += 8) {
            const int j0 = u.c0 + c;
            if (j0 > in.n) break;
            __m512d xj = _mm512_loadu_pd(in.x + j0);
            __m512d yj = _mm512_loadu_pd(in.y + j0);
            __m512d zj = _mm512_loadu_pd(in.z + j0);
            __m512d mj = _mm512_loadu_pd(in.mu + j0);
            __m512d cx = _mm512_loadu_pd(colX + c);
            __m512d cy = _mm512_loadu_pd(colY + c);
            __m512d cz = _mm512_loadu_pd(colZ + c);
            for (int k = 0; k < 8; ++k) {
                const __m512d dxa = _mm512_sub_pd(xj, xa), dxb = _mm512_sub_pd(xj, xb);
                const __m512d dya = _mm512_sub_pd(yj, ya), dyb = _mm512_sub_pd(yj, yb);
                const __m512d dza = _mm512_sub_pd(zj, za), dzb = _mm512_sub_pd(zj, zb);
                __m512d r2a = _mm512_mul_pd(dxa, dxa), r2b = _mm512_mul_pd(dxb, dxb);
                r2a = _mm512_fmadd_pd(dya, dya, r2a);
                r2b = _mm512_fmadd_pd(dyb, dyb, r2b);
                r2a = _mm512_fmadd_pd(dza, dza, r2a);
                r2b = _mm512_fmadd_pd(dzb, dzb, r2b);
                const __m512d ya2 = InvSqrtAvx512(r2a);
                const __m512d yb2 = InvSqrtAvx512(r2b);
                const __m512d sja = Cube(mj, ya2), sjb = Cube(mj, yb2);
                const __m512d sia = Cube(ma, ya2), sib = Cube(mb, yb2);
                axa = _mm512_fmadd_pd(dxa, sja, axa);
                aya = _mm512_fmadd_pd(dya, sja, aya);
                aza = _mm512_fmadd_pd(dza, sja, aza);
                axb = _mm512_fmadd_pd(dxb, sjb, axb);
                ayb = _mm512_fmadd_pd(dyb, sjb, ayb);
                azb = _mm512_fmadd_pd(dzb, sjb, azb);
                // The column gets row a's pull first, then row b's.
                cx = _mm512_fnmadd_pd(dxa, sia, cx);
                cy = _mm512_fnmadd_pd(dya, sia, cy);
                cz = _mm512_fnmadd_pd(dza, sia, cz);
                cx = _mm512_fnmadd_pd(dxb, sib, cx);
                cy = _mm512_fnmadd_pd(dyb, sib, cy);
                cz = _mm512_fnmadd_pd(dzb, sib, cz);
                if constexpr (Collide) {
                    uint32_t m = static_cast<uint32_t>(_mm512_cmp_pd_mask(r2a, ba, _CMP_LE_OQ)) |
                                 (static_cast<uint32_t>(_mm512_cmp_pd_mask(r2b, bb, _CMP_LE_OQ)) << 8);
                    while (m != 0) {
                        const int l = __builtin_ctz(m);
                        m &= m - 1;
                        CheckPair(in, pv, i0 + l, j0 + ((l + k) & 7));
                    }
                }
                xj = _mm512_maskz_permutexvar_pd(0xFF, turn, xj);
                yj = _mm512_maskz_permutexvar_pd(0xFF, turn, yj);
                zj = _mm512_maskz_permutexvar_pd(0xFF, turn, zj);
                mj = _mm512_maskz_permutexvar_pd(0xFF, turn, mj);
                cx = _mm512_maskz_permutexvar_pd(0xFF, turn, cx);
                cy = _mm512_maskz_permutexvar_pd(0xFF, turn, cy);
                cz = _mm512_maskz_permutexvar_pd(0xFF, turn, cz);
            }
            _mm512_storeu_pd(colX + c, cx);
            _mm512_storeu_pd(colY + c, cy);
            _mm512_storeu_pd(colZ + c, cz);
        }
        _mm512_storeu_pd(pv.rx + t, _mm512_add_pd(_mm512_loadu_pd(pv.rx + t), axa));
        _mm512_storeu_pd(pv.rx + t + 8, _mm512_add_pd(_mm512_loadu_pd(pv.rx + t + 8), axb));
        _mm512_storeu_pd(pv.ry + t, _mm512_add_pd(_mm512_loadu_pd(pv.ry + t), aya));
        _mm512_storeu_pd(pv.ry + t + 8, _mm512_add_pd(_mm512_loadu_pd(pv.ry + t + 8), ayb));
        _mm512_storeu_pd(pv.rz + t, _mm512_add_pd(_mm512_loadu_pd(pv.rz + t), aza));
        _mm512_storeu_pd(pv.rz + t + 8, _mm512_add_pd(_mm512_loadu_pd(pv.rz + t + 8), azb));
    }
    _mm256_zeroupper();  // as in the AVX2 kernel
}

// r^-3 from r2 for distances whose square and cube stay in range, without
// the careful kernel's masks: y0^3 (1 - e)^(-3/2), e = 1 - r2 y0^2, taken to
// the fourth power of e from the 14-bit estimate y0. A zero, infinite,
// NaN or tiny r2 gives a non-finite lane, which the unit's check catches;
// a huge one underflows to 0 as it should.
__attribute__((target("avx512f"), always_inline)) inline __m512d InvCubeFast(__m512d r2) {
    const __m512d y0 = _mm512_maskz_rsqrt14_pd(0xFF, r2);  // maskz: GCC 12 warns on the plain form
    const __m512d y0sq = _mm512_mul_pd(y0, y0);
    const __m512d y0cu = _mm512_mul_pd(y0sq, y0);
    const __m512d e = _mm512_fnmadd_pd(r2, y0sq, _mm512_set1_pd(1.0));
    __m512d p = _mm512_fmadd_pd(e, _mm512_set1_pd(315.0 / 128), _mm512_set1_pd(35.0 / 16));
    p = _mm512_fmadd_pd(p, e, _mm512_set1_pd(15.0 / 8));
    p = _mm512_fmadd_pd(p, e, _mm512_set1_pd(1.5));
    return _mm512_fmadd_pd(_mm512_mul_pd(y0cu, e), p, y0cu);
}

// AVX-512, the usual case: thirty-two rows (four vectors) against eight
// columns turned lane by lane, r^-3 shared by both sides of a pair. Returns
// false when a sum came out non-finite: coincident bodies, distances whose
// square overflows or so small that r^-3 does, bodies already non-finite. The
// caller then runs the unit again with the careful kernel, so which kernel
// made a unit's sums depends on the bodies only, never on the threads.
template <bool Collide>
__attribute__((target("avx512f"))) bool UnitAvx512Fast(const Input& in, const UnitSpan& u, Private& pv) {
    constexpr int kRows = 4;
    PrepareUnit<Collide>(in, u, pv);
    double* const colX = u.diagonal ? pv.rx : pv.cx;
    double* const colY = u.diagonal ? pv.ry : pv.cy;
    double* const colZ = u.diagonal ? pv.rz : pv.cz;
    const __m512i turn = _mm512_set_epi64(0, 7, 6, 5, 4, 3, 2, 1);  // lane l takes lane l + 1
    // Stays 0 while every sum stored is finite (v - v is 0), NaN otherwise.
    __m512d check = _mm512_setzero_pd();
    for (int t = 0; t < u.side; t += 8 * kRows) {
        const int i0 = u.r0 + t;
        if (i0 > in.n) break;
        const double* const xi = in.x + i0;
        const double* const yi = in.y + i0;
        const double* const zi = in.z + i0;
        const double* const mi = in.mu + i0;
        const double* const bi = pv.bound + t;
        __m512d ax[kRows], ay[kRows], az[kRows];
#pragma GCC unroll 4
        for (int r = 0; r < kRows; ++r) ax[r] = ay[r] = az[r] = _mm512_setzero_pd();
        // The rows' own block, from the row side only and with the careful
        // r^-3: it holds each body's pair with itself.
        if (u.diagonal) {
            for (int c = t; c < t + 8 * kRows; ++c) {
                const int j = u.c0 + c;
                const __m512d xj = _mm512_set1_pd(in.x[j]);
                const __m512d yj = _mm512_set1_pd(in.y[j]);
                const __m512d zj = _mm512_set1_pd(in.z[j]);
                const __m512d mj = _mm512_set1_pd(in.mu[j]);
                uint32_t m = 0;
#pragma GCC unroll 4
                for (int r = 0; r < kRows; ++r) {
                    const __m512d dx = _mm512_sub_pd(xj, _mm512_loadu_pd(xi + 8 * r));
                    const __m512d dy = _mm512_sub_pd(yj, _mm512_loadu_pd(yi + 8 * r));
                    const __m512d dz = _mm512_sub_pd(zj, _mm512_loadu_pd(zi + 8 * r));
                    __m512d r2 = _mm512_mul_pd(dx, dx);
                    r2 = _mm512_fmadd_pd(dy, dy, r2);
                    r2 = _mm512_fmadd_pd(dz, dz, r2);
                    const __m512d s = Cube(mj, InvSqrtAvx512(r2));
                    ax[r] = _mm512_fmadd_pd(dx, s, ax[r]);
                    ay[r] = _mm512_fmadd_pd(dy, s, ay[r]);
                    az[r] = _mm512_fmadd_pd(dz, s, az[r]);
                    if constexpr (Collide) {
                        m |= static_cast<uint32_t>(
                                 _mm512_cmp_pd_mask(r2, _mm512_loadu_pd(bi + 8 * r), _CMP_LE_OQ))
                             << (8 * r);
                    }
                }
                while (Collide && m != 0) {
                    const int l = __builtin_ctz(m);
                    m &= m - 1;
                    if (i0 + l < j) CheckPair(in, pv, i0 + l, j);
                }
            }
        }
        for (int c = u.diagonal ? t + 8 * kRows : 0; c < u.side; c += 8) {
            const int j0 = u.c0 + c;
            if (j0 > in.n) break;
            __m512d xj = _mm512_loadu_pd(in.x + j0);
            __m512d yj = _mm512_loadu_pd(in.y + j0);
            __m512d zj = _mm512_loadu_pd(in.z + j0);
            __m512d mj = _mm512_loadu_pd(in.mu + j0);
            __m512d cx = _mm512_loadu_pd(colX + c);
            __m512d cy = _mm512_loadu_pd(colY + c);
            __m512d cz = _mm512_loadu_pd(colZ + c);
            for (int k = 0; k < 8; ++k) {
                uint32_t m = 0;
#pragma GCC unroll 4
                for (int r = 0; r < kRows; ++r) {
                    const __m512d dx = _mm512_sub_pd(xj, _mm512_loadu_pd(xi + 8 * r));
                    const __m512d dy = _mm512_sub_pd(yj, _mm512_loadu_pd(yi + 8 * r));
                    const __m512d dz = _mm512_sub_pd(zj, _mm512_loadu_pd(zi + 8 * r));
                    __m512d r2 = _mm512_mul_pd(dx, dx);
                    r2 = _mm512_fmadd_pd(dy, dy, r2);
                    r2 = _mm512_fmadd_pd(dz, dz, r2);
                    const __m512d y3 = InvCubeFast(r2);
                    const __m512d sj = _mm512_mul_pd(mj, y3);
                    const __m512d si = _mm512_mul_pd(_mm512_loadu_pd(mi + 8 * r), y3);
                    ax[r] = _mm512_fmadd_pd(dx, sj, ax[r]);
                    ay[r] = _mm512_fmadd_pd(dy, sj, ay[r]);
                    az[r] = _mm512_fmadd_pd(dz, sj, az[r]);
                    // The column gets the rows' pulls in row order.
                    cx = _mm512_fnmadd_pd(dx, si, cx);
                    cy = _mm512_fnmadd_pd(dy, si, cy);
                    cz = _mm512_fnmadd_pd(dz, si, cz);
                    if constexpr (Collide) {
                        m |= static_cast<uint32_t>(
                                 _mm512_cmp_pd_mask(r2, _mm512_loadu_pd(bi + 8 * r), _CMP_LE_OQ))
                             << (8 * r);
                    }
                }
                while (Collide && m != 0) {
                    const int l = __builtin_ctz(m);
                    m &= m - 1;
                    CheckPair(in, pv, i0 + l, j0 + (((l & 7) + k) & 7));
                }
                xj = _mm512_maskz_permutexvar_pd(0xFF, turn, xj);
                yj = _mm512_maskz_permutexvar_pd(0xFF, turn, yj);
                zj = _mm512_maskz_permutexvar_pd(0xFF, turn, zj);
                mj = _mm512_maskz_permutexvar_pd(0xFF, turn, mj);
                cx = _mm512_maskz_permutexvar_pd(0xFF, turn, cx);
                cy = _mm512_maskz_permutexvar_pd(0xFF, turn, cy);
                cz = _mm512_maskz_permutexvar_pd(0xFF, turn, cz);
            }
            _mm512_storeu_pd(colX + c, cx);
            _mm512_storeu_pd(colY + c, cy);
            _mm512_storeu_pd(colZ + c, cz);
            check = _mm512_add_pd(check, _mm512_sub_pd(cx, cx));
            check = _mm512_add_pd(check, _mm512_sub_pd(cy, cy));
            check = _mm512_add_pd(check, _mm512_sub_pd(cz, cz));
        }
#pragma GCC unroll 4
        for (int r = 0; r < kRows; ++r) {
            const __m512d sx = _mm512_add_pd(_mm512_loadu_pd(pv.rx + t + 8 * r), ax[r]);
            const __m512d sy = _mm512_add_pd(_mm512_loadu_pd(pv.ry + t + 8 * r), ay[r]);
            const __m512d sz = _mm512_add_pd(_mm512_loadu_pd(pv.rz + t + 8 * r), az[r]);
            _mm512_storeu_pd(pv.rx + t + 8 * r, sx);
            _mm512_storeu_pd(pv.ry + t + 8 * r, sy);
            _mm512_storeu_pd(pv.rz + t + 8 * r, sz);
            check = _mm512_add_pd(check, _mm512_sub_pd(sx, sx));
            check = _mm512_add_pd(check, _mm512_sub_pd(sy, sy));
            check = _mm512_add_pd(check, _mm512_sub_pd(sz, sz));
        }
    }
    const bool finite = _mm512_cmp_pd_mask(check, check, _CMP_UNORD_Q) == 0;
    _mm256_zeroupper();  // as in the AVX2 kernel
    return finite;
}

template <bool Collide>
void UnitAvx512(const Input& in, const UnitSpan& u, Private& pv) {
    if (!UnitAvx512Fast<Collide>(in, u, pv)) UnitAvx512Careful<Collide>(in, u, pv);
}

int BestKernel() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f")) return kAvx512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return kAvx2;
    return kBaseline;
}

// The kernels in pairs: the second skips the collision test, for steps in
// which no body has a size and so nothing can collide.
struct Kernels {
    UnitFn collide;
    UnitFn apart;
};

Kernels KernelFunctions(int kernel) {
    switch (kernel) {
        case kAvx512: return {UnitAvx512<true>, UnitAvx512<false>};
        case kAvx2: return {UnitAvx2<true>, UnitAvx2<false>};
        default: return {UnitBaseline<true>, UnitBaseline<false>};
    }
}

int CpuCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int c = CPU_COUNT(&set);
        if (c > 0) return c;
    }
    const unsigned hc = std::thread::hardware_concurrency();
    return hc > 0 ? static_cast<int>(hc) : 1;
}

enum : uint8_t { kOpen = 0, kPublishing = 1, kPublished = 2 };

// One step's inputs and results. Threads that still read a slot are counted
// in `readers`; a slot is given to a new step only when none is left.
struct Slot {
    alignas(64) std::atomic<int> readers{0};
    alignas(64) std::atomic<int> next{0};     // the next unit nobody has taken
    alignas(64) std::atomic<int> reduced{0};  // groups whose sums are complete
    int n = 0;
    int side = 0;
    int groups = 0;
    int units = 0;
    UnitFn unit = nullptr;
    Input in;
    UnitSpan span[kMaxUnits];
    int unitOf[kMaxGroups][kMaxGroups];  // row group, column group -> unit
    // A cache line each: threads publishing different units must not take
    // a line from each other.
    struct alignas(64) UnitState {
        std::atomic<uint8_t> v;
    };
    struct alignas(64) GroupWait {
        std::atomic<int> v;  // units still to publish into the group
    };
    UnitState state[kMaxUnits];
    GroupWait waiting[kMaxGroups];
    double x[kPadded], y[kPadded], z[kPadded], size[kPadded], mu[kPadded];
    double ax[kPadded], ay[kPadded], az[kPadded];
    // Each unit's sums: rows, then columns (none on the diagonal).
    double part[kMaxUnits][6][kMaxSide];
    std::mutex pairLock;  // taken only by units that found collisions
    std::vector<std::pair<int32_t, int32_t>> pairs;  // (lower, higher) in no particular order
};

// Sizes the groups for n bodies and lays out the units, larger ones first.
// Eight groups make 36 units, enough to share among the threads; more groups
// only from 256 bodies a group on, since a unit's sums travel between
// processors and the pairs it evaluates grow faster than its sums.
void LayOut(Slot& s, int n) {
    const int wanted = std::clamp((n + 255) / 256, kMinGroups, kMaxGroups);
    const int perGroup = (n + wanted - 1) / wanted;
    s.side = std::max(kChunk, (perGroup + kChunk - 1) / kChunk * kChunk);
    s.groups = (n + s.side - 1) / s.side;
    int u = 0;
    for (int g = 0; g < s.groups; ++g) {
        for (int c = g + 1; c < s.groups; ++c) {
            s.span[u] = UnitSpan{1 + g * s.side, 1 + c * s.side, s.side, false};
            s.unitOf[g][c] = u++;
        }
    }
    for (int g = 0; g < s.groups; ++g) {
        s.span[u] = UnitSpan{1 + g * s.side, 1 + g * s.side, s.side, true};
        s.unitOf[g][g] = u++;
    }
    s.units = u;
}

// A group's accelerations once every unit touching it is published: the
// column sums from earlier groups, then the row sums, in group order.
void ReduceGroup(Slot& s, int h) {
    const int first = 1 + h * s.side;
    const int count = std::min(s.side, s.n - first + 1);
    const double* from[3][kMaxGroups];
    int units = 0;
    for (int g = 0; g < h; ++g, ++units) {
        for (int k = 0; k < 3; ++k) from[k][units] = s.part[s.unitOf[g][h]][3 + k];
    }
    for (int c = h; c < s.groups; ++c, ++units) {
        for (int k = 0; k < 3; ++k) from[k][units] = s.part[s.unitOf[h][c]][k];
    }
    double* const to[3] = {s.ax + first, s.ay + first, s.az + first};
    for (int k = 0; k < 3; ++k) {
        const double* const* const f = from[k];
        int t = 0;
        for (; t + 2 <= count; t += 2) {
            __m128d sum = _mm_setzero_pd();
            for (int v = 0; v < units; ++v) sum = _mm_add_pd(sum, _mm_loadu_pd(f[v] + t));
            _mm_storeu_pd(to[k] + t, sum);
        }
        for (; t < count; ++t) {
            double sum = 0.0;
            for (int v = 0; v < units; ++v) sum += f[v][t];
            to[k][t] = sum;
        }
    }
    s.reduced.fetch_add(1, std::memory_order_acq_rel);
}

void Arrived(Slot& s, int group) {
    if (s.waiting[group].v.fetch_sub(1, std::memory_order_acq_rel) == 1) ReduceGroup(s, group);
}

// Runs unit u of the slot and publishes it unless another thread already has.
void RunUnit(Slot& s, int u, Private& pv) {
    const UnitSpan& span = s.span[u];
    s.unit(s.in, span, pv);
    Widen();
    uint8_t open = kOpen;
    if (!s.state[u].v.compare_exchange_strong(open, kPublishing, std::memory_order_acq_rel)) return;
    std::copy_n(pv.rx, s.side, s.part[u][0]);
    std::copy_n(pv.ry, s.side, s.part[u][1]);
    std::copy_n(pv.rz, s.side, s.part[u][2]);
    if (!span.diagonal) {
        std::copy_n(pv.cx, s.side, s.part[u][3]);
        std::copy_n(pv.cy, s.side, s.part[u][4]);
        std::copy_n(pv.cz, s.side, s.part[u][5]);
    }
    if (!pv.pairs.empty()) {
        const std::lock_guard<std::mutex> hold(s.pairLock);
        s.pairs.insert(s.pairs.end(), pv.pairs.begin(), pv.pairs.end());
    }
    s.state[u].v.store(kPublished, std::memory_order_release);
    Widen();
    const int g = (span.r0 - 1) / s.side;
    const int c = (span.c0 - 1) / s.side;
    Arrived(s, g);
    if (c != g) Arrived(s, c);
}

// Scratch of each thread: its working sums, made on first use.
struct ThreadScratch {
    std::unique_ptr<Private> sums;
};
thread_local ThreadScratch Scratch;

// This thread's working sums; nullptr when memory runs out.
Private* Mine() {
    std::unique_ptr<Private>& mine = Scratch.sums;
    if (!mine) {
        mine.reset(new (std::nothrow) Private);
        if (mine) mine->pairs.reserve(4 * kMaxPairs);
    }
    return mine.get();
}

// Takes units until none is left, then runs again the units still
// unpublished, in case their first taker has lost its processor.
void WorkSlot(Slot& s) {
    Private* const mine = Mine();
    if (!mine) return;  // a helper: the other threads do the work
    Private& pv = *mine;
    for (;;) {
        const int u = s.next.fetch_add(1, std::memory_order_relaxed);
        if (u >= s.units) break;
        RunUnit(s, u, pv);
    }
    for (int u = s.units - 1; u >= 0 && s.reduced.load(std::memory_order_acquire) < s.groups; --u) {
        if (s.state[u].v.load(std::memory_order_acquire) == kOpen) RunUnit(s, u, pv);
    }
}

// The slots and the persistent helper threads. The step being run is named by
// one word, its number and its slot, which wakes the parked helpers. Only the
// helpers on duty take part; the others sleep until put back on duty.
class Pool {
public:
    static constexpr int kMaxSlots = 64;

    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool() { Resize(0); }

    int Helpers() const { return static_cast<int>(threads_.size()); }

    // Keeps exactly `helpers` threads (fewer when the system refuses more),
    // all on duty.
    void Resize(int helpers) {
        if (helpers == Helpers()) return;
        stop_.store(true, std::memory_order_relaxed);
        for (std::size_t k = 0; k < threads_.size(); ++k) SetDuty(static_cast<int>(k), true);
        current_.fetch_add(kSlotSpan, std::memory_order_seq_cst);
        current_.notify_all();
        for (std::thread& t : threads_) t.join();
        threads_.clear();
        stop_.store(false, std::memory_order_relaxed);
        for (Helper& h : helper_) h.onDuty.store(1, std::memory_order_relaxed);
        threads_.reserve(static_cast<std::size_t>(helpers));
        const uint64_t now = current_.load(std::memory_order_relaxed);
        for (int k = 0; k < helpers; ++k) {
            try {
                threads_.emplace_back(&Pool::Park, this, k, now);
            } catch (const std::system_error&) {
                break;  // run with the threads there are
            }
        }
    }

    bool OnDuty(int k) const { return helper_[k].onDuty.load(std::memory_order_relaxed) != 0; }

    // Puts helper k on duty or sends it to sleep from the next step on.
    void SetDuty(int k, bool on) {
        if (OnDuty(k) == on) return;
        helper_[k].onDuty.store(on ? 1 : 0, std::memory_order_seq_cst);
        if (on) helper_[k].onDuty.notify_all();
    }

    // A slot no thread reads any more, made when every slot is still held by
    // stragglers; nullptr only when memory runs out. Never the slot of the
    // step last started, even when it has ended: until the next step starts
    // it is still the one named to the helpers, and a helper waking late may
    // count itself in and take units while it is being laid out anew.
    Slot* FreeSlot() {
        for (;;) {
            for (int k = 0; k < made_; ++k) {
                if (k != last_ && slots_[k]->readers.load(std::memory_order_seq_cst) == 0) {
                    return slots_[k].get();
                }
            }
            if (made_ < kMaxSlots) {
                std::unique_ptr<Slot> slot(new (std::nothrow) Slot);
                if (!slot) return nullptr;
                slot->pairs.reserve(kMaxPairs * 4);
                slots_[made_] = std::move(slot);
                return slots_[made_++].get();
            }
            std::this_thread::yield();
        }
    }

    int IndexOf(const Slot* s) const {
        for (int k = 0; k < made_; ++k) {
            if (slots_[k].get() == s) return k;
        }
        return -1;
    }

    // Wakes the helpers on the slot's step; the caller then works on it too.
    void Start(const Slot* s) {
        last_ = IndexOf(s);
        const uint64_t next = (current_.load(std::memory_order_relaxed) / kSlotSpan + 1) * kSlotSpan +
                              static_cast<uint64_t>(last_);
        current_.store(next, std::memory_order_seq_cst);
        current_.notify_all();
    }

private:
    static constexpr uint64_t kSlotSpan = 256;  // step number * kSlotSpan + slot index
    static constexpr int kSpin = 4000;

    void Park(int index, uint64_t seen) {
        Helper& me = helper_[index];
        for (;;) {
            while (me.onDuty.load(std::memory_order_acquire) == 0) me.onDuty.wait(0, std::memory_order_acquire);
            if (stop_.load(std::memory_order_relaxed)) return;
            uint64_t now = current_.load(std::memory_order_acquire);
            for (int spin = 0; spin < kSpin && now == seen; ++spin) {
                _mm_pause();
                now = current_.load(std::memory_order_acquire);
            }
            while (now == seen) {
                current_.wait(seen, std::memory_order_acquire);
                now = current_.load(std::memory_order_acquire);
            }
            seen = now;
            if (stop_.load(std::memory_order_relaxed)) return;
            if (me.onDuty.load(std::memory_order_acquire) == 0) continue;  // sent to sleep meanwhile
            Widen();
            Slot& s = *slots_[now % kSlotSpan];
            // Count ourselves in before reading the slot, then make sure it is
            // still the step being run: a slot is reused only when its count
            // is back to 0, so either the caller sees us or we see its change.
            s.readers.fetch_add(1, std::memory_order_seq_cst);
            if (current_.load(std::memory_order_seq_cst) == now) WorkSlot(s);
            s.readers.fetch_sub(1, std::memory_order_release);
        }
    }

    std::vector<std::thread> threads_;
    std::atomic<uint64_t> current_{0};
    struct Helper {
        alignas(64) std::atomic<int> onDuty{1};
    };
    Helper helper_[kMaxThreads];
    std::atomic<bool> stop_{false};
    std::unique_ptr<Slot> slots_[kMaxSlots];
    int made_ = 0;
    int last_ = -1;  // the slot of the step last started
};

// How many of this process's processors other programs keep busy: the
// processors' busy time (stolen time included) less this process's own, over
// the time since the previous sample. Children of the process are others.
class OtherLoad {
public:
    // Processors' worth of others' work since the previous call; -1 on the
    // first call or when the kernel's figures cannot be read.
    double Sample() {
        double busy = 0.0;
        rusage use{};
        const bool read = ReadBusy(busy) && getrusage(RUSAGE_SELF, &use) == 0;
        const double own = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                           1e-6 * static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        double others = -1.0;
        if (read && lastBusy_ >= 0.0 && wall > lastWall_) {
            others = std::max(0.0, ((busy - lastBusy_) - (own - lastOwn_)) / (wall - lastWall_));
        }
        lastBusy_ = read ? busy : -1.0;
        lastOwn_ = own;
        lastWall_ = wall;
        return others;
    }

private:
    // Busy seconds of the processors this process may run on, from /proc/stat.
    static bool ReadBusy(double& busy) {
        cpu_set_t mine;
        CPU_ZERO(&mine);
        if (sched_getaffinity(0, sizeof mine, &mine) != 0) return false;
        const long tick = sysconf(_SC_CLK_TCK);
        FILE* f = std::fopen("/proc/stat", "r");
        if (!f || tick <= 0) {
            if (f) std::fclose(f);
            return false;
        }
        char line[512];
        unsigned long long ticks = 0;
        int cpus = 0;
        while (std::fgets(line, sizeof line, f)) {
            int cpu = -1;
            unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0,
                               steal = 0;
            if (std::sscanf(line, "cpu%d %llu %llu %llu %llu %llu %llu %llu %llu", &cpu, &user, &nice,
                            &system, &idle, &iowait, &irq, &softirq, &steal) < 8) {
                continue;
            }
            if (cpu < 0 || cpu >= CPU_SETSIZE || !CPU_ISSET(cpu, &mine)) continue;
            ticks += user + nice + system + irq + softirq + steal;
            ++cpus;
        }
        std::fclose(f);
        busy = static_cast<double>(ticks) / static_cast<double>(tick);
        return cpus > 0;
    }

    double lastBusy_ = -1.0;
    double lastOwn_ = 0.0;
    double lastWall_ = 0.0;
};

// Fits the helpers on duty to the processors other programs leave free, so
// that each thread of a step has a processor of its own: a thread that shares
// one comes back late to every step, and the step waits for it. Measured
// over a tenth of a second at a time (the kernel counts processor time in
// hundredths), so helpers go and come back within a tenth of a second of the
// others' work starting or ending.
struct DutyFit {
    static constexpr double kPeriod = 0.1;  // seconds
    OtherLoad load;
    double next = 0.0;  // when to look again, steady-clock seconds

    void Next(Pool& pool, int threads, int processors) {
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        if (now < next) return;
        next = now + kPeriod;
        const double others = load.Sample();
        if (others < 0.0) return;
        const int taken = static_cast<int>(others + 0.25);  // three quarters of a processor count as one
        // Half the threads stay whatever the others do, so that a machine
        // busy with other work still gives the step a share of it.
        const int wanted = std::max(std::min(threads, processors - taken), (threads + 1) / 2);
        const int onDuty = std::clamp(wanted - 1, 0, pool.Helpers());
        for (int k = 0; k < pool.Helpers(); ++k) pool.SetDuty(k, k < onDuty);
    }
};

struct Library {
    std::mutex lock;  // one step at a time; the slots and the pool are shared
    Pool pool;
    DutyFit fit;
    Kernels rows{nullptr, nullptr};  // the chosen kernel, the best one until told otherwise
    int kernel = 0;                  // its number, 0 until chosen
    std::atomic<int> threads{0};     // 0: one per processor
};

// The library's one state, for as long as it stays loaded (no thread starts
// before the first step).
Library TheLibrary;

Library& Lib() { return TheLibrary; }

}  // namespace

// Sets the number of threads a step may use: n <= 0 means one per processor.
VORQUEL_EXPORT void VorquelSetThreads(int32_t n) {
    Lib().threads.store(n, std::memory_order_relaxed);
}

// Chooses the step's kernel: 0 the best the processor has, 1 plain x86-64,
// 2 AVX2 + FMA, 3 AVX-512. A kernel the processor lacks falls back to the best
// one below it. Returns the kernel that will run.
VORQUEL_EXPORT int32_t VorquelSetKernel(int32_t kernel) {
    Library& lib = Lib();
    const std::lock_guard<std::mutex> hold(lib.lock);
    const int best = BestKernel();
    const int chosen = (kernel >= kBaseline && kernel < best) ? kernel : best;
    lib.rows = KernelFunctions(chosen);
    lib.kernel = chosen;
    return chosen;
}

// What a step will use, for the program to show: the kernel (numbered as
// above) and the threads of a step large enough to share.
VORQUEL_EXPORT void VorquelChoice(int32_t* kernel, int32_t* threads) {
    Library& lib = Lib();
    const std::lock_guard<std::mutex> hold(lib.lock);
    if (kernel) *kernel = lib.kernel != 0 ? lib.kernel : BestKernel();
    if (threads) {
        int t = lib.threads.load(std::memory_order_relaxed);
        if (t <= 0) t = CpuCount();
        *threads = t > kMaxThreads ? kMaxThreads : t;
    }
}

// One whole gravitation step on the arrays in place (each the address of
// element 0 of a table indexed 0..10000, the collision lists 0..100). Bodies
// 1..count attract each other with mu = mass * 398600432896939 (a body of mass
// 0 or less attracts nothing, bodies at one point exert nothing); every
// velocity is kicked from the positions at the start of the step, then bodies
// 0..count advance by their velocities. The focus point 0 moves but is neither
// attracted nor attracting nor part of a collision. Pairs closer than the mean
// of their diameters are written from entry 1 on, higher index in collisionA,
// in order of the lower index then the higher, at most 100; the remaining
// entries up to 100 are set to 0. Returns 0, or -1 when a table is missing
// (nothing is touched) or the working memory cannot be had (nothing moves).
VORQUEL_EXPORT int16_t RunLoop(int32_t count, double* mass, double* x, double* y, double* z,
                               double* vx, double* vy, double* vz, double* size,
                               int32_t* collisionA, int32_t* collisionB) {
    if (!mass || !x || !y || !z || !vx || !vy || !vz || !size || !collisionA || !collisionB) {
        return -1;
    }
    Library& lib = Lib();
    const std::lock_guard<std::mutex> hold(lib.lock);

    int n = count < 0 ? -1 : (count > kMaxIndex ? kMaxIndex : count);
    int stored = 0;
    int16_t result = 0;
    Slot* s = n >= 1 && Mine() ? lib.pool.FreeSlot() : nullptr;
    if (n >= 1 && !s) {
        n = -1;  // out of memory: nothing moves, and no stale pairs are left
        result = -1;
    }
    if (n >= 1) {
        if (!lib.rows.collide) {
            lib.kernel = BestKernel();
            lib.rows = KernelFunctions(lib.kernel);
        }

        s->n = n;
        s->in.n = n;
        LayOut(*s, n);
        double maxSize = 0.0;
        for (int j = 1; j <= n; ++j) {
            s->x[j] = x[j];
            s->y[j] = y[j];
            s->z[j] = z[j];
            s->size[j] = size[j];
            const double mu = mass[j] * kEarthMu;
            s->mu[j] = mu > 0 ? mu : 0.0;
            if (size[j] > maxSize) maxSize = size[j];
        }
        const int padEnd = 1 + s->groups * s->side + kChunk;
        for (int j = n + 1; j < padEnd; ++j) {
            s->x[j] = s->y[j] = s->z[j] = kFarAway * (1.0 + kFarApart * (j - n));
            s->size[j] = 0.0;
            s->mu[j] = 0.0;
        }
        s->in.x = s->x;
        s->in.y = s->y;
        s->in.z = s->z;
        s->in.size = s->size;
        s->in.mu = s->mu;
        s->in.maxSize = maxSize;
        s->unit = maxSize > 0 ? lib.rows.collide : lib.rows.apart;
        s->next.store(0, std::memory_order_relaxed);
        s->reduced.store(0, std::memory_order_relaxed);
        for (int u = 0; u < s->units; ++u) s->state[u].v.store(kOpen, std::memory_order_relaxed);
        Widen();
        // Each group waits for its row units (itself and later groups) and
        // its column units (earlier groups): one per group.
        for (int g = 0; g < s->groups; ++g) s->waiting[g].v.store(s->groups, std::memory_order_relaxed);
        s->pairs.clear();

        static const int processors = CpuCount();
        int threads = lib.threads.load(std::memory_order_relaxed);
        if (threads <= 0) threads = processors;
        if (threads > kMaxThreads) threads = kMaxThreads;
        if (n < kParallelMinBodies) threads = 1;
        if (threads > 1) {
            lib.pool.Resize(threads - 1);
            lib.fit.Next(lib.pool, threads, processors);
            lib.pool.Start(s);
        }
        WorkSlot(*s);
        while (s->reduced.load(std::memory_order_acquire) < s->groups) _mm_pause();

        for (int i = 1; i <= n; ++i) {
            vx[i] = vx[i] + s->ax[i];
            vy[i] = vy[i] + s->ay[i];
            vz[i] = vz[i] + s->az[i];
        }
        if (!s->pairs.empty()) {
            // Each pair is found once, from its lower body's row, so the sorted
            // list is the same whichever threads found them.
            std::sort(s->pairs.begin(), s->pairs.end());
            for (const auto& [lower, higher] : s->pairs) {
                if (stored >= kMaxPairs) break;
                ++stored;
                collisionA[stored] = higher;
                collisionB[stored] = lower;
            }
        }
    }
    for (int k = stored + 1; k <= kMaxPairs; ++k) {
        collisionA[k] = 0;
        collisionB[k] = 0;
    }
    // Drift after every kick, so all kicks saw the positions of the start.
    for (int j = 0; j <= n; ++j) {
        x[j] = x[j] + vx[j];
        y[j] = y[j] + vy[j];
        z[j] = z[j] + vz[j];
    }
    return result;
}
