#include "platform/core/append.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <set>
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

// A store an earlier run left is not added to a file, or waits, and the
// user is told why, each time (each is told once in a run).
void TellStored(AppendNotice what, const std::string& message) {
    RecordFailure(FailureKind::SkippedStatement, "kept appends", message);
    if (Platform.kept.notice) Platform.kept.notice(what, message);
}

// What waits for the file named key. While stores of earlier runs are taken
// up, which name their files by real paths, a file appended to by another
// name (a link to it) is found as itself, so its records queue behind them.
Files::iterator WaitingFor(const std::string& key) {
    Files& files = Platform.kept.files;
    const auto it = files.find(key);
    FileIdentity identity;
    if (it != files.end() || Platform.kept.stored.empty() || !IdentityAt(key, identity)) return it;
    return std::find_if(files.begin(), files.end(), [&](const auto& f) { return SameFile(f.second.identity, identity); });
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

// How much the writes of a retry, or of the end, may add for all files
// together: each write whole records up to a chunk, or what is left of the
// bound when that is less (a record larger than either goes alone), and
// none once the bound or the time is spent.
struct Budget {
    std::size_t bytes = SIZE_MAX;
    Clock::time_point deadline = Clock::time_point::max();
    std::size_t added = 0;
    bool Left() const { return added < bytes && Clock::now() < deadline; }
    std::size_t Chunk() const { return std::min(kKeptChunkBytes, bytes - added); }
};

// Adds the next of this run's records for the file: whole records, up to
// maxBytes (at least one).
PutOutcome AddRecords(const std::string& path, KeptFile& file, int waitMs, std::size_t maxBytes,
                      std::size_t& added) {
    std::size_t bytes = 0;
    const std::vector<std::string_view> pieces = NextRecords(file.records, maxBytes, bytes);
    if (pieces.empty()) return PutOutcome::Failed;
    const PutResult r = PutAtEnd(path, pieces, waitMs);
    // The file as it stands now is the one a store of the records names.
    if (r.outcome == PutOutcome::Locked) file.identity = r.file;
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

// One write of what waits for the file, the parts earlier runs stored
// first, within the budget; the lock is waited for at most waitMs. True
// when it went out and more may follow; false when nothing waits, the file
// is held or failed, or nothing could be added (which would otherwise be
// tried for ever).
bool AddOnce(const std::string& path, KeptFile& file, int waitMs, Budget& budget) {
    const std::size_t before = budget.added;
    if (!file.stored.empty()) {
        bool done = false;
        std::string tell;
        const PutOutcome outcome = AddStoredPart(file.stored.front(), waitMs, budget.Chunk(), budget.added, done, tell);
        if (outcome == PutOutcome::NotTheFile) {
            file.stored.pop_front();
            TellStored(AppendNotice::Refused, tell);
            return true;
        }
        if (!tell.empty()) TellStored(AppendNotice::StoredWaits, tell);
        if (done) file.stored.pop_front();
        return outcome == PutOutcome::Ok && (done || budget.added > before);
    }
    if (file.records.empty()) return false;
    return AddRecords(path, file, waitMs, budget.Chunk(), budget.added) == PutOutcome::Ok &&
           budget.added > before;
}

void ForgetIfEmpty(Files& files, Files::iterator it) {
    if (it->second.stored.empty() && it->second.records.empty()) files.erase(it);
}

// The lines lost for one file at the end.
struct LostLines {
    std::string file;
    std::size_t lines = 0;
};

std::size_t LineCount(const std::vector<std::string_view>& records) {
    std::size_t count = 0;
    for (const std::string_view r : records) count += static_cast<std::size_t>(std::count(r.begin(), r.end(), '\n'));
    return count;
}

std::string LostLinesMessage(const std::vector<LostLines>& lost, const std::string& why) {
    std::string text = "Orvalon could not add these lines to their files, nor keep them for its next start:";
    for (const LostLines& l : lost) text += "\n" + std::to_string(l.lines) + " line(s) for " + l.file;
    return text + "\nThey are lost: " + why + ".\nThey are written to the error output.";
}

}  // namespace

AppendResult AppendRecord(const std::string& path, const std::string& text) {
    if (path.empty()) return AppendResult::Failed;
    if (text.empty()) return AppendResult::Ok;
    const std::string key = KeyOf(path);
    if (const auto it = WaitingFor(key); it != Platform.kept.files.end())
        return Keep(it->first, path, text) ? AppendResult::Kept : AppendResult::Failed;
    const std::string_view pieces[] = {text};
    const PutResult r = PutAtEnd(path, pieces, kAppendLockWaitMs);
    switch (r.outcome) {
        case PutOutcome::Ok: return AppendResult::Ok;
        case PutOutcome::Denied: return AppendResult::Denied;
        case PutOutcome::Failed:
        case PutOutcome::Torn:
        case PutOutcome::NotTheFile: return AppendResult::Failed;
        case PutOutcome::Locked: break;
    }
    if (!Keep(key, path, text)) return AppendResult::Failed;
    Platform.kept.files[key].identity = r.file;
    Tell(AppendNotice::InUse, path);
    return AppendResult::Kept;
}

void RetryKeptAppends() {
    Files& files = Platform.kept.files;
    Budget budget{kKeptRetryBytes, Clock::now() + std::chrono::milliseconds(kKeptRetryMs)};
    // A write for each file in turn, round after round, so that a file with
    // much waiting does not hold up the others; one that is held or fails
    // waits for the next retry.
    std::set<const KeptFile*> stopped;
    for (bool wrote = true; wrote && budget.Left();) {
        wrote = false;
        for (auto it = files.begin(); it != files.end() && budget.Left();) {
            const auto next = std::next(it);
            if (!stopped.count(&it->second)) {
                if (AddOnce(it->first, it->second, 0, budget)) wrote = true;
                else stopped.insert(&it->second);
                ForgetIfEmpty(files, it);
            }
            it = next;
        }
    }
}

bool FlushKeptAppends(int waitMs, std::string* lost) {
    if (lost) lost->clear();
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
        Budget unbounded;
        while (AddOnce(it->first, it->second, static_cast<int>(std::max<long long>(0, left)), unbounded)) {
        }
        ForgetIfEmpty(kept.files, it);
        it = next;
    }
    bool all = true;
    std::vector<StoreFile> left;
    for (const auto& [path, file] : kept.files) {
        all = all && file.stored.empty() && file.records.empty();
        if (file.records.empty()) continue;
        FileIdentity identity;
        if (file.identity) identity = *file.identity;
        else IdentityAt(path, identity);
        left.push_back({path, identity, {file.records.begin(), file.records.end()}});
    }
    std::string store, why;
    const bool stored = left.empty() || WriteStore(left, store, why);
    std::vector<LostLines> lostLines;
    for (const StoreFile& f : left) {
        const std::size_t count = LineCount(f.records);
        if (!stored) lostLines.push_back({f.path, count});
        const std::string what =
            std::to_string(count) + " line(s) kept for " + f.path +
            (stored ? " wait in " + store + " and are added when Orvalon next starts" : " are lost: " + why);
        RecordFailure(FailureKind::Shutdown, "kept appends", what);
    }
    if (!stored) {
        const std::string message = LostLinesMessage(lostLines, why);
        // Where the user may still find them.
        std::fprintf(stderr, "Orvalon: %s\n", message.c_str());
        for (const StoreFile& f : left) {
            std::fprintf(stderr, "Orvalon: the lines lost for %s:\n", f.path.c_str());
            for (const std::string_view r : f.records) std::fwrite(r.data(), 1, r.size(), stderr);
        }
        std::fflush(stderr);
        if (lost) *lost = message;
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
    const auto it = WaitingFor(key);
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
