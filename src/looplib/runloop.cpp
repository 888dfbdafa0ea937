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

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "looplib/library.h"

// The entry points: C linkage keeps their plain names although they are
// declared in the namespace, and only they are seen outside the module.
#define VORQUEL_EXPORT extern "C" __attribute__((visibility("default")))

namespace vorquel {

constexpr double kEarthMu = 398600432896939.0;
// Below this many bodies waking the workers costs more than the step.
constexpr int kParallelMinBodies = 192;
// Where padding bodies sit, each a little further out than the one before.
// They have no mass, so they pull nothing; at these distances r^-3
// underflows to 0 while the squared distance stays finite and nonzero, so
// their sums stay finite too and never call for the careful kernel.
constexpr double kFarAway = 1e150;
constexpr double kFarApart = 0x1p-20;

Library TheLibrary;

// Sets the number of threads a step may use: n <= 0 means one per processor.
VORQUEL_EXPORT void VorquelSetThreads(int32_t n) {
    TheLibrary.threads.store(n, std::memory_order_relaxed);
}

// Chooses the step's kernel: 0 the best the processor has, 1 plain x86-64,
// 2 AVX2 + FMA, 3 AVX-512. A kernel the processor lacks falls back to the best
// one below it. Returns the kernel that will run.
VORQUEL_EXPORT int32_t VorquelSetKernel(int32_t kernel) {
    Library& lib = TheLibrary;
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
    Library& lib = TheLibrary;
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
    Library& lib = TheLibrary;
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

}  // namespace vorquel

#undef VORQUEL_EXPORT
