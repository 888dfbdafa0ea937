#pragma once
// The partners of one outer body in the built-in step, several at a time: one
// loop for every lane width, given the width's operations (L: its vector type
// V, Lanes, and Set, Load, Store, Sqrt, Greater, NotEqual, And, Mask, Select).
//
// gravity_avx.cpp, built for AVX, includes this file too, so nothing here may
// have one shared copy across files: no inline functions, no standard
// headers, and the loop is instantiated only with a width of each file's own
// (in an unnamed namespace). The linker could otherwise pick an AVX copy for
// processors without it.

namespace engine {

struct CollisionLists;

namespace builtin_step {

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

// Records the lanes set in hits as collisions of partners j.. with i. Hidden
// from other modules, so no other definition can take its place and the SSE2
// rows, in its own file, may inline it.
[[gnu::visibility("hidden")]] void RecordHits(int hits, int lanes, int i, int j, CollisionLists& c);

// Every lane does the same IEEE operations in the same order as the pair loop
// (correctly rounded divisions and square roots, no fused multiply-adds), so
// each partner's velocity comes out bit for bit as before. The outer body's
// own sums stay a scalar chain in ascending partner order: a skipped
// contribution is added as -0.0, the one value whose addition leaves every
// double (signed zeros included) unchanged. The files that instantiate it are
// built with -ffp-contract=off, so no product and sum here is ever fused.
// Returns the first partner left for the scalar tail.
template <class L>
int RowLanes(Row& w, CollisionLists& c) {
    using V = typename L::V;
    constexpr int lanes = L::Lanes;
    const V half = L::Set(0.5);
    const V zero = L::Set(0.0);
    const V negZero = L::Set(-0.0);
    const V xi = L::Set(w.x[w.i]);
    const V yi = L::Set(w.y[w.i]);
    const V zi = L::Set(w.z[w.i]);
    const V si = L::Set(w.size[w.i]);
    const V muiv = L::Set(w.mui);
    const bool iAttracts = w.mui > 0;
    alignas(sizeof(V)) double cx[lanes], cy[lanes], cz[lanes];
    int j = w.i + 1;
    for (; j + lanes - 1 <= w.m; j += lanes) {
        const V dx = L::Load(w.x + j) - xi;
        const V dy = L::Load(w.y + j) - yi;
        const V dz = L::Load(w.z + j) - zi;
        const V r = L::Sqrt(dx * dx + dy * dy + dz * dz);
        // (size[i] + size[j]) / 2 halves exactly, as a product with 0.5 does.
        const int hits = L::Mask(L::Greater((si + L::Load(w.size + j)) * half, r));
        if (hits != 0) RecordHits(hits, lanes, w.i, j, c);
        const V apart = L::NotEqual(r, zero);
        if (iAttracts) {
            const V a = muiv / r / r / r;
            const V ovx = L::Load(w.vx + j);
            const V ovy = L::Load(w.vy + j);
            const V ovz = L::Load(w.vz + j);
            L::Store(w.vx + j, L::Select(apart, ovx - dx * a, ovx));
            L::Store(w.vy + j, L::Select(apart, ovy - dy * a, ovy));
            L::Store(w.vz + j, L::Select(apart, ovz - dz * a, ovz));
        }
        const V muj = L::Load(w.mu + j);
        const V use = L::And(apart, L::Greater(muj, zero));
        if (L::Mask(use) == 0) continue;
        const V a = muj / r / r / r;
        L::Store(cx, L::Select(use, dx * a, negZero));
        L::Store(cy, L::Select(use, dy * a, negZero));
        L::Store(cz, L::Select(use, dz * a, negZero));
        for (int l = 0; l < lanes; ++l) {
            w.sx = w.sx + cx[l];
            w.sy = w.sy + cy[l];
            w.sz = w.sz + cz[l];
        }
    }
    return j;
}

// Four AVX lanes (gravity_avx.cpp); only for processors that have AVX.
int RowAvx(Row& w, CollisionLists& c);

}  // namespace builtin_step
}  // namespace engine
