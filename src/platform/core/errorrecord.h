#pragma once
// The one record of what failed and where. Every path that goes on past a
// failure (a skipped statement, a contained refresher, a start-up step, the
// loop library) notes it here, so nothing fails silently: tests read the
// record, and start-up's summary message lists what start-up noted.
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

enum class FailureKind {
    SkippedStatement,  // a value that could not be used; its target kept its old value
    Contained,         // a secondary refresher that threw
    StartUp,           // a start-up step that failed
    Shutdown,          // a step of closing or File New that failed
    LoopLibrary,       // the loop library could not be used
};

struct FailureEntry {
    FailureKind kind = FailureKind::SkippedStatement;
    std::string where;  // source position or the step's name
    std::string what;
    long long count = 0;  // how often this same failure happened
};

// Notes a failure. The same kind, place and text are counted on one entry, so
// a failure repeated on every pass does not grow the record; distinct entries
// beyond a bound are only counted (DroppedFailures).
void RecordFailure(FailureKind kind, std::string where, std::string what);
// A failure at the caller's source position (the builtins, unlike
// std::source_location, work with every compiler the project is built with).
void RecordFailureHere(FailureKind kind, const char* what, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE());

std::vector<FailureEntry> RecordedFailures();
// Entries recorded after the first `from` ones (a caller keeps the size it saw).
std::vector<FailureEntry> RecordedFailuresSince(std::size_t from);
std::size_t FailureEntryCount();
long long DroppedFailures();
void ClearFailures();

// "where: what" of one entry, for messages.
std::string FailureText(const FailureEntry& e);

}  // namespace platform
