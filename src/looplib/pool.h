#pragma once
// The helper threads that work on the steps with the calling thread, and the
// slots the steps run in.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "looplib/slot.h"

namespace vorquel {

constexpr int kMaxThreads = 256;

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
    void Resize(int helpers);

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
    Slot* FreeSlot();

    int IndexOf(const Slot* s) const;

    // Wakes the helpers on the slot's step; the caller then works on it too.
    void Start(const Slot* s);

private:
    static constexpr uint64_t kSlotSpan = 256;  // step number * kSlotSpan + slot index
    static constexpr int kSpin = 4000;

    void Park(int index, uint64_t seen);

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

}  // namespace vorquel
