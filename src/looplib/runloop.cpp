// The loop library: one whole gravitation step (kick from the positions at the
// start of the step, then drift) on the program's body table in place, with the
// colliding pairs written to the collision lists.
//
// Each body's acceleration is summed over every other body in ascending index
// order within its block of rows, vector lanes holding different bodies. A
// block's result depends only on the step's inputs, never on which thread ran
// it, so the result is bit-identical whatever the number of threads. The
// kernel (AVX-512, AVX2 + FMA or plain x86-64) is chosen at run time; the
// results of different kernels agree to rounding, not bit for bit.
//
// Blocks are many more than threads and are taken by whichever thread is free.
// A step ends when every block is published, not when every thread has
// checked in: a thread that lost its processor to another program while it
// held a block is overtaken by the others, who run that block again (same
// bits) and publish it first. Such a straggler works on a copy of the step's
// inputs that no later step overwrites while it still reads it.
#include <immintrin.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#define VORQUEL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kMaxIndex = 10000;   // bodies occupy 1..kMaxIndex, 0 is the focus point
constexpr int kSlots = kMaxIndex + 1;
constexpr int kMaxPairs = 100;     // collision list entries 1..kMaxPairs
constexpr double kEarthMu = 398600432896939.0;
constexpr int kRowBlock = 16;      // rows per work item, a multiple of every kernel's width
constexpr int kMaxThreads = 256;
// Below this many bodies waking the workers costs more than the step.
constexpr int kParallelMinBodies = 192;

enum Kernel : int32_t { kAuto = 0, kBaseline = 1, kAvx2 = 2, kAvx512 = 3 };

// What every block of one step reads: copies of the bodies' places, sizes and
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

// Row data of one block, padded past the last body with lanes that are never
// stored back.
struct alignas(64) RowBlock {
    double x[kRowBlock], y[kRowBlock], z[kRowBlock], bound[kRowBlock];
    double ax[kRowBlock], ay[kRowBlock], az[kRowBlock];
};

// One thread's working space for a block; nothing shared is written until
// the block is published.
struct Private {
    RowBlock b;
    int32_t rowCount[kRowBlock];
    int32_t rowPartner[kRowBlock][kMaxPairs];  // higher partners of each row, ascending
};

using RowsFn = void (*)(const Input&, int, Private&);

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
    const double reach = (st.size[i] + st.maxSize) / 2;
    if (!(reach > 0)) return -1.0;
    // The margin covers the kernels' different rounding of the squared
    // distance; DBL_MIN keeps coincident bodies candidates when reach * reach
    // underflows.
    return reach * reach * (1.0 + 0x1p-20) + DBL_MIN;
}

// Candidate pairs (row0 + lane, j) for the lanes set in mask; records the pairs
// that collide, each from its lower body's row.
__attribute__((noinline)) void CheckCandidates(const Input& st, Private& pv, int row0, uint32_t mask, int j) {
    while (mask != 0) {
        const int lane = __builtin_ctz(mask);
        mask &= mask - 1;
        const int i = row0 + lane;
        if (i >= j || i > st.n) continue;
        int32_t& count = pv.rowCount[lane];
        if (count >= kMaxPairs || !Collides(st, i, j)) continue;
        pv.rowPartner[lane][count] = j;
        ++count;
    }
}

void LoadRows(const Input& st, int row0, RowBlock& b, Private& pv) {
    for (int l = 0; l < kRowBlock; ++l) {
        const int i = row0 + l;
        if (i <= st.n) {
            b.x[l] = st.x[i];
            b.y[l] = st.y[i];
            b.z[l] = st.z[i];
            b.bound[l] = CandidateBound(st, i);
        } else {
            b.x[l] = b.y[l] = b.z[l] = 0.0;
            b.bound[l] = -1.0;
        }
        pv.rowCount[l] = 0;
    }
}

