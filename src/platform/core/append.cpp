#include "platform/core/append.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/appendput.h"
#include "platform/core/errorrecord.h"
#include "platform/core/keptstore.h"
#include "platform/core/platform_state.h"

namespace platform {

AppendWriteFn SetAppendWriteForTests(AppendWriteFn write) { return std::exchange(Platform.appendWrite, std::move(write)); }

AppendCloseFn SetAppendCloseForTests(AppendCloseFn close) { return std::exchange(Platform.appendClose, std::move(close)); }

namespace {

using Clock = std::chrono::steady_clock;
using Files = std::map<std::string, KeptFile>;

// Stores name files by absolute path, so what waits is found whatever the
// current folder of the start that finds it.
std::string KeyOf(const std::string& path) {
    if (path.starts_with("/")) return path;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

void Tell(AppendNotice what, const std::string& path) {
    KeptAppends& kept = Platform.kept;
    std::set<std::string>& told = what == AppendNotice::InUse ? kept.told : kept.toldFull;
    if (!told.insert(path).second) return;
    if (kept.notice) {
        kept.notice(what, path);
    } else if (what == AppendNotice::InUse) {
        RecordFailure(FailureKind::SkippedStatement, "kept appends", path + " is in use by another program");
    }
}

// Keeps text for the file behind what waits for it. False when the program
// keeps no more: the file is then said to be losing records.
bool Keep(const std::string& key, const std::string& path, const std::string& text) {
    KeptAppends& kept = Platform.kept;
    if (kept.bytes + text.size() > kMaxKeptAppendBytes) {
        RecordFailure(FailureKind::SkippedStatement, "kept appends",
                      path + " is in use by another program, and no more can be kept for it");
        Tell(AppendNotice::Full, path);
        return false;
    }
    KeptFile& file = kept.files[key];
    file.records.push_back(text);
    kept.bytes += text.size();
    return true;
}

void Forget(KeptFile& file, std::size_t n) {
    for (std::size_t i = 0; i < n && !file.records.empty(); ++i) {
        Platform.kept.bytes -= file.records.front().size();
        file.records.pop_front();
    }
}

// Adds the next of this run's records for the file: whole records, up to
// kKeptChunkBytes (at least one).
PutOutcome AddRecords(const std::string& path, KeptFile& file, int waitMs, std::size_t& added) {
    std::size_t bytes = 0;
    const std::vector<std::string_view> pieces = NextRecords(file.records, kKeptChunkBytes, bytes);
    const PutResult r = PutAtEnd(path, pieces, waitMs);
    if (r.outcome == PutOutcome::Ok) {
        Forget(file, pieces.size());
        added += bytes;
    } else if (r.outcome == PutOutcome::Torn) {
        // The records after the one cut short still wait.
        RecordFailure(FailureKind::SkippedStatement, "kept appends",
                      "a record kept for " + path + " was cut short in the file and is not written again");
        Forget(file, PiecesDone(r, pieces));
    }
    return r.outcome;
}

// Adds what waits for the file, the parts earlier runs stored first: one
// write at least, further ones while more (bytes added so far) is allowed.
// The lock is waited for at most waitMs at each write.
void AddWaiting(const std::string& path, KeptFile& file, int waitMs, std::size_t& added,
                const std::function<bool(std::size_t added)>& more) {
    for (bool first = true; first || more(added); first = false) {
        PutOutcome outcome;
        if (!file.stored.empty()) {
            bool done = false;
            outcome = AddStoredPart(file.stored.front(), waitMs, kKeptChunkBytes, added, done);
            if (done) file.stored.pop_front();
        } else if (!file.records.empty()) {
            outcome = AddRecords(path, file, waitMs, added);
        } else {
            return;
        }
        if (outcome != PutOutcome::Ok) return;
    }
}

void ForgetIfEmpty(Files& files, Files::iterator it) {
    if (it->second.stored.empty() && it->second.records.empty()) files.erase(it);
}

}  // namespace

AppendResult AppendRecord(const std::string& path, const std::string& text) {
    if (path.empty()) return AppendResult::Failed;
    if (text.empty()) return AppendResult::Ok;
    const std::string key = KeyOf(path);
    if (Platform.kept.files.count(key)) return Keep(key, path, text) ? AppendResult::Kept : AppendResult::Failed;
    const std::string_view pieces[] = {text};
    switch (PutAtEnd(path, pieces, kAppendLockWaitMs).outcome) {
        case PutOutcome::Ok: return AppendResult::Ok;
        case PutOutcome::Denied: return AppendResult::Denied;
        case PutOutcome::Failed:
        case PutOutcome::Torn: return AppendResult::Failed;
        case PutOutcome::Locked: break;
    }
    if (!Keep(key, path, text)) return AppendResult::Failed;
    Tell(AppendNotice::InUse, path);
    return AppendResult::Kept;
}

void RetryKeptAppends() {
    Files& files = Platform.kept.files;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kKeptRetryMs);
    std::size_t added = 0;
    const auto more = [&](std::size_t sofar) { return sofar < kKeptRetryBytes && Clock::now() < deadline; };
    for (auto it = files.begin(); it != files.end();) {
        const auto next = std::next(it);
        AddWaiting(it->first, it->second, 0, added, more);
        ForgetIfEmpty(files, it);
        it = next;
    }
}

bool FlushKeptAppends(int waitMs) {
    KeptAppends& kept = Platform.kept;
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    // Each file in turn, with whatever time the ones before it left. What an
    // earlier run stored is safe where it is, and adding it notes each write
    // on disk, which could hold up the end: it, and this run's records
    // behind it, wait for the next start.
    for (auto it = kept.files.begin(); it != kept.files.end();) {
        const auto next = std::next(it);
        if (!it->second.stored.empty()) {
            it = next;
            continue;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        std::size_t added = 0;
        AddWaiting(it->first, it->second, static_cast<int>(std::max<long long>(0, left)), added,
                   [](std::size_t) { return true; });
        ForgetIfEmpty(kept.files, it);
        it = next;
    }
    bool all = true;
    std::vector<std::vector<std::string_view>> records;
    std::vector<std::pair<std::string, const std::vector<std::string_view>*>> left;
    records.reserve(kept.files.size());
    for (const auto& [path, file] : kept.files) {
        all = all && file.stored.empty() && file.records.empty();
        if (file.records.empty()) continue;
        records.emplace_back(file.records.begin(), file.records.end());
        left.emplace_back(path, &records.back());
    }
    std::string store;
    const bool stored = left.empty() || WriteStore(left, store);
    for (const auto& [path, lines] : left) {
        std::size_t count = 0;
        for (const std::string_view r : *lines) count += static_cast<std::size_t>(std::count(r.begin(), r.end(), '\n'));
        const std::string what =
            std::to_string(count) + " line(s) kept for " + path +
            (stored ? " wait in " + store + " and are added when Orvalon next starts"
                    : " could not be added: the file is in use by another program, and " + KeptStoreFolder() +
                          " cannot be written");
        RecordFailure(FailureKind::Shutdown, "kept appends", what);
        if (!stored) std::fprintf(stderr, "Orvalon: %s\n", what.c_str());
    }
    ReleaseStoredAppends();
    kept.files.clear();
    kept.bytes = 0;
    return all;
}

std::size_t KeptAppendBytes() { return Platform.kept.bytes + Platform.kept.storedBytes; }

std::string KeptAppendText(const std::string& path) {
    const std::string key = KeyOf(path);
    std::string text = StoredTextFor(key);
    const auto it = Platform.kept.files.find(key);
    if (it != Platform.kept.files.end())
        for (const std::string& r : it->second.records) text += r;
    return text;
}

void SetAppendNotice(std::function<void(AppendNotice, const std::string& path)> notice) {
    Platform.kept.notice = std::move(notice);
}

void DropKeptAppends() {
    ReleaseStoredAppends();
    KeptAppends& kept = Platform.kept;
    kept.files.clear();
    kept.bytes = 0;
    kept.told.clear();
    kept.toldFull.clear();
}

}  // namespace platform
