#pragma once
// How many helpers are on duty: the processors this process may run on, less
// those other programs keep busy.
#include "looplib/pool.h"

namespace vorquel {

// The processors this process may run on; at least 1.
int CpuCount();

// How many of this process's processors other programs keep busy: the
// processors' busy time (stolen time included) less this process's own, over
// the time since the previous sample. Children of the process are others.
class OtherLoad {
public:
    // Processors' worth of others' work since the previous call; -1 on the
    // first call or when the kernel's figures cannot be read.
    double Sample();

private:
    // Busy seconds of the processors this process may run on, from /proc/stat.
    static bool ReadBusy(double& busy);

    double lastBusy_ = -1.0;
    double lastOwn_ = 0.0;
    double lastWall_ = 0.0;
};

// Fits the helpers on duty to the processors other programs leave free, so
// that each thread of a step has a processor of its own: a thread that shares
// one comes back late to every step, and the step waits for it. Measured
// over a tenth of a second at a time (the kernel counts processor time in
// hundredths), so helpers go and come back within a tenth of a second of the
// others' work starting or ending.
struct DutyFit {
    static constexpr double kPeriod = 0.1;  // seconds
    OtherLoad load;
    double next = 0.0;  // when to look again, steady-clock seconds

    void Next(Pool& pool, int threads, int processors);
};

}  // namespace vorquel