// Plain x86-64: one row at a time, r^-3 from a square root and a division.
template <bool Collide>
void RowsBaseline(const Input& st, int row0, Private& pv) {
    RowBlock& b = pv.b;
    LoadRows(st, row0, b, pv);
    const int n = st.n;
    const double* const mu = st.mu;
    for (int l = 0; l < kRowBlock; ++l) {
        const double xi = b.x[l], yi = b.y[l], zi = b.z[l], bound = b.bound[l];
        double ax = 0.0, ay = 0.0, az = 0.0;
        for (int j = 1; j <= n; ++j) {
            const double dx = st.x[j] - xi;
            const double dy = st.y[j] - yi;
            const double dz = st.z[j] - zi;
            const double r2 = dx * dx + dy * dy + dz * dz;
            if (Collide && r2 <= bound) CheckCandidates(st, pv, row0, 1u << l, j);
            // Bodies at one point (and a body with itself) exert nothing.
            if (r2 == 0.0) continue;
            const double s = mu[j] / (r2 * std::sqrt(r2));
            ax += dx * s;
            ay += dy * s;
            az += dz * s;
        }
        b.ax[l] = ax;
        b.ay[l] = ay;
        b.az[l] = az;
    }
}

// AVX2 + FMA: two vectors of four rows against one broadcast body at a time.
template <bool Collide>
__attribute__((target("avx2,fma"))) void RowsAvx2(const Input& st, int row0, Private& pv) {
    RowBlock& b = pv.b;
    LoadRows(st, row0, b, pv);
    const int n = st.n;
    const double* const mu = st.mu;
    const __m256d zero = _mm256_setzero_pd();
    for (int h = 0; h < kRowBlock; h += 8) {
        const __m256d xa = _mm256_load_pd(b.x + h), xb = _mm256_load_pd(b.x + h + 4);
        const __m256d ya = _mm256_load_pd(b.y + h), yb = _mm256_load_pd(b.y + h + 4);
        const __m256d za = _mm256_load_pd(b.z + h), zb = _mm256_load_pd(b.z + h + 4);
        const __m256d ba = _mm256_load_pd(b.bound + h), bb = _mm256_load_pd(b.bound + h + 4);
        __m256d axa = zero, aya = zero, aza = zero, axb = zero, ayb = zero, azb = zero;
        for (int j = 1; j <= n; ++j) {
            const __m256d xj = _mm256_broadcast_sd(st.x + j);
            const __m256d yj = _mm256_broadcast_sd(st.y + j);
            const __m256d zj = _mm256_broadcast_sd(st.z + j);
            const __m256d mj = _mm256_broadcast_sd(mu + j);

            const __m256d dxa = _mm256_sub_pd(xj, xa), dxb = _mm256_sub_pd(xj, xb);
            const __m256d dya = _mm256_sub_pd(yj, ya), dyb = _mm256_sub_pd(yj, yb);
            const __m256d dza = _mm256_sub_pd(zj, za), dzb = _mm256_sub_pd(zj, zb);
            __m256d r2a = _mm256_mul_pd(dxa, dxa), r2b = _mm256_mul_pd(dxb, dxb);
            r2a = _mm256_fmadd_pd(dya, dya, r2a);
            r2b = _mm256_fmadd_pd(dyb, dyb, r2b);
            r2a = _mm256_fmadd_pd(dza, dza, r2a);
            r2b = _mm256_fmadd_pd(dzb, dzb, r2b);
            // Unordered "not equal" lets NaN through as the built-in step does.
            const __m256d nza = _mm256_cmp_pd(r2a, zero, _CMP_NEQ_UQ);
            const __m256d nzb = _mm256_cmp_pd(r2b, zero, _CMP_NEQ_UQ);
            const __m256d sa = _mm256_and_pd(
                nza, _mm256_div_pd(mj, _mm256_mul_pd(r2a, _mm256_sqrt_pd(r2a))));
            const __m256d sb = _mm256_and_pd(
                nzb, _mm256_div_pd(mj, _mm256_mul_pd(r2b, _mm256_sqrt_pd(r2b))));
            axa = _mm256_fmadd_pd(dxa, sa, axa);
            aya = _mm256_fmadd_pd(dya, sa, aya);
            aza = _mm256_fmadd_pd(dza, sa, aza);
            axb = _mm256_fmadd_pd(dxb, sb, axb);
            ayb = _mm256_fmadd_pd(dyb, sb, ayb);
            azb = _mm256_fmadd_pd(dzb, sb, azb);

            if constexpr (Collide) {
                const int ca = _mm256_movemask_pd(_mm256_cmp_pd(r2a, ba, _CMP_LE_OQ));
                const int cb = _mm256_movemask_pd(_mm256_cmp_pd(r2b, bb, _CMP_LE_OQ));
                if ((ca | cb) != 0) {
                    CheckCandidates(st, pv, row0, static_cast<uint32_t>(ca | (cb << 4)) << h, j);
                }
            }
        }
        _mm256_store_pd(b.ax + h, axa);
        _mm256_store_pd(b.ax + h + 4, axb);
        _mm256_store_pd(b.ay + h, aya);
        _mm256_store_pd(b.ay + h + 4, ayb);
        _mm256_store_pd(b.az + h, aza);
        _mm256_store_pd(b.az + h + 4, azb);
    }
    // Leave the wide registers clean: scalar code that follows (the kick,
    // and the caller's own arithmetic after the step) runs at half speed on
    // some processors while their upper halves are in use.
    _mm256_zeroupper();
}

