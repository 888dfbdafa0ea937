/*
 * Flushes the C output streams and ends the process without running destructors or exit handlers,
 * unless a callable set beforehand takes the exit code instead.
 */
#include "platform/core/endprocess.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

std::function<void(int)>& StandIn() {
    static std::function<void(int)> standIn;
    return standIn;
}

}  // namespace

void EndProcessNow(int code) {
    if (auto& standIn = StandIn()) {
        standIn(code);
        return;
    }
    std::fflush(nullptr);
    std::_Exit(code);
}

void SetEndProcessStandIn(std::function<void(int)> standIn) { StandIn() = std::move(standIn); }

}  // namespace platform
