#pragma once
// A table of up to 100 extra instances of one box kind (slots 1..100, each
// with an in-use flag). A slot keeps its window after the box closes; a new
// box takes the lowest free slot.
#include <array>
#include <memory>

template <class W>
struct SlotTable {
    static constexpr int Slots = 100;
    std::array<W*, Slots + 1> Forms{};
    std::array<bool, Slots + 1> InUse{};

    // The lowest slot not in use, or 0 when all 100 are taken.
    int LowestFree() const {
        for (int k = 1; k <= Slots; ++k)
            if (!InUse[static_cast<std::size_t>(k)]) return k;
        return 0;
    }
    bool Valid(int k) const { return k >= 1 && k <= Slots; }
    W* Form(int k) const { return Valid(k) ? Forms[static_cast<std::size_t>(k)] : nullptr; }
    bool Used(int k) const { return Valid(k) && InUse[static_cast<std::size_t>(k)]; }
    void SetUsed(int k, bool on) {
        if (Valid(k)) InUse[static_cast<std::size_t>(k)] = on;
    }

    // The menu's "Add ... Box": the lowest free slot k is marked in use, a
    // window is created there by create() only when the slot has never held
    // one (a closed box's window is reused), then show(window, k) shows it
    // and gives the box its slot number, so that closing it frees the slot.
    // Returns k, or 0 when all 100 slots are in use; then nothing changes.
    // A create() that gives no window leaves the slot free.
    template <class Create, class Show>
    int AddBox(Create&& create, Show&& show) {
        const int k = LowestFree();
        if (k == 0) return 0;
        auto& form = Forms[static_cast<std::size_t>(k)];
        if (!form) form = create();
        if (!form) return 0;
        SetUsed(k, true);
        show(form, k);
        return k;
    }
};
