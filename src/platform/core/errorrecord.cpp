/*
 * Keeps failures in the order they first happened, beside an index from kind, place and text to an
 * entry's position, so that a repeat only raises a count. Both sit in the shared platform state,
 * and the functions here that read or change them take the record's mutex themselves. Positions
 * stay good because entries are added at the end and removed here only all together.
 */
#include "platform/core/errorrecord.h"

#include <mutex>
#include <string_view>

#include "platform/core/platform_state.h"

namespace platform {
namespace {

constexpr std::size_t kMaxEntries = 500;

FailureRecord& TheRecord() { return Platform.failures; }

// The kind becomes one digit in front: kind 2 at "a.cpp:7" with text "x" gives "2a.cpp:7", a line
// feed, then "x".
std::string Key(FailureKind kind, const std::string& where, const std::string& what) {
    std::string k;
    k.reserve(where.size() + what.size() + 4);
    k += static_cast<char>('0' + static_cast<int>(kind));
    k += where;
    k += '\n';
    k += what;
    return k;
}

}  // namespace

void RecordFailure(FailureKind kind, std::string where, std::string what) {
    FailureRecord& r = TheRecord();
    std::lock_guard lock(r.m);
    const std::string key = Key(kind, where, what);
    if (auto it = r.index.find(key); it != r.index.end()) {
        ++r.entries[it->second].count;
        return;
    }
    // Tested after the lookup, so a full record still counts repeats of what it holds.
    if (r.entries.size() >= kMaxEntries) {
        ++r.dropped;
        return;
    }
    r.index.emplace(key, r.entries.size());
    r.entries.push_back(FailureEntry{kind, std::move(where), std::move(what), 1});
}

void RecordFailureHere(FailureKind kind, const char* what, const char* fileName, int line) {
    std::string_view file = fileName ? fileName : "";
    // The path below src/ is enough to find the place.
    if (const auto p = file.rfind("src/"); p != std::string_view::npos) file.remove_prefix(p + 4);
    std::string where(file);
    where += ':';
    where += std::to_string(line);
    RecordFailure(kind, std::move(where), what);
}

std::vector<FailureEntry> RecordedFailures() { return RecordedFailuresSince(0); }

std::vector<FailureEntry> RecordedFailuresSince(std::size_t from) {
    FailureRecord& r = TheRecord();
    std::lock_guard lock(r.m);
    // A size kept from before a clear can lie past the end; nothing is returned then.
    if (from >= r.entries.size()) return {};
    return {r.entries.begin() + static_cast<std::ptrdiff_t>(from), r.entries.end()};
}

std::size_t FailureEntryCount() {
    FailureRecord& r = TheRecord();
    std::lock_guard lock(r.m);
    return r.entries.size();
}

long long DroppedFailures() {
    FailureRecord& r = TheRecord();
    std::lock_guard lock(r.m);
    return r.dropped;
}

void ClearFailures() {
    FailureRecord& r = TheRecord();
    std::lock_guard lock(r.m);
    r.entries.clear();
    r.index.clear();
    r.dropped = 0;
}

std::string FailureText(const FailureEntry& e) {
    if (e.where.empty()) return e.what;
    return e.where + ": " + e.what;
}

}  // namespace platform
