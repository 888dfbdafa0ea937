// The kernels, with everything they call per pair, so that it inlines into
// them; a thread reaches a kernel through its pointer, once per unit.
#include "looplib/kernels.h"

#include <immintrin.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <utility>

namespace vorquel {
namespace {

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

}  // namespace

int BestKernel() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f")) return kAvx512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return kAvx2;
    return kBaseline;
}

Kernels KernelFunctions(int kernel) {
    switch (kernel) {
        case kAvx512: return {UnitAvx512<true>, UnitAvx512<false>};
        case kAvx2: return {UnitAvx2<true>, UnitAvx2<false>};
        default: return {UnitBaseline<true>, UnitBaseline<false>};
    }
}

}  // namespace vorquel
