// Makes file permissions bind the calling thread even when the tests run as
// the superuser: the thread's effective capabilities to override them are
// lowered for the guard's lifetime and raised again after. Capabilities are
// kept per thread, so other threads are not affected. For an ordinary user
// permissions bind anyway and the guard does nothing.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

class BoundByPermissions {
public:
    BoundByPermissions() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        }
        lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~BoundByPermissions() {
        if (lowered_) syscall(SYS_capset, &header_, saved_);
    }
    BoundByPermissions(const BoundByPermissions&) = delete;
    BoundByPermissions& operator=(const BoundByPermissions&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};

}  // namespace testsupport
