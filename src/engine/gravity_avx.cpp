// The built-in step's rows in four AVX lanes, for processors whose dividers
// take four doubles at the cost of two. This file alone is built for AVX
// (without FMA, so nothing is fused); it is called only after the processor
// was asked, and includes nothing beyond the row loop and the intrinsics.
#include <immintrin.h>

#include "engine/gravity_row.h"

namespace engine::builtin_step {

namespace {

struct Avx {
    using V = __m256d;
    static constexpr int Lanes = 4;
    static V Set(double d) { return _mm256_set1_pd(d); }
    static V Load(const double* p) { return _mm256_loadu_pd(p); }
    static void Store(double* p, V v) { _mm256_storeu_pd(p, v); }
    static V Sqrt(V v) { return _mm256_sqrt_pd(v); }
    static V Greater(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    static V NotEqual(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_NEQ_UQ); }
    static V And(V a, V b) { return _mm256_and_pd(a, b); }
    static int Mask(V v) { return _mm256_movemask_pd(v); }
    static V Select(V mask, V yes, V no) { return _mm256_blendv_pd(no, yes, mask); }
};

}  // namespace

int RowAvx(Row& w, CollisionLists& c) { return RowLanes<Avx>(w, c); }

}  // namespace engine::builtin_step
