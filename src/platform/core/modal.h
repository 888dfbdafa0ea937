#pragma once
// How many modal prompts are open. A prompt runs its own event loop; the run
// of passes must not start a slice inside it, so the slice scheduler waits
// while this is above zero.
namespace platform {

int ModalDepth();

// Counts one open prompt for its lifetime.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

}  // namespace platform
