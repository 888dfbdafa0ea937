/*
 * Turns processor time counters into a choice of which pool helpers work. DutyFit::Next, at most
 * once per period, asks OtherLoad::Sample for the load of other programs and sets each helper's
 * duty from it. Sample works on differences, so it keeps the last reading and needs two good ones
 * in a row before it gives a figure.
 */
#include "looplib/dutyfit.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace vorquel {

int CpuCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Fails when the kernel's mask is larger than cpu_set_t; the hardware count, which may be 0,
    // then stands in.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int c = CPU_COUNT(&set);
        if (c > 0) return c;
    }
    const unsigned hc = std::thread::hardware_concurrency();
    return hc > 0 ? static_cast<int>(hc) : 1;
}

double OtherLoad::Sample() {
    double busy = 0.0;
    rusage use{};
    const bool read = ReadBusy(busy) && getrusage(RUSAGE_SELF, &use) == 0;
    const double own = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                       1e-6 * static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    double others = -1.0;
    if (read && lastBusy_ >= 0.0 && wall > lastWall_) {
        // If busy time grew 0.5 s and our own 0.3 s over 0.1 s, others held 2 processors. Tick
        // rounding can make the difference negative, hence the floor.
        others = std::max(0.0, ((busy - lastBusy_) - (own - lastOwn_)) / (wall - lastWall_));
    }
    // A failed read voids the baseline, so the next call returns -1 too.
    lastBusy_ = read ? busy : -1.0;
    lastOwn_ = own;
    lastWall_ = wall;
    return others;
}

bool OtherLoad::ReadBusy(double& busy) {
    cpu_set_t mine;
    CPU_ZERO(&mine);
    if (sched_getaffinity(0, sizeof mine, &mine) != 0) return false;
    const long tick = sysconf(_SC_CLK_TCK);
    FILE* f = std::fopen("/proc/stat", "r");
    if (!f || tick <= 0) {
        if (f) std::fclose(f);
        return false;
    }
    char line[512];
    unsigned long long ticks = 0;
    int cpus = 0;
    while (std::fgets(line, sizeof line, f)) {
        int cpu = -1;
        unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0,
                           steal = 0;
        // Eight conversions reach softirq; a missing steal stays 0.
        if (std::sscanf(line, "cpu%d %llu %llu %llu %llu %llu %llu %llu %llu", &cpu, &user, &nice,
                        &system, &idle, &iowait, &irq, &softirq, &steal) < 8) {
            continue;
        }
        // The range check must precede CPU_ISSET, which indexes the mask.
        if (cpu < 0 || cpu >= CPU_SETSIZE || !CPU_ISSET(cpu, &mine)) continue;
        ticks += user + nice + system + irq + softirq + steal;
        ++cpus;
    }
    std::fclose(f);
    busy = static_cast<double>(ticks) / static_cast<double>(tick);
    return cpus > 0;
}

void DutyFit::Next(Pool& pool, int threads, int processors) {
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (now < next) return;
    next = now + kPeriod;
    const double others = load.Sample();
    // Without a figure the duties stay as they were until the next period.
    if (others < 0.0) return;
    const int taken = static_cast<int>(others + 0.25);  // three quarters of a processor count as one
    // Half the threads stay whatever the others do, so that a machine
    // busy with other work still gives the step a share of it.
    const int wanted = std::max(std::min(threads, processors - taken), (threads + 1) / 2);
    // One wanted thread is not a helper. With 8 threads, 8 processors and others at 2.8, taken is
    // 3, wanted 5 and onDuty 4.
    const int onDuty = std::clamp(wanted - 1, 0, pool.Helpers());
    for (int k = 0; k < pool.Helpers(); ++k) pool.SetDuty(k, k < onDuty);
}

}  // namespace vorquel
