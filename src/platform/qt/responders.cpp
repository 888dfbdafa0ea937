#include "platform/qt/responders.h"

namespace platform {
ResponderState Responders;
}  // namespace platform
