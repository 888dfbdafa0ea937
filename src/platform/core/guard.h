#pragma once
// The program's way of "skipping a failing statement": an assignment or a read
// happens only when its value is usable and its index lies inside its table;
// otherwise the target keeps its old value. No exceptions, no undefined
// behaviour.
#include <cmath>
#include <cstddef>
#include <exception>
#include <limits>
#include <type_traits>

#include "platform/core/errorrecord.h"

namespace platform {

inline bool IsFinite(double v) { return std::isfinite(v); }
// Whether v is finite and fits single precision.
inline bool FitsSingle(double v) {
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Assigns v to target only when v is finite (and, for a float target, fits it).
// A skipped assignment is noted in the failure record at the caller's place.
template <class T>
inline bool SetIfFinite(T& target, double v, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    static_assert(std::is_floating_point_v<T>);
    if (!std::isfinite(v)) {
        RecordFailureHere(FailureKind::SkippedStatement, "a value that is not a finite number was not stored", file, line);
        return false;
    }
    if constexpr (std::is_same_v<T, float>) {
        if (!FitsSingle(v)) {
            RecordFailureHere(FailureKind::SkippedStatement, "a value too large for single precision was not stored",
                              file, line);
            return false;
        }
    }
    target = static_cast<T>(v);
    return true;
}

// True when i may index a table whose indexes run lo..hi.
inline bool InRange(long long i, long long lo, long long hi) { return i >= lo && i <= hi; }

// Quotient a / b, or nothing when b is 0 or the result is not finite (noted
// in the failure record at the caller's place).
inline bool Divide(double a, double b, double& out, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (b == 0.0) {
        RecordFailureHere(FailureKind::SkippedStatement, "division by zero skipped", file, line);
        return false;
    }
    const double q = a / b;
    if (!std::isfinite(q)) {
        RecordFailureHere(FailureKind::SkippedStatement, "a quotient that is not a finite number was skipped", file, line);
        return false;
    }
    out = q;
    return true;
}

// Runs f so that its failure stays its own: a secondary refresher (an
// instrument read-out, a second view) that throws never abandons its
// caller's work. What it threw is noted in the failure record at the
// caller's place.
template <class F>
void Contained(F&& f, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    try {
        f();
    } catch (const std::exception& e) {
        RecordFailureHere(FailureKind::Contained, e.what(), file, line);
    } catch (...) {
        RecordFailureHere(FailureKind::Contained, "an unknown failure", file, line);
    }
}

}  // namespace platform
