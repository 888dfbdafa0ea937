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

bool EndProcessNow(int code) {
    if (auto& standIn = StandIn()) {
        standIn(code);
        return false;
    }
    std::fflush(nullptr);
    std::_Exit(code);
}

void SetEndProcessStandIn(std::function<void(int)> standIn) { StandIn() = std::move(standIn); }

}  // namespace platform
