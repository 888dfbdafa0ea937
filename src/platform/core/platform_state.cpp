#include "platform/core/platform_state.h"

namespace platform {
PlatformState Platform;
}  // namespace platform
