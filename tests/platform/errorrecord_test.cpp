// Every path that goes on past a failure leaves a note in the one record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/core/errorrecord.h"
#include "platform/core/guard.h"

namespace {

// Each case runs one failing call against an emptied record, then checks the single note it left:
// its kind, part of its text, and the place it names.
TEST(FailureRecord, EverySilentPathLeavesANote) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        platform::FailureKind kind;
        const char* what;
    };
    // 1e300 is finite as a double but far above a float's largest value, about 3.4e38. 1e300 /
    // 1e-300 would be 1e600, past a double's 1.8e308, so that quotient overflows though its
    // divisor is not zero. The thrown 3 is no std::exception, so it has no message to pass on.
    const Case cases[] = {
        {"non-finite value", [] { double d = 1; platform::SetIfFinite(d, std::nan("")); },
         platform::FailureKind::SkippedStatement, "not a finite number"},
        {"too large for a single", [] { float f = 1; platform::SetIfFinite(f, 1e300); },
         platform::FailureKind::SkippedStatement, "single precision"},
        {"division by zero", [] { double q = 0; platform::Divide(1, 0, q); },
         platform::FailureKind::SkippedStatement, "division by zero"},
        {"quotient overflow", [] { double q = 0; platform::Divide(1e300, 1e-300, q); },
         platform::FailureKind::SkippedStatement, "quotient"},
        {"refresher throws", [] { platform::Contained([] { throw std::runtime_error("box gone"); }); },
         platform::FailureKind::Contained, "box gone"},
        {"refresher throws anything", [] { platform::Contained([] { throw 3; }); },
         platform::FailureKind::Contained, "unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record outlives a case, so without this the second case would find two notes.
        platform::ClearFailures();
        c.fail();
        const auto notes = platform::RecordedFailures();
        // Must stop the test here, since notes[0] is read below.
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].kind, c.kind);
        EXPECT_NE(notes[0].what.find(c.what), std::string::npos) << notes[0].what;
        // The lambdas above stand in this file, so the place must name it; renaming the file or
        // moving the cases breaks this check.
        EXPECT_NE(notes[0].where.find("errorrecord_test.cpp:"), std::string::npos)
            << "the caller's place: " << notes[0].where;
    }
}

TEST(FailureRecord, SuccessLeavesNothingAndRepeatsAreCounted) {
    platform::ClearFailures();
    double d = 0, q = 0;
    EXPECT_TRUE(platform::SetIfFinite(d, 2.5));
    EXPECT_TRUE(platform::Divide(1, 4, q));
    platform::Contained([] {});
    EXPECT_TRUE(platform::RecordedFailures().empty());

    for (int i = 0; i < 1000; ++i) platform::Divide(1, 0, q);
    auto notes = platform::RecordedFailures();
    ASSERT_EQ(notes.size(), 1u) << "one failure on every pass stays one entry";
    EXPECT_EQ(notes[0].count, 1000);

    // Taken as a mark before the new failure: the division's entry lies before it, so only the
    // start-up entry comes back.
    const std::size_t seen = platform::FailureEntryCount();
    platform::RecordFailure(platform::FailureKind::StartUp, "Reading the application data", "orvl.dat unreadable");
    notes = platform::RecordedFailuresSince(seen);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(platform::FailureText(notes[0]), "Reading the application data: orvl.dat unreadable");
}

TEST(FailureRecord, DistinctFailuresAreBounded) {
    platform::ClearFailures();
    // The number makes each text different, so no two failures merge into one counted entry.
    for (int i = 0; i < 2000; ++i) platform::RecordFailure(platform::FailureKind::StartUp, "step", std::to_string(i));
    EXPECT_LT(platform::FailureEntryCount(), 2000u);
    // What is not held must be counted as dropped: with 500 entries held, 1500 dropped.
    EXPECT_EQ(platform::DroppedFailures() + static_cast<long long>(platform::FailureEntryCount()), 2000);
    // A record left full would drop the notes of tests that run later in this process.
    platform::ClearFailures();
}

}  // namespace