// r2^-3/2 times mu for the lanes of nonzero finite r2 (NaN included, as the
// built-in step lets NaN through), 0 elsewhere: bodies at one point exert
// nothing, and an overflowed r2 stands for a distance too large to pull.
// The 14-bit reciprocal square root estimate is refined by one fourth-order
// step, which leaves an error of about one unit in the last place.
__attribute__((target("avx512f"), always_inline)) inline __m512d ScaleAvx512(__m512d r2, __m512d mj) {
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d c1 = _mm512_set1_pd(0.5);
    const __m512d c2 = _mm512_set1_pd(0.375);
    const __m512d c3 = _mm512_set1_pd(0.3125);
    const __mmask8 nonzero = _mm512_cmp_pd_mask(r2, _mm512_setzero_pd(), _CMP_NEQ_UQ);
    const __mmask8 finite = _mm512_cmp_pd_mask(r2, _mm512_set1_pd(DBL_MAX), _CMP_NGT_UQ);
    __m512d y = _mm512_maskz_rsqrt14_pd(nonzero, r2);
    const __m512d t = _mm512_mul_pd(r2, y);
    const __m512d e = _mm512_fnmadd_pd(t, y, one);  // 1 - r2 y^2
    __m512d p = _mm512_fmadd_pd(e, c3, c2);
    p = _mm512_fmadd_pd(p, e, c1);
    y = _mm512_fmadd_pd(_mm512_mul_pd(y, e), p, y);  // y (1 + e/2 + 3e^2/8 + 5e^3/16)
    __m512d s = _mm512_mul_pd(mj, y);
    s = _mm512_mul_pd(s, y);
    return _mm512_maskz_mul_pd(finite, s, y);
}

// AVX-512: two vectors of eight rows against one broadcast body at a time.
template <bool Collide>
__attribute__((target("avx512f"))) void RowsAvx512(const Input& st, int row0, Private& pv) {
    RowBlock& b = pv.b;
    LoadRows(st, row0, b, pv);
    const int n = st.n;
    const double* const mu = st.mu;
    const __m512d xa = _mm512_load_pd(b.x), xb = _mm512_load_pd(b.x + 8);
    const __m512d ya = _mm512_load_pd(b.y), yb = _mm512_load_pd(b.y + 8);
    const __m512d za = _mm512_load_pd(b.z), zb = _mm512_load_pd(b.z + 8);
    const __m512d ba = _mm512_load_pd(b.bound), bb = _mm512_load_pd(b.bound + 8);
    __m512d axa = _mm512_setzero_pd(), aya = axa, aza = axa, axb = axa, ayb = axa, azb = axa;
    for (int j = 1; j <= n; ++j) {
        const __m512d xj = _mm512_set1_pd(st.x[j]);
        const __m512d yj = _mm512_set1_pd(st.y[j]);
        const __m512d zj = _mm512_set1_pd(st.z[j]);
        const __m512d mj = _mm512_set1_pd(mu[j]);

        const __m512d dxa = _mm512_sub_pd(xj, xa), dxb = _mm512_sub_pd(xj, xb);
        const __m512d dya = _mm512_sub_pd(yj, ya), dyb = _mm512_sub_pd(yj, yb);
        const __m512d dza = _mm512_sub_pd(zj, za), dzb = _mm512_sub_pd(zj, zb);
        __m512d r2a = _mm512_mul_pd(dxa, dxa), r2b = _mm512_mul_pd(dxb, dxb);
        r2a = _mm512_fmadd_pd(dya, dya, r2a);
        r2b = _mm512_fmadd_pd(dyb, dyb, r2b);
        r2a = _mm512_fmadd_pd(dza, dza, r2a);
        r2b = _mm512_fmadd_pd(dzb, dzb, r2b);
        const __m512d sa = ScaleAvx512(r2a, mj);
        const __m512d sb = ScaleAvx512(r2b, mj);
        axa = _mm512_fmadd_pd(dxa, sa, axa);
        aya = _mm512_fmadd_pd(dya, sa, aya);
        aza = _mm512_fmadd_pd(dza, sa, aza);
        axb = _mm512_fmadd_pd(dxb, sb, axb);
        ayb = _mm512_fmadd_pd(dyb, sb, ayb);
        azb = _mm512_fmadd_pd(dzb, sb, azb);

        if constexpr (Collide) {
            const __mmask8 ca = _mm512_cmp_pd_mask(r2a, ba, _CMP_LE_OQ);
            const __mmask8 cb = _mm512_cmp_pd_mask(r2b, bb, _CMP_LE_OQ);
            if ((ca | cb) != 0) {
                CheckCandidates(st, pv, row0, static_cast<uint32_t>(ca) | (static_cast<uint32_t>(cb) << 8), j);
            }
        }
    }
    _mm512_store_pd(b.ax, axa);
    _mm512_store_pd(b.ax + 8, axb);
    _mm512_store_pd(b.ay, aya);
    _mm512_store_pd(b.ay + 8, ayb);
    _mm512_store_pd(b.az, aza);
    _mm512_store_pd(b.az + 8, azb);
    _mm256_zeroupper();  // as in the AVX2 kernel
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
    RowsFn collide;
    RowsFn apart;
};

