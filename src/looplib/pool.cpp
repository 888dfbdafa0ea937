#include "looplib/pool.h"

#include <immintrin.h>

#include <cstddef>
#include <new>
#include <system_error>
#include <utility>

namespace vorquel {

void Pool::Resize(int helpers) {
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
            // Through a lambda, whose type stays inside the module: started
            // with the member pointer, std::thread's code for it would be
            // exported with the standard library's visibility.
            threads_.emplace_back([this, k, now] { Park(k, now); });
        } catch (const std::system_error&) {
            break;  // run with the threads there are
        }
    }
}

Slot* Pool::FreeSlot() {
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

int Pool::IndexOf(const Slot* s) const {
    for (int k = 0; k < made_; ++k) {
        if (slots_[k].get() == s) return k;
    }
    return -1;
}

void Pool::Start(const Slot* s) {
    last_ = IndexOf(s);
    const uint64_t next = (current_.load(std::memory_order_relaxed) / kSlotSpan + 1) * kSlotSpan +
                          static_cast<uint64_t>(last_);
    current_.store(next, std::memory_order_seq_cst);
    current_.notify_all();
}

void Pool::Park(int index, uint64_t seen) {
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

}  // namespace vorquel
