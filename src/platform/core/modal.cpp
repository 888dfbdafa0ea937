/*
 * Keeps the count in the shared Platform state, so nested scopes add up.
 */
#include "platform/core/modal.h"

#include "platform/core/platform_state.h"

namespace platform {

int ModalDepth() { return Platform.modalDepth; }
ModalScope::ModalScope() { ++Platform.modalDepth; }
ModalScope::~ModalScope() { --Platform.modalDepth; }

}  // namespace platform
