#pragma once
// Closing a per-body column up over deleted bodies, the one walk that both
// the body table and what the windows keep per body (label captions) follow,
// so their entries cannot end up under different bodies.
#include <cstddef>
#include <vector>

namespace engine {

// For every body from the first of gone to last that stays (gone rising,
// distinct), in rising order: move(to, from) where its place changes, to the
// place it takes once the bodies of gone are out.
template <class Move>
void CloseUpOver(const std::vector<int>& gone, int last, Move&& move) {
    if (gone.empty()) return;
    int write = gone.front();
    std::size_t g = 0;
    for (int read = gone.front(); read <= last; ++read) {
        if (g < gone.size() && gone[g] == read) {
            ++g;
            continue;
        }
        if (write != read) move(write, read);
        ++write;
    }
}

}  // namespace engine
