#include "platform/core/modal.h"

namespace platform {
namespace {
int depth = 0;
}

int ModalDepth() { return depth; }
ModalScope::ModalScope() { ++depth; }
ModalScope::~ModalScope() { --depth; }

}  // namespace platform
