#pragma once
// The kernels that run a unit: plain x86-64, AVX2 + FMA and AVX-512, each
// with and without the collision test.
#include <cstdint>

#include "looplib/unit.h"

namespace vorquel {

enum Kernel : int32_t { kAuto = 0, kBaseline = 1, kAvx2 = 2, kAvx512 = 3 };

// The kernels in pairs: the second skips the collision test, for steps in
// which no body has a size and so nothing can collide.
struct Kernels {
    UnitFn collide;
    UnitFn apart;
};

// The best kernel this processor has.
int BestKernel();
// The pair for a kernel number; anything unknown is plain x86-64.
Kernels KernelFunctions(int kernel);

}  // namespace vorquel
