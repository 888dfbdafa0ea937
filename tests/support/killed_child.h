#pragma once
// A child process killed part-way through its work, as a crash or the
// system would end the program: the child runs work once it is ready, and
// is killed delayUs after it said so (the delay counts from the start of
// its work, not from the fork).
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testsupport {

// True when the child was made, killed and waited for. The child never
// returns from here: it ends when work returns, or when it is killed.
inline bool KillPartWay(const std::function<void()>& prepare, const std::function<void()>& work,
                        useconds_t delayUs) {
    int ready[2];
    if (::pipe(ready) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        prepare();
        (void)!::write(ready[1], "r", 1);
        work();
        ::_exit(0);
    }
    char r = 0;
    (void)!::read(ready[0], &r, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ::usleep(delayUs);
    ::kill(child, SIGKILL);
    int status = 0;
    return ::waitpid(child, &status, 0) == child;
}

}  // namespace testsupport