Kernels KernelFunctions(int kernel) {
    switch (kernel) {
        case kAvx512: return {RowsAvx512<true>, RowsAvx512<false>};
        case kAvx2: return {RowsAvx2<true>, RowsAvx2<false>};
        default: return {RowsBaseline<true>, RowsBaseline<false>};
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

constexpr int kMaxBlocks = (kMaxIndex + kRowBlock - 1) / kRowBlock;
constexpr int kPadded = kSlots + kRowBlock;
enum : uint8_t { kOpen = 0, kPublishing = 1, kPublished = 2 };

// One step's inputs and results. Threads that still read a slot are counted
// in `readers`; a slot is given to a new step only when none is left.
struct Slot {
    alignas(64) std::atomic<int> readers{0};
    alignas(64) std::atomic<int> next{0};  // the next block nobody has taken
    alignas(64) std::atomic<int> done{0};  // blocks published
    int blocks = 0;
    RowsFn rows = nullptr;
    Input in;
    double x[kPadded], y[kPadded], z[kPadded], size[kPadded], mu[kPadded];
    double ax[kPadded], ay[kPadded], az[kPadded];
    std::atomic<uint8_t> state[kMaxBlocks];
    std::mutex pairLock;           // taken only by blocks that found collisions
    std::vector<std::pair<int32_t, int32_t>> pairs;  // (lower, higher) in no particular order
};

// Runs block b of the slot and publishes it unless another thread already has.
void RunBlock(Slot& s, int b, Private& pv) {
    const int row0 = 1 + b * kRowBlock;
    s.rows(s.in, row0, pv);
    uint8_t open = kOpen;
    if (!s.state[b].compare_exchange_strong(open, kPublishing, std::memory_order_acq_rel)) return;
    const int rows = std::min(kRowBlock, s.in.n - row0 + 1);
    for (int l = 0; l < rows; ++l) {
        s.ax[row0 + l] = pv.b.ax[l];
        s.ay[row0 + l] = pv.b.ay[l];
        s.az[row0 + l] = pv.b.az[l];
    }
    bool any = false;
    for (int l = 0; l < rows; ++l) any = any || pv.rowCount[l] > 0;
    if (any) {
        const std::lock_guard<std::mutex> hold(s.pairLock);
        for (int l = 0; l < rows; ++l) {
            for (int k = 0; k < pv.rowCount[l]; ++k) s.pairs.emplace_back(row0 + l, pv.rowPartner[l][k]);
        }
    }
    s.state[b].store(kPublished, std::memory_order_release);
    s.done.fetch_add(1, std::memory_order_acq_rel);
}

// Takes blocks until none is left, then runs again the blocks still
// unpublished, in case their first taker has lost its processor.
void WorkSlot(Slot& s) {
    static thread_local Private pv;
    for (;;) {
        const int b = s.next.fetch_add(1, std::memory_order_relaxed);
        if (b >= s.blocks) break;
        RunBlock(s, b, pv);
    }
    for (int b = s.blocks - 1; b >= 0 && s.done.load(std::memory_order_acquire) < s.blocks; --b) {
        if (s.state[b].load(std::memory_order_acquire) == kOpen) RunBlock(s, b, pv);
    }
}

// The slots and the persistent helper threads. The step being run is named by
// one word, its number and its slot, which wakes the parked helpers.
class Pool {
public:
    static constexpr int kMaxSlots = 64;

    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool() { Resize(0); }

    int Helpers() const { return static_cast<int>(threads_.size()); }

    // Keeps exactly `helpers` threads (fewer when the system refuses more).
    void Resize(int helpers) {
        if (helpers == Helpers()) return;
        stop_.store(true, std::memory_order_relaxed);
        current_.fetch_add(kSlotSpan, std::memory_order_seq_cst);
        current_.notify_all();
        for (std::thread& t : threads_) t.join();
        threads_.clear();
        stop_.store(false, std::memory_order_relaxed);
        threads_.reserve(static_cast<std::size_t>(helpers));
        const uint64_t now = current_.load(std::memory_order_relaxed);
        for (int k = 0; k < helpers; ++k) {
            try {
                threads_.emplace_back(&Pool::Park, this, now);
            } catch (const std::system_error&) {
                break;  // run with the threads there are
            }
        }
    }

    // A slot no thread reads any more, made when every slot is still held by
    // stragglers; nullptr only when memory runs out.
    Slot* FreeSlot() {
        for (;;) {
            for (int k = 0; k < made_; ++k) {
                if (slots_[k]->readers.load(std::memory_order_seq_cst) == 0) return slots_[k].get();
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
        const uint64_t next = (current_.load(std::memory_order_relaxed) / kSlotSpan + 1) * kSlotSpan +
                              static_cast<uint64_t>(IndexOf(s));
        current_.store(next, std::memory_order_seq_cst);
        current_.notify_all();
    }

private:
    static constexpr uint64_t kSlotSpan = 256;  // step number * kSlotSpan + slot index
    static constexpr int kSpin = 4000;

    void Park(uint64_t seen) {
        for (;;) {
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
    std::atomic<bool> stop_{false};
    std::unique_ptr<Slot> slots_[kMaxSlots];
    int made_ = 0;
};

struct Library {
    std::mutex lock;  // one step at a time; the slots and the pool are shared
    Pool pool;
    Kernels rows{nullptr, nullptr};  // the chosen kernel, the best one until told otherwise
    std::atomic<int> threads{0};     // 0: one per processor
};

Library& Lib() {
    static Library lib;
    return lib;
}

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
    return chosen;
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
    Slot* s = n >= 1 ? lib.pool.FreeSlot() : nullptr;
    if (n >= 1 && !s) {
        n = -1;  // out of memory: nothing moves, and no stale pairs are left
        result = -1;
    }
    if (n >= 1) {
        if (!lib.rows.collide) lib.rows = KernelFunctions(BestKernel());

        s->in.n = n;
        s->blocks = (n + kRowBlock - 1) / kRowBlock;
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
        s->in.x = s->x;
        s->in.y = s->y;
        s->in.z = s->z;
        s->in.size = s->size;
        s->in.mu = s->mu;
        s->in.maxSize = maxSize;
        s->rows = maxSize > 0 ? lib.rows.collide : lib.rows.apart;
        s->next.store(0, std::memory_order_relaxed);
        s->done.store(0, std::memory_order_relaxed);
        for (int b = 0; b < s->blocks; ++b) s->state[b].store(kOpen, std::memory_order_relaxed);
        s->pairs.clear();

        int threads = lib.threads.load(std::memory_order_relaxed);
        if (threads <= 0) {
            static const int processors = CpuCount();
            threads = processors;
        }
        if (threads > kMaxThreads) threads = kMaxThreads;
        if (n < kParallelMinBodies) threads = 1;
        if (threads > 1) {
            lib.pool.Resize(threads - 1);
            lib.pool.Start(s);
        }
        WorkSlot(*s);
        while (s->done.load(std::memory_order_acquire) < s->blocks) _mm_pause();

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
