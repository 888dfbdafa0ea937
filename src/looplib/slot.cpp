// The work on a slot: running and publishing units, and adding up a group
// once its units are in. A unit's kernel is reached through its pointer;
// everything else a thread does per unit is here.
#include "looplib/slot.h"

#include <immintrin.h>

#include <algorithm>
#include <memory>
#include <new>

namespace vorquel {
namespace {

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

}  // namespace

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

Private* Mine() {
    std::unique_ptr<Private>& mine = Scratch.sums;
    if (!mine) {
        mine.reset(new (std::nothrow) Private);
        if (mine) mine->pairs.reserve(4 * kMaxPairs);
    }
    return mine.get();
}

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

}  // namespace vorquel
